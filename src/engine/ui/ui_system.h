#pragma once

#include "engine/core/engine.h"
#include "engine/render/painter.h"

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace eng {

class Button;
class Canvas;
class PanelMotion;
class Graphic;
class ScrollRect;
class Slider;

// A UI element as laid out now.
struct UiElement {
    GameObject* object = nullptr;
    // From the element's local space (canvas pixels from its pivot, y up) to canvas space (pixels
    // from the screen's centre, y up).
    glm::mat4 toCanvas{1.0f};
    glm::vec2 size{0.0f};  // the rect in local units
    glm::vec2 pivot{0.5f}; // fraction of the rect
    ScreenRect screen;     // bounds on the logical screen (y down)
    // What the masks above it leave of the screen; none when no mask is above it.
    std::optional<ScreenRect> clip;
    float alpha = 1.0f; // how opaque it is drawn: the fades of the panels at or above it
    bool ghost = false; // part of a switched-off panel that is still fading out: drawn, never hit

    // Bounds in canvas space.
    glm::vec2 canvasMin() const;
    glm::vec2 canvasMax() const;
    // Canvas pixels per local unit along x and y (the scales of the element and its parents).
    glm::vec2 canvasScale() const;
};

// Lays out, draws and dispatches touches to every canvas.
//
// Touches: touch 0 is hit-tested against the raycast targets (active and enabled Image, RawImage and
// Text with raycastTarget, on active objects of enabled canvases, inside their masks) from the top of
// the draw order down; the top-most one takes the press. The press goes to the nearest Button or
// Slider at or above it, a drag to the nearest Slider or ScrollRect. A release over the same button, or
// within its rect, clicks it. A slider follows the finger from the press on; a scroll view takes over
// once the finger moved EventSystem::dragThreshold pixels, and a button's press under it then ends
// without a click. Nothing of this happens while no EventSystem is enabled. UI touches do not stop
// touches on world objects (ObjectTouches), which have their own turn.
//
// Late update, in order: sliders place their fill and knob, content size fitters resize (children
// before parents), vertical layout groups place their children (parents before children), scroll
// views clamp or glide, buttons tint their graphics.
//
// Drawing, in the renderer's UI pass (order 200): canvases by sorting order, then tree order; in each,
// elements in tree order (parents before children, siblings in order), an outline's copies beneath
// its graphic. A fully transparent graphic is not drawn. Canvases on the panel layer
// (Canvas::panelLayer) are drawn the same way in the panel pass (order 305).
class UiSystem : public Subsystem {
public:
    static UiSystem& of(Engine& engine);
    explicit UiSystem(Engine& engine);

    // Queries for the game and the automation harness. Reading lays the element out, so the answers
    // follow the fields as they are now.
    // The object of the top-most raycast target at a screen point, or null.
    GameObject* hitTest(glm::vec2 screen);
    // An object's rect on the screen; null when it is not under a canvas.
    std::optional<ScreenRect> screenRect(GameObject& object);
    // The part of the rect that is on the screen and inside the masks above it; null when none is.
    std::optional<ScreenRect> visibleRect(GameObject& object);
    // Active in hierarchy, under an enabled canvas, and with some of its rect on screen and unmasked.
    bool visible(GameObject& object);
    // The rect's centre through the main camera into the world (z 0); null outside a canvas or
    // without a camera.
    std::optional<glm::vec3> worldPosition(GameObject& object);
    // Moves an element (through its anchoredPosition) so its rect's centre lies on a world point.
    void moveTo(GameObject& object, glm::vec3 world);
    std::optional<UiElement> element(GameObject& object);
    // Every drawn element (active, under an enabled canvas), in draw order.
    std::vector<UiElement> elements();
    // The outermost canvas at or above the object; null when it is not UI.
    static Canvas* canvasOf(const GameObject& object);
    // Whether the top-most raycast target at a screen point is on a panel-layer canvas (an open panel
    // takes the touch, so world objects under it get none).
    bool panelAt(glm::vec2 screen);

    // Runs when a press lands on a button that can click and wants its press answered with a sound
    // (Button::pressSound); the game plays its click there.
    void setPressListener(std::function<void(Button&)> listener) { pressListener_ = std::move(listener); }

    // Keeps drawing a switched-off panel while its fade-out lasts (PanelMotion calls it).
    void fadeOut(PanelMotion& panel);

    void dispatchTouches() override;
    void lateUpdate() override;
    // Draws the canvases below the panel layer, or those on it.
    void draw(Painter& painter, bool panelLayer);

private:
    struct Press {
        bool active = false;
        glm::vec2 start{0.0f};
        Handle<Button> button;
        Handle<Slider> slider;     // the slider that took the press
        Handle<Slider> dragSlider; // what a drag moves: a slider or a scroll view
        Handle<ScrollRect> dragScroll;
        bool dragging = false;
        bool clickCancelled = false;
    };

    void placeCanvasObject(GameObject& object, Canvas& canvas, bool always);
    UiElement rootElement(GameObject& object);
    UiElement childElement(const UiElement& parent, GameObject& child);
    void collect(GameObject& object, const UiElement& self, std::vector<UiElement>& out);
    void collectFading(GameObject& canvasObject, std::vector<UiElement>& out);

    void beginPress(glm::vec2 position);
    void movePress(glm::vec2 position, float threshold);
    void endPress(glm::vec2 position);
    void cancelPress();
    // The button's rect without its press feedback.
    std::optional<ScreenRect> restingRect(Button& button);

    void fitContent(GameObject& object);
    void placeChildren(GameObject& object);
    glm::vec2 preferredSize(GameObject& object);
    glm::vec2 currentSize(GameObject& object);
    void applyTints(const std::vector<UiElement>& all);

    Engine& engine_;
    Press press_;
    std::function<void(Button&)> pressListener_;
    std::vector<Handle<PanelMotion>> fading_;
};

} // namespace eng
