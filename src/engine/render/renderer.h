#pragma once

#include "engine/core/engine.h"
#include "engine/render/painter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Camera;

// Where a sprite lands on the logical screen. The pivot is a fraction of `rect` and already mirrored
// by the flips, so a painter rotates about it and flips the picture inside `rect`.
struct SpritePlacement {
    ScreenRect rect;
    float rotationDegrees = 0.0f; // counter-clockwise on screen
    glm::vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
};

// A sprite of `metrics` on `object` seen through `camera`: pivot at the object's world position, size
// from the metrics times the lossy scale (a negative scale mirrors), turned by the object's rotation
// about z relative to the camera's.
SpritePlacement placeSprite(const Camera& camera, const GameObject& object, const SpriteMetrics& metrics,
                            bool flipX = false);

// Draws the frame in the render phase through the backend's Painter. Without a painter (logic tests)
// nothing is drawn.
//
// Draw order, bottom to top:
//   the main camera's background fills the screen (Painter::beginFrame; black without a camera);
//   then the passes by order, passes of equal order in the order they were added:
//     0    world: every enabled SpriteRenderer and SpriteMesh with a sprite on an object active in
//          hierarchy whose layer is in the main camera's culling mask, sorted by sortingOrder, then
//          by creation order (Component::serial()): of two equal orders the one made later is on top.
//          Nothing is drawn here without a main camera.
//     50   lines: LineRenderers, sorted the same way among themselves;
//     100  particles (added by the particle systems);
//     200  the UI canvas (added by the UI toolkit);
//     250  particle systems marked overUi;
//     300  the banner ad;
//     305  the UI canvases of the panel layer (the panels a player opens);
//     310  overlays such as a shown full-screen ad (320 the share sheet).
// A failure inside one pass is logged and ends only that pass.
class Renderer : public Subsystem {
public:
    static Renderer& of(Engine& engine);
    explicit Renderer(Engine& engine);

    void setPainter(Painter* painter) { painter_ = painter; }
    Painter* painter() const { return painter_; }

    void addPass(int order, std::string name, std::function<void(Painter&)> draw);
    void removePass(const std::string& name);
    void render() override;
    // Passes left out of the frames drawn from now on (a capture of the game without what the
    // platform lays over it); empty draws them all.
    void setLeftOut(std::vector<std::string> names) { leftOut_ = std::move(names); }
    // Whether the pass of that name drew anything in the last frame rendered (a pass left out did not):
    // a capture without passes that were not in the frame is the frame as drawn.
    bool drewInLastFrame(const std::string& pass) const;

    // What the world pass drew in the last rendered frame, bottom first: lets the harness tell whether
    // an object is hidden or covered at a point.
    struct WorldDraw {
        Handle<Component> component;
        SpritePlacement placement;
        int sortingOrder = 0;
    };
    const std::vector<WorldDraw>& lastWorldDraws() const { return worldDraws_; }

    // A pressed world object (a tool, a sprite button) is drawn scaled by `factor` about its own
    // position, its children with it; the transform is left alone. Null or 1 draws everything as is.
    void setPressFeedback(GameObject* object, float factor);

private:
    struct Pass {
        int order;
        std::string name;
        std::function<void(Painter&)> draw;
    };
    void drawWorld(Painter& painter);
    void drawLines(Painter& painter);

    Engine& engine_;
    Painter* painter_ = nullptr;
    std::vector<Pass> passes_;
    std::vector<std::string> leftOut_;
    std::vector<std::string> drewInLastFrame_;
    std::vector<WorldDraw> worldDraws_;
    Handle<GameObject> pressed_;
    float pressFactor_ = 1.0f;
};

} // namespace eng
