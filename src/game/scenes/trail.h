#pragma once

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"

#include <glm/glm.hpp>

namespace game {

// The gym's pen: it follows the finger over the current waypoint of the exercise being traced, grows
// that waypoint's line towards the next one, snaps to the next waypoint when the line is complete and
// closes the set when the last waypoint is reached. The set data lives on GymScene::instance.
class Trail : public eng::Component {
public:
    static inline eng::Handle<Trail> instance;

    // The line being grown: the pen's own line at first, then the current waypoint's.
    eng::Handle<eng::LineRenderer> TrailRenderer;
    // Layer 13 alone. Its numeric value is also what the ray tests take as their reach.
    int LayerMask = 8192;
    // x and y of the waypoint the pen last started from.
    glm::vec2 mouseDown{0.0f};

    // Snap to the next waypoint and make it the current one.
    void ChangePoint();
    // Hide the finished figure, set off fireworks, start the set's dance and move on to the next set.
    eng::Sequence ChangeSetRuntime();
    // A copy of every firework template of the gym, in order.
    void PlayParticles();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void touchBegan(glm::vec2 screen);
    void touchMoved(glm::vec2 screen);
    void grow(float step);
    void pulseNextMarker();

    // True from the moment a set starts closing until its waypoints are cleared: a figure of one
    // waypoint would otherwise start closing again on every moving frame.
    bool closing_ = false;
};

} // namespace game
