/*
 * Lays out, hit-tests and draws the UI and feeds touches to it. elements() walks the canvases in
 * drawing order and turns anchors into canvas matrices and screen rects, writing transforms on the
 * way; element() does the same for one chain of parents. dispatchTouches() keeps a single press in
 * press_ from finger down to finger up. lateUpdate() runs animation, content fitting, group layout
 * and scrolling in that order, then lays out again. draw() paints a fresh element list from back
 * to front, and hitTest() reads such a list in reverse.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/vertical_layout_group.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

namespace eng {

namespace {

// Canvas coordinates start here with y up, screen coordinates at the top left with y down.
constexpr glm::vec2 screenCentre = Canvas::referenceResolution * 0.5f;

// The first component of type T on the object that is enabled and, unless `evenInactive`, active in
// the hierarchy too (a panel fading out still draws what is enabled on it).
template <class T> T* running(const GameObject& object, bool evenInactive = false)
{
    for (auto& component : object.components()) {
        if (component->isDestroyed() ||
            !(evenInactive ? component->enabled() : component->isActiveAndEnabled())) {
            continue;
        }
        // The cast also matches subclasses, so asking for a Graphic finds a Text; the first match
        // in component order wins.
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

glm::vec2 canvasToScreen(glm::vec2 canvas)
{
    return {screenCentre.x + canvas.x, screenCentre.y - canvas.y};
}

std::optional<ScreenRect> intersect(const ScreenRect& a, const ScreenRect& b)
{
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rects that merely touch count as apart: x 0 to 100 and 80 to 150 share 80 to 100, while 0 to
    // 100 and 100 to 150 share nothing.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return ScreenRect{left, top, right - left, bottom - top};
}

bool hits(const UiElement& element, glm::vec2 point)
{
    if (element.screen.width <= 0.0f || element.screen.height <= 0.0f || !element.screen.contains(point)) {
        return false;
    }
    return !element.clip || element.clip->contains(point);
}

bool isRaycastTarget(const GameObject& object)
{
    Graphic* graphic = running<Graphic>(object);
    return graphic != nullptr && graphic->raycastTarget;
}

// Alignment as fractions of the free space: x from the left, y from the top.
glm::vec2 alignmentFractions(TextAlign align)
{
    // Relies on TextAlign running row by row, three to a row: index 5 gives 5 % 3 = 2 and 5 / 3 =
    // 1, so (1.0, 0.5).
    int index = static_cast<int>(align);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::vector<GameObject*> layoutChildren(GameObject& object)
{
    std::vector<GameObject*> children;
    for (auto& child : object.children()) {
        // Children left out here take no room in a layout and add no spacing.
        if (!child->isDestroyed() && child->activeInHierarchy() && child->get<RectTransform>() != nullptr) {
            children.push_back(child.get());
        }
    }
    return children;
}

ScreenRect fitPreservingAspect(const ScreenRect& rect, glm::vec2 spriteSize, glm::vec2 pivot)
{
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    // The smaller ratio keeps the whole sprite inside: 50 x 50 in a 200 x 100 rect scales by
    // min(4, 2) = 2 to 100 x 100, and pivot x 0.5 puts half of the spare 100 on its left.
    float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
    glm::vec2 size = spriteSize * scale;
    // Pivot y counts from the bottom; screen y from the top.
    return {rect.x + (rect.width - size.x) * pivot.x, rect.y + (rect.height - size.y) * (1.0f - pivot.y),
            size.x, size.y};
}

} // namespace

glm::vec2 UiElement::canvasMin() const
{
    // The lower edge on screen is y + height. With a centre of (400, 300), a rect at screen y 100
    // and 50 high has its lower edge at canvas y 300 - 150 = 150.
    return {screen.x - screenCentre.x, screenCentre.y - (screen.y + screen.height)};
}

glm::vec2 UiElement::canvasMax() const
{
    return {screen.x + screen.width - screenCentre.x, screenCentre.y - screen.y};
}

glm::vec2 UiElement::canvasScale() const
{
    // A matrix column's length is the scale along that axis even under rotation. It includes the
    // button and pop scaling added in childElement().
    return {glm::length(glm::vec3(toCanvas[0])), glm::length(glm::vec3(toCanvas[1]))};
}

UiSystem& UiSystem::of(Engine& engine)
{
    return engine.use<UiSystem>();
}

UiSystem::UiSystem(Engine& engine) : engine_(engine)
{
    registerUiTypes();
    // One pass draws the canvases below Canvas::panelLayer, the other those at or above it. Both
    // callbacks hold `this`, so the system has to outlive them.
    Renderer::of(engine).addPass(200, "ui", [this](Painter& painter) { draw(painter, false); });
    Renderer::of(engine).addPass(305, "ui panels", [this](Painter& painter) { draw(painter, true); });
}

Canvas* UiSystem::canvasOf(const GameObject& object)
{
    Canvas* outermost = nullptr;
    // Goes on to the root without stopping at the first canvas, because nested canvases belong to
    // the outermost one.
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (auto* canvas = at->get<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

void UiSystem::placeCanvasObject(GameObject& object, Canvas& canvas, bool always)
{
    // Lookups of one element settle for a single placement per frame; elements() passes `always`
    // and so picks up camera changes made within the frame.
    if (!always && canvas.placedFrame_ == engine_.frameCount()) {
        return;
    }
    canvas.placedFrame_ = engine_.frameCount();
    Camera* camera = Camera::main(engine_);
    glm::vec3 centre = camera != nullptr ? camera->screenToWorld(screenCentre) : glm::vec3(0.0f);
    // Makes one local unit one canvas pixel: at 100 pixels per unit the scale is 0.01. Without a
    // camera, half the screen's height stands for 5 units.
    float unitsPerPixel = 1.0f / (camera != nullptr ? camera->pixelsPerUnit() : screenCentre.y / 5.0f);
    glm::vec3 scale(unitsPerPixel);
    if (GameObject* parent = object.parent()) {
        glm::vec3 parentScale = parent->lossyScale();
        for (int axis = 0; axis < 3; ++axis) {
            // The local scale is relative to the parent, so the parent's is divided out: 0.01
            // under a parent scaled by 2 becomes 0.005. An axis the parent flattens to 0 is left
            // undivided.
            scale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        }
    }
    if (object.localScale() != scale) {
        object.setLocalScale(scale);
    }
    if (camera != nullptr && object.rotation() != camera->gameObject().rotation()) {
        object.setRotation(camera->gameObject().rotation());
    }
    if (glm::length(object.position() - centre) > 1e-6f) {
        object.setPosition(centre);
    }
}

UiElement UiSystem::rootElement(GameObject& object)
{
    // The outermost canvas fills the reference resolution whatever RectTransform it may carry.
    UiElement root;
    root.object = &object;
    root.size = Canvas::referenceResolution;
    root.pivot = {0.5f, 0.5f};
    root.screen = {0.0f, 0.0f, Canvas::referenceResolution.x, Canvas::referenceResolution.y};
    return root;
}

UiElement UiSystem::childElement(const UiElement& parent, GameObject& child)
{
    UiElement element;
    element.object = &child;
    if (auto* rect = child.get<RectTransform>()) {
        // An element's local origin is its pivot, so its lower-left corner lies at -pivot * size.
        // In a parent 400 wide with pivot 0.5, anchors 0 and 1 land on -200 and 200, and a
        // sizeDelta of -20 makes the child 380 wide.
        glm::vec2 parentMin = -parent.pivot * parent.size;
        glm::vec2 lowAnchor = parentMin + rect->anchorMin * parent.size;
        glm::vec2 highAnchor = parentMin + rect->anchorMax * parent.size;
        element.size = highAnchor - lowAnchor + rect->sizeDelta;
        element.pivot = rect->pivot;
        // Has to run before localMatrix() is read below, so that the matrix belongs to this
        // layout.
        rect->syncTransform(glm::mix(lowAnchor, highAnchor, rect->pivot));
    } else {
        // Without a RectTransform the child passes on its parent's size and pivot, so the anchors
        // of elements below it still have a rect to measure from.
        element.size = parent.size;
        element.pivot = parent.pivot;
    }
    element.toCanvas = parent.toCanvas * child.localMatrix();
    float factor = 1.0f;
    if (auto* button = running<Button>(child)) {
        factor *= button->feedbackScale();
    }
    element.alpha = parent.alpha;
    if (auto* motion = running<PanelMotion>(child)) {
        element.alpha *= motion->alpha();
    }
    // The pop is set up on the parent's motion but scales this child, hence the lookup on the
    // parent.
    if (auto* motion = running<PanelMotion>(*parent.object);
        motion != nullptr && motion->popTarget.get() == &child) {
        factor *= motion->popScale();
    }
    if (factor != 1.0f) {
        // Multiplied on the right, the scale acts about this element's pivot and passes to its
        // children, while the object's own transform stays as it was.
        element.toCanvas = element.toCanvas * glm::scale(glm::mat4(1.0f), glm::vec3(factor, factor, 1.0f));
    }
    element.ghost = parent.ghost;
    element.clip = parent.clip;
    // A mask clips what is below it and not itself, so it is looked up on the parent. Nested masks
    // narrow the clip; when nothing is left a zero-size rect is kept, because an empty optional
    // means no clipping.
    if (running<RectMask>(*parent.object) != nullptr) {
        auto inside =
            parent.clip ? intersect(*parent.clip, parent.screen) : std::optional<ScreenRect>(parent.screen);
        element.clip = inside.value_or(ScreenRect{parent.screen.x, parent.screen.y, 0.0f, 0.0f});
    }
    glm::vec2 low = -element.pivot * element.size;
    glm::vec2 high = low + element.size;
    // The screen rect is the upright box around all four corners, so it also encloses a rotated
    // element.
    glm::vec2 minimum(INFINITY);
    glm::vec2 maximum(-INFINITY);
    for (glm::vec2 corner : {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}) {
        glm::vec2 onScreen = canvasToScreen(glm::vec2(element.toCanvas * glm::vec4(corner, 0.0f, 1.0f)));
        minimum = glm::min(minimum, onScreen);
        maximum = glm::max(maximum, onScreen);
    }
    element.screen = {minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y};
    return element;
}

// Lays out just the chain from the outermost canvas down to the object. Nothing here asks whether
// the object is active or its canvas enabled, so hidden objects get an element too; visibleRect()
// adds those checks.
std::optional<UiElement> UiSystem::element(GameObject& object)
{
    std::vector<GameObject*> chain;
    GameObject* canvasObject = nullptr;
    for (GameObject* at = &object; at != nullptr; at = at->parent()) {
        chain.push_back(at);
        if (at->get<Canvas>() != nullptr) {
            canvasObject = at;
        }
    }
    if (canvasObject == nullptr) {
        return std::nullopt;
    }
    while (chain.back() != canvasObject) {
        chain.pop_back();
    }
    placeCanvasObject(*canvasObject, *canvasObject->get<Canvas>(), false);
    UiElement current = rootElement(*canvasObject);
    // Starts one below the canvas. Asked for the canvas object itself, the loop does not run and
    // the root element is returned.
    for (auto at = chain.rbegin() + 1; at != chain.rend(); ++at) {
        current = childElement(current, **at);
    }
    return current;
}

// Appends a parent before its children and siblings in their order, which makes later elements lie
// on top. Layout order, drawing order and hit-testing all depend on this.
void UiSystem::collect(GameObject& object, const UiElement& self, std::vector<UiElement>& out)
{
    out.push_back(self);
    auto children = object.children();
    for (auto& child : children) {
        // A ghost's objects are inactive through their hidden panel, so they are judged by their
        // own flag: a child switched off by itself stays hidden.
        if (child->isDestroyed() || !(self.ghost ? child->activeSelf() : child->activeInHierarchy())) {
            continue;
        }
        if (auto* nested = child->get<Canvas>(); nested != nullptr && !nested->enabled()) {
            continue;
        }
        collect(*child, childElement(self, *child), out);
    }
}

std::vector<UiElement> UiSystem::elements()
{
    std::vector<std::pair<Canvas*, GameObject*>> canvases;
    std::function<void(GameObject&)> find = [&](GameObject& object) {
        if (object.isDestroyed() || !object.activeInHierarchy()) {
            return;
        }
        if (auto* canvas = object.get<Canvas>()) {
            if (canvas->isActiveAndEnabled()) {
                canvases.emplace_back(canvas, &object);
            }
            // The search stops at the outermost canvas. collect() brings in nested ones as part of
            // it, and a disabled one hides what is below it.
            return;
        }
        for (auto& child : object.children()) {
            find(*child);
        }
    };
    for (GameObject* root : engine_.roots()) {
        find(*root);
    }
    // A stable sort keeps canvases with equal sortingOrder in hierarchy order, so they do not swap
    // places between calls.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    std::vector<UiElement> out;
    // Drops panels that are gone or done fading, since collectFading() uses the remaining handles
    // without checking them.
    std::erase_if(fading_, [](const Handle<PanelMotion>& panel) { return !panel || !panel->fadingOut(); });
    for (auto& [canvas, object] : canvases) {
        placeCanvasObject(*object, *canvas, true);
        collect(*object, rootElement(*object), out);
        collectFading(*object, out);
    }
    return out;
}

void UiSystem::fadeOut(PanelMotion& panel)
{
    fading_.emplace_back(&panel);
}

// Panels fading out are drawn over the rest of their canvas, where their parent lays them out now.
void UiSystem::collectFading(GameObject& canvasObject, std::vector<UiElement>& out)
{
    for (auto& panel : fading_) {
        GameObject& root = panel->gameObject();
        GameObject* parent = root.parent();
        // A panel whose parent is hidden as well is not drawn. Comparing canvases makes the panel
        // appear under its own canvas and no other.
        if (root.isDestroyed() || parent == nullptr || !parent->activeInHierarchy() ||
            canvasOf(root) != canvasObject.get<Canvas>()) {
            continue;
        }
        auto parentElement = element(*parent);
        if (!parentElement) {
            continue;
        }
        UiElement self = childElement(*parentElement, root);
        self.ghost = true;
        // childElement() counts a PanelMotion only while it is active, which one on a hidden panel
        // is not. The alpha is therefore set afresh from the parent's, so the fade counts exactly
        // once.
        self.alpha = parentElement->alpha * panel->alpha();
        collect(root, self, out);
    }
}

bool UiSystem::panelAt(glm::vec2 screen)
{
    GameObject* hit = hitTest(screen);
    Canvas* canvas = hit != nullptr ? canvasOf(*hit) : nullptr;
    return canvas != nullptr && canvas->sortingOrder >= Canvas::panelLayer;
}

GameObject* UiSystem::hitTest(glm::vec2 screen)
{
    auto all = elements();
    // The last element drawn is on top, so the first hit from the end wins. isRaycastTarget()
    // wants an active graphic, so a hidden panel that is still fading out lets touches through.
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        if (isRaycastTarget(*at->object) && hits(*at, screen)) {
            return at->object;
        }
    }
    return nullptr;
}

std::optional<ScreenRect> UiSystem::screenRect(GameObject& object)
{
    auto found = element(object);
    return found ? std::optional<ScreenRect>(found->screen) : std::nullopt;
}

std::optional<ScreenRect> UiSystem::visibleRect(GameObject& object)
{
    if (!object.activeInHierarchy()) {
        return std::nullopt;
    }
    // Checks the whole chain, because an enabled canvas inside a disabled one is hidden too.
    for (GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (auto* canvas = at->get<Canvas>(); canvas != nullptr && !canvas->enabled()) {
            return std::nullopt;
        }
    }
    auto found = element(object);
    if (!found) {
        return std::nullopt;
    }
    auto onScreen =
        intersect(found->screen, {0.0f, 0.0f, Canvas::referenceResolution.x, Canvas::referenceResolution.y});
    if (onScreen && found->clip) {
        onScreen = intersect(*onScreen, *found->clip);
    }
    return onScreen;
}

bool UiSystem::visible(GameObject& object)
{
    return visibleRect(object).has_value();
}

std::optional<glm::vec3> UiSystem::worldPosition(GameObject& object)
{
    Camera* camera = Camera::main(engine_);
    auto rect = screenRect(object);
    if (camera == nullptr || !rect) {
        return std::nullopt;
    }
    return camera->screenToWorld(rect->center());
}

void UiSystem::moveTo(GameObject& object, glm::vec3 world)
{
    Camera* camera = Camera::main(engine_);
    auto* rect = object.get<RectTransform>();
    auto found = element(object);
    if (camera == nullptr || rect == nullptr || !found) {
        return;
    }
    glm::vec2 screenDelta = camera->worldToScreen(world) - found->screen.center();
    glm::vec2 scale(1.0f);
    if (GameObject* parent = object.parent()) {
        if (auto parentElement = element(*parent)) {
            scale = parentElement->canvasScale();
        }
    }
    // anchoredPosition is in the parent's units: 30 screen pixels to the right under a parent
    // scaled by 2 add 15. Screen y is flipped, and an axis scaled to 0 is skipped to avoid
    // dividing by zero.
    for (int axis = 0; axis < 2; ++axis) {
        float canvasDelta = axis == 0 ? screenDelta.x : -screenDelta.y;
        if (scale[axis] != 0.0f) {
            rect->anchoredPosition[axis] += canvasDelta / scale[axis];
        }
    }
}

// --- touches -------------------------------------------------------------------------------------

void UiSystem::dispatchTouches()
{
    Input* input = engine_.subsystem<Input>();
    if (input == nullptr) {
        return;
    }
    EventSystem* events = EventSystem::current(engine_);
    // A held press is dropped here, not paused: once the event system runs again, the finger has
    // to go down anew.
    if (events == nullptr || !events->isActiveAndEnabled()) {
        cancelPress();
        return;
    }
    const Touch* touch = input->touchOf(0);
    if (touch == nullptr) {
        cancelPress();
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Began:
        cancelPress();
        beginPress(touch->position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        movePress(touch->position, events->dragThreshold);
        break;
    case TouchPhase::Ended:
        // The final position is applied as a move first, so a touch that crosses the drag
        // threshold in its last frame ends as a drag and not as a click.
        movePress(touch->position, events->dragThreshold);
        endPress(touch->position);
        break;
    }
}

void UiSystem::beginPress(glm::vec2 position)
{
    GameObject* hit = hitTest(position);
    if (hit == nullptr) {
        return;
    }
    Press press;
    press.active = true;
    press.start = position;
    bool pressTaken = false;
    bool dragTaken = false;
    // Climbs from the hit and looks for the nearest taker of the press and of the drag separately.
    // A button in a scroll list takes the press while the list takes the drag; a slider without a
    // button beside it takes both, so a scroll view above it stays still.
    for (GameObject* at = hit; at != nullptr && !(pressTaken && dragTaken); at = at->parent()) {
        auto* button = running<Button>(*at);
        auto* slider = running<Slider>(*at);
        auto* scroll = running<ScrollRect>(*at);
        if (!pressTaken && (button != nullptr || slider != nullptr)) {
            pressTaken = true;
            if (button != nullptr) {
                press.button = button;
            } else {
                press.slider = slider;
            }
        }
        if (!dragTaken && (slider != nullptr || scroll != nullptr)) {
            dragTaken = true;
            if (slider != nullptr) {
                press.dragSlider = slider;
            } else {
                press.dragScroll = scroll;
            }
        }
        if (at->get<Canvas>() == canvasOf(*hit)) {
            break;
        }
    }
    // Stored before the press listener or the slider's listeners run, so their code finds the new
    // press already in place.
    press_ = press;
    if (Button* button = press_.button.get()) {
        button->pressed_ = true;
        if (button->pressSound && button->canClick() && pressListener_) {
            Button& pressed = *button;
            engine_.dispatch(pressed, "press", [&] { pressListener_(pressed); });
        }
    }
    if (Slider* slider = press_.slider.get()) {
        // A slider takes the value where it is pressed and follows from there without a threshold.
        press_.dragging = true;
        // A slider that is not interactable keeps the press all the same; its value just does not
        // move.
        if (slider->interactable) {
            slider->follow(position);
        }
    }
}

void UiSystem::movePress(glm::vec2 position, float threshold)
{
    if (!press_.active) {
        return;
    }
    // Leaving the resting rect shows the button released, and coming back presses it again. With
    // drag-out listeners on a clickable button, leaving is final: the click is cancelled and they
    // run once.
    if (Button* button = press_.button.get(); button != nullptr && !press_.clickCancelled) {
        auto rect = restingRect(*button);
        button->pressed_ = rect && rect->contains(position);
        if (!button->pressed_ && !button->dragOutListeners.empty() && button->canClick()) {
            press_.clickCancelled = true;
            auto listeners = button->dragOutListeners;
            for (auto& listener : listeners) {
                engine_.dispatch(*button, "drag out", listener);
            }
            return;
        }
    }
    bool canDrag = press_.dragSlider || press_.dragScroll;
    // With a threshold of 10, a finger going from (100, 100) to (106, 108) has moved sqrt(36 + 64)
    // = 10, which starts the drag.
    if (!press_.dragging && canDrag && glm::length(position - press_.start) >= threshold) {
        press_.dragging = true;
        if (ScrollRect* scroll = press_.dragScroll.get(); scroll != nullptr && scroll->isActiveAndEnabled()) {
            // The drag begins at the point of the press; drag() below gets the present position in
            // the same move.
            scroll->beginDrag(press_.start);
        }
        if (Button* button = press_.button.get()) {
            button->pressed_ = false;
        }
        // From here on the touch cannot click, even when it is released over the button.
        press_.clickCancelled = true;
    }
    if (!press_.dragging) {
        return;
    }
    if (Slider* slider = press_.dragSlider.get()) {
        if (slider->isActiveAndEnabled() && slider->interactable) {
            slider->follow(position);
        }
    } else if (ScrollRect* scroll = press_.dragScroll.get()) {
        if (scroll->isActiveAndEnabled()) {
            scroll->drag(position);
        } else {
            // A scroll view switched off in mid-drag is let go, though the touch still counts as a
            // drag.
            scroll->endDrag();
        }
    }
}

void UiSystem::endPress(glm::vec2 position)
{
    if (!press_.active) {
        return;
    }
    Button* button = press_.button.get();
    bool click = false;
    if (button != nullptr && !press_.clickCancelled) {
        button->pressed_ = false;
        Button* over = nullptr;
        // Either test is enough for a click: the nearest button at or above the top-most hit is
        // this one, or the finger is within the resting rect. The first also accepts a child that
        // reaches outside the button's rect.
        for (GameObject* at = hitTest(position); at != nullptr && over == nullptr; at = at->parent()) {
            over = running<Button>(*at);
        }
        auto rect = restingRect(*button);
        click = over == button || (rect && rect->contains(position));
    }
    // Cleared before click() runs, so code started by the click finds no press in progress.
    cancelPress();
    if (click) {
        button->click();
    }
}

std::optional<ScreenRect> UiSystem::restingRect(Button& button)
{
    auto found = element(button.gameObject());
    if (!found) {
        return std::nullopt;
    }
    float factor = button.feedbackScale();
    // A factor of 1 leaves nothing to undo, and zero, a negative number or NaN cannot be divided
    // out.
    if (factor == 1.0f || !(factor > 0.0f)) {
        return found->screen;
    }
    // The press feedback scales about the pivot; undo it so a finger held at the edge stays on it.
    glm::vec2 pivot = canvasToScreen(glm::vec2(found->toCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    const ScreenRect& drawn = found->screen;
    // With the pivot at x 100 and a factor of 0.9, a drawn left edge of 55 goes back to 100 - 45 /
    // 0.9 = 50, and a width of 90 to 100.
    return ScreenRect{pivot.x + (drawn.x - pivot.x) / factor, pivot.y + (drawn.y - pivot.y) / factor,
                      drawn.width / factor, drawn.height / factor};
}

void UiSystem::cancelPress()
{
    if (Button* button = press_.button.get()) {
        button->pressed_ = false;
    }
    // Also reached when the threshold was never crossed, so endDrag() can come without a
    // beginDrag() before it.
    if (ScrollRect* scroll = press_.dragScroll.get()) {
        scroll->endDrag();
    }
    press_ = Press{};
}

// --- late update: layout -----------------------------------------------------------------------

glm::vec2 UiSystem::currentSize(GameObject& object)
{
    auto found = element(object);
    return found ? found->size : glm::vec2(0.0f);
}

glm::vec2 UiSystem::preferredSize(GameObject& object)
{
    if (auto* group = running<VerticalLayoutGroup>(object)) {
        auto children = layoutChildren(object);
        glm::vec2 total(group->padding.left + group->padding.right,
                        group->padding.top + group->padding.bottom);
        float widest = 0.0f;
        for (GameObject* child : children) {
            glm::vec2 size = currentSize(*child);
            // The recursion sizes nested groups and texts from the inside out. Along an axis the
            // group does not control, the child counts with the size it has.
            glm::vec2 preferred =
                group->childControlWidth || group->childControlHeight ? preferredSize(*child) : size;
            widest = std::max(widest, group->childControlWidth ? preferred.x : size.x);
            total.y += group->childControlHeight ? preferred.y : size.y;
        }
        if (!children.empty()) {
            // Spacing lies between children, one fewer than their number: three children of 50
            // with spacing 5 and padding 10 above and below need 20 + 150 + 10 = 180.
            total.y += group->spacing * static_cast<float>(children.size() - 1);
        }
        total.x += widest;
        return total;
    }
    glm::vec2 size = currentSize(object);
    if (auto* text = running<Text>(object)) {
        Renderer* renderer = engine_.subsystem<Renderer>();
        Painter* painter = renderer != nullptr ? renderer->painter() : nullptr;
        if (painter != nullptr) {
            // Wrapped text is measured at the width it has now, so its height is right only once
            // its width is settled.
            return painter->measureText(text->text, text->style(), text->wrap ? size.x : 0.0f);
        }
        // Without a painter (logic tests), a rough size: lines of the font's height.
        int lines = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
        // Two lines at font size 48 come to 2 * 48 * 1.2 = 115.2; the width stays as it is.
        return {size.x, static_cast<float>(lines) * text->fontSize * 1.2f};
    }
    return size;
}

void UiSystem::fitContent(GameObject& object)
{
    auto* fitter = running<ContentSizeFitter>(object);
    auto* rect = object.get<RectTransform>();
    if (fitter == nullptr || rect == nullptr) {
        return;
    }
    glm::vec2 parentSize = Canvas::referenceResolution;
    if (object.get<Canvas>() == nullptr && object.parent() != nullptr) {
        parentSize = currentSize(*object.parent());
    }
    glm::vec2 preferred = preferredSize(object);
    FitMode fits[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] != FitMode::Unconstrained) {
            // childElement() adds the anchors' span to sizeDelta, so the span is taken off here.
            // For a preferred size of 400 in a parent of 600, anchors 0 and 1 need 400 - 600 =
            // -200, while anchors on one point need 400.
            rect->sizeDelta[axis] =
                preferred[axis] - parentSize[axis] * (rect->anchorMax[axis] - rect->anchorMin[axis]);
        }
    }
}

void UiSystem::placeChildren(GameObject& object)
{
    auto* group = running<VerticalLayoutGroup>(object);
    if (group == nullptr) {
        return;
    }
    auto children = layoutChildren(object);
    if (children.empty()) {
        return;
    }
    glm::vec2 size = currentSize(object);
    const Padding& pad = group->padding;
    float innerWidth = size.x - pad.left - pad.right;
    float innerHeight = size.y - pad.top - pad.bottom;
    glm::vec2 align = alignmentFractions(group->childAlignment);

    std::vector<glm::vec2> sizes;
    // The first loop only measures, because the total height decides where the first child goes.
    float used = group->spacing * static_cast<float>(children.size() - 1);
    for (GameObject* child : children) {
        glm::vec2 current = currentSize(*child);
        glm::vec2 preferred =
            group->childControlWidth || group->childControlHeight ? preferredSize(*child) : current;
        glm::vec2 placed = current;
        if (group->childControlWidth) {
            placed.x = group->childForceExpandWidth ? innerWidth : std::min(preferred.x, innerWidth);
        }
        if (group->childControlHeight) {
            placed.y = preferred.y;
        }
        used += placed.y;
        sizes.push_back(placed);
    }
    float surplus = innerHeight - used;
    float extraEach = 0.0f;
    float y = pad.top;
    // Spare height is shared out, 60 over three children giving 20 each, or else placed around the
    // stack by alignment. A shortage takes the second way: 40 too much at align.y 0.5 starts the
    // stack 20 higher, so it overflows evenly at both ends.
    if (group->childForceExpandHeight && surplus > 0.0f) {
        extraEach = surplus / static_cast<float>(children.size());
    } else {
        y += surplus * align.y;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto& rect = *children[i]->get<RectTransform>();
        glm::vec2 placed = sizes[i];
        float slot = placed.y + extraEach;
        // A child of controlled height grows to fill its slot; another keeps its height and is
        // aligned within the slot.
        if (group->childControlHeight) {
            placed.y = slot;
        }
        float x = pad.left + (innerWidth - placed.x) * align.x;
        float top = y + (slot - placed.y) * align.y;
        // With both anchors on the parent's top-left corner, sizeDelta is the child's whole size
        // and positions count from that corner.
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {0.0f, 1.0f};
        rect.sizeDelta = placed;
        // The stack counts downwards but anchoredPosition upwards: a child 50 high at top 10 with
        // pivot y 0.5 goes to -10 - 25 = -35.
        rect.anchoredPosition = {x + placed.x * rect.pivot.x, -top - placed.y * (1.0f - rect.pivot.y)};
        y += slot + group->spacing;
    }
}

void UiSystem::applyTints(const std::vector<UiElement>& all)
{
    EventSystem* events = EventSystem::current(engine_);
    bool accepting = events != nullptr && events->isActiveAndEnabled();
    // Gathered in a pass of its own, since a button's target may sit on another element, earlier
    // or later in the list.
    std::unordered_map<const Graphic*, Color> tints;
    for (const UiElement& element : all) {
        for (auto& component : element.object->components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button == nullptr || button->isDestroyed() || !button->isActiveAndEnabled()) {
                continue;
            }
            if (Graphic* target = button->target()) {
                tints[target] = button->stateTint(accepting);
            }
        }
    }
    for (const UiElement& element : all) {
        for (auto& component : element.object->components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
                auto found = tints.find(graphic);
                // Graphics without a tint go back to white, so a tint does not linger after its
                // button stops running.
                graphic->stateTint_ = found != tints.end() ? found->second : Color::white();
            }
        }
    }
}

void UiSystem::lateUpdate()
{
    // From here the list serves as an ordered set of objects. Its rects go stale as the steps
    // change sizes, so fitting and group layout measure again through element().
    auto all = elements();
    float frameTime = engine_.deltaTime();
    for (const UiElement& element : all) {
        if (auto* button = running<Button>(*element.object)) {
            button->advanceFeedback(frameTime);
        }
    }
    for (const UiElement& element : all) {
        if (auto* slider = running<Slider>(*element.object)) {
            slider->updateVisuals();
        }
    }
    // Parents precede their children in the list, so going backwards fits the children first and a
    // parent's fitter sees their new sizes.
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        if (auto* fitter = running<ContentSizeFitter>(*at->object)) {
            engine_.dispatch(*fitter, "content size", [&] { fitContent(*at->object); });
        }
    }
    // Groups run parents first, because a nested group's inner size depends on what its parent has
    // just given it.
    for (const UiElement& element : all) {
        if (auto* group = running<VerticalLayoutGroup>(*element.object)) {
            engine_.dispatch(*group, "layout", [&] { placeChildren(*element.object); });
        }
    }
    float deltaTime = engine_.deltaTime();
    // Scroll views settle after fitting and layout, when their content has this frame's size.
    for (const UiElement& element : all) {
        if (auto* scroll = running<ScrollRect>(*element.object)) {
            engine_.dispatch(*scroll, "scroll", [&] { scroll->settle(deltaTime); });
        }
    }
    // Lay out again so the transforms (world positions) follow this frame's layout and scrolling.
    applyTints(elements());
}

// --- drawing -------------------------------------------------------------------------------------

void UiSystem::draw(Painter& painter, bool panelLayer)
{
    auto all = elements();
    applyTints(all);
    const GameObject* canvasObject = nullptr;
    bool layerDrawn = false;
    for (const UiElement& element : all) {
        // Each canvas comes whole and first in its run of elements.
        if (element.object->get<Canvas>() != nullptr &&
            canvasOf(*element.object) == element.object->get<Canvas>() && element.object != canvasObject) {
            // The outermost canvas picks the layer for its whole run; nested canvases do not
            // change it.
            canvasObject = element.object;
            layerDrawn = (element.object->get<Canvas>()->sortingOrder >= Canvas::panelLayer) == panelLayer;
        }
        if (!layerDrawn) {
            continue;
        }
        if (element.clip && !intersect(element.screen, *element.clip)) {
            continue;
        }
        Graphic* graphic = running<Graphic>(*element.object, element.ghost);
        if (graphic == nullptr) {
            continue;
        }
        Color color = graphic->drawColor();
        color.a *= element.alpha;
        auto* image = dynamic_cast<Image*>(graphic);
        auto* raw = dynamic_cast<RawImage*>(graphic);
        auto* text = dynamic_cast<Text*>(graphic);
        // Without a sprite or texture this stays null, and the graphic is painted as a plain
        // coloured rect.
        const Sprite* sprite = image != nullptr ? image->sprite.get()
                               : raw != nullptr ? raw->texture.get()
                                                : nullptr;
        ScreenRect rect = element.screen;
        if (image != nullptr && image->preserveAspect && sprite != nullptr) {
            if (auto metrics = painter.metrics(*sprite)) {
                rect = fitPreservingAspect(rect, metrics->sizeUnits, element.pivot);
            }
        }
        TextStyle style;
        if (text != nullptr) {
            if (text->text.empty()) {
                continue;
            }
            style = text->style();
            // The rect is in screen pixels already, so the font size is brought to the same scale,
            // along y because it is a height.
            style.fontSize *= element.canvasScale().y;
        }
        auto paint = [&](const ScreenRect& where, Color tint) {
            if (tint.a <= 0.0f) {
                return;
            }
            if (text != nullptr) {
                painter.drawText(text->text, style, where, tint);
            } else if (sprite != nullptr) {
                painter.drawSprite(*sprite, where, tint);
            } else {
                painter.fillRect(where, tint);
            }
        };
        // Outlines are painted before the graphic, so it covers their middle and the shifted edges
        // show around it.
        for (auto& component : element.object->components()) {
            auto* outline = dynamic_cast<Outline*>(component.get());
            if (outline == nullptr || outline->isDestroyed() ||
                !(element.ghost ? outline->enabled() : outline->isActiveAndEnabled())) {
                continue;
            }
            Color effect = outline->effectColor;
            if (outline->useGraphicAlpha) {
                // An outline of alpha 0.5 on a graphic faded to 0.4 is painted at 0.2, so both
                // fade together.
                effect.a *= color.a;
            }
            glm::vec2 distance = glm::abs(outline->effectDistance) * element.canvasScale();
            // A distance of (2, 3) gives four copies, shifted by 2 across and 3 up or down towards
            // each corner.
            for (glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)}) {
                paint({rect.x + sign.x * distance.x, rect.y + sign.y * distance.y, rect.width, rect.height},
                      effect);
            }
        }
        paint(rect, color);
    }
}

} // namespace eng
