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
    // Shown at the pen while a moving finger is off the line being traced, so a trace that stops
    // counting says so; hidden again when the finger is back on it or lifted. Optional.
    eng::Handle<eng::GameObject> Lost;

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
    void showLost(bool lost);

    // True from the moment a set starts closing until its waypoints are cleared: a figure of one
    // waypoint would otherwise start closing again on every moving frame.
    bool closing_ = false;
};

} // namespace game
