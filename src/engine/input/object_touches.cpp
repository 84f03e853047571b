/*
 * Turns touch 0 into onTouchDown, onDrag and onRelease calls on the world object it landed on. A
 * press picks the object and stores it in held_, later frames send to that same object without
 * picking again, and the lift clears it. hold() enters the same state from outside, with
 * heldFrame_ keeping the first drag for the next frame. The press spring is advanced after the
 * touch, from the state the touch has just left.
 */
#include "engine/input/object_touches.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace eng {

ObjectTouches& ObjectTouches::of(Engine& engine)
{
    return engine.use<ObjectTouches>();
}

ObjectTouches::ObjectTouches(Engine& engine) : engine_(engine)
{
    registerUiTypes();
    // First in the list, so it wins ties in pick against pickers added later.
    pickers_.push_back(std::make_unique<TouchAreaPicker>());
}

void ObjectTouches::addPicker(std::unique_ptr<TouchPicker> picker)
{
    if (picker) {
        pickers_.push_back(std::move(picker));
    }
}

GameObject* ObjectTouches::pick(glm::vec2 screen)
{
    Camera* camera = Camera::main(engine_);
    if (camera == nullptr) {
        return nullptr;
    }
    glm::vec3 world = camera->screenToWorld(screen);
    glm::vec3 eye = camera->gameObject().position();
    // Depth is measured along the view direction, not as distance, so an object off to the side
    // does not count as farther away.
    glm::vec3 forward = camera->gameObject().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    GameObject* best = nullptr;
    float bestDepth = 0.0f;
    for (auto& picker : pickers_) {
        GameObject* found = nullptr;
        guarded(engine_.log(), "touch picker", [&] { found = picker->pick(engine_, world); });
        if (found == nullptr || !found->activeInHierarchy()) {
            continue;
        }
        float depth = glm::dot(found->position() - eye, forward);
        // Strictly less, so at equal depth the earlier picker's object stays.
        if (best == nullptr || depth < bestDepth) {
            best = found;
            bestDepth = depth;
        }
    }
    return best;
}

void ObjectTouches::send(GameObject& object, const char* hook, void (Component::*handler)())
{
    auto components = object.components();
    for (auto& component : components) {
        // Asked again for each component, because an earlier handler may have destroyed this one
        // or deactivated the object.
        if (component->isDestroyed() || !object.activeInHierarchy()) {
            continue;
        }
        engine_.dispatch(*component, hook, [&] { ((*component).*handler)(); });
    }
}

void ObjectTouches::hold(GameObject& object)
{
    Input* input = engine_.subsystem<Input>();
    const Touch* touch = input != nullptr ? input->touchOf(0) : nullptr;
    if (touch == nullptr || touch->phase == TouchPhase::Ended) {
        return;
    }
    // Set before the send, so held() already names the object inside its onTouchDown.
    held_ = &object;
    holding_ = true;
    heldFrame_ = engine_.frameCount();
    send(object, "touch down", &Component::onTouchDown);
}

void ObjectTouches::dispatchTouches()
{
    dispatchTouch();
    advancePress();
}

void ObjectTouches::advancePress()
{
    // The handle can become empty while holding_ is still true, when the object is destroyed under
    // the finger.
    bool held = holding_ && held_.get() != nullptr && held_->activeInHierarchy();
    // A newly held object starts with a fresh spring. After a release springing_ stays set, so the
    // same object is still drawn while it springs back.
    if (held && springing_.get() != held_.get()) {
        springing_ = held_.get();
        spring_ = PressSpring{};
    }
    spring_.advance(engine_.deltaTime(), held);
    if (auto* renderer = engine_.subsystem<Renderer>()) {
        renderer->setPressFeedback(springing_.get(), spring_.factor());
    }
}

void ObjectTouches::dispatchTouch()
{
    Input* input = engine_.subsystem<Input>();
    if (input == nullptr) {
        return;
    }
    const Touch* touch = input->touchOf(0);
    // The touch can vanish without an Ended phase, for instance when an input filter takes it. The
    // hold is then dropped without onRelease.
    if (touch == nullptr) {
        held_.reset();
        holding_ = false;
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Began: {
        // An open panel takes the press: nothing of the world under it is touched.
        UiSystem* ui = engine_.subsystem<UiSystem>();
        held_ = ui != nullptr && ui->panelAt(touch->position) ? nullptr : pick(touch->position);
        holding_ = held_.get() != nullptr;
        if (GameObject* object = held_.get()) {
            send(*object, "touch down", &Component::onTouchDown);
        }
        break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (heldFrame_ == engine_.frameCount()) {
            break;
        }
        // An inactive object gets no drag but stays held, so drags resume if it is activated again
        // before the finger lifts.
        if (GameObject* object = held_.get(); holding_ && object != nullptr && object->activeInHierarchy()) {
            send(*object, "drag", &Component::onDrag);
        }
        break;
    case TouchPhase::Ended:
        if (GameObject* object = held_.get(); holding_ && object != nullptr && object->activeInHierarchy()) {
            send(*object, "release", &Component::onRelease);
        }
        // Cleared after the send, so held() still names the object during onRelease.
        held_.reset();
        holding_ = false;
        break;
    }
}

} // namespace eng
