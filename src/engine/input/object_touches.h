#pragma once

#include "engine/core/engine.h"
#include "engine/input/touch_target.h"
#include "engine/tween/press_spring.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

// Touches on world objects, in the touch phase of the frame. Touch 0 going down on an object's touch
// shape (through the main camera and the pickers) calls onTouchDown on every component of that object;
// every later frame while the finger stays down calls onDrag (from the frame after the press), and the
// frame it lifts calls onRelease, wherever the finger is then. Disabled components get these calls
// too; an object that was deactivated or destroyed meanwhile gets no more of them. UI elements over
// the object do not stop it (these touches are independent of UI clicks and of the EventSystem),
// except an open panel: a press whose top-most UI target is on a panel-layer canvas touches nothing.
// The object held is answered at once: the renderer draws it shrunk while held and springing back
// after the release (a PressSpring; Renderer::setPressFeedback).
class ObjectTouches : public Subsystem {
public:
    static ObjectTouches& of(Engine& engine);
    // Starts with a TouchAreaPicker.
    explicit ObjectTouches(Engine& engine);

    // Another way to find touched objects (the physics colliders); asked after the ones before it.
    void addPicker(std::unique_ptr<TouchPicker> picker);

    // The world object under a point of the logical screen as the pickers see it, or null (also without
    // a main camera). Of the objects the pickers name, the one nearest the camera; on a tie, the
    // earlier picker's.
    GameObject* pick(glm::vec2 screen);
    // The object the finger went down on while it is held, or null.
    GameObject* held() const { return held_.get(); }
    // Hands the finger that is down now (touch 0) to an object as if it had gone down on it: onTouchDown
    // at once, onDrag from the next frame, onRelease where it lifts. This is how a press that began on
    // UI (a tool dragged off its tray) carries on as a drag of the world object it brought out. Does
    // nothing while no finger is down.
    void hold(GameObject& object);

    void dispatchTouches() override;

private:
    void send(GameObject& object, const char* hook, void (Component::*handler)());
    void dispatchTouch();
    void advancePress();

    Engine& engine_;
    std::vector<std::unique_ptr<TouchPicker>> pickers_;
    Handle<GameObject> held_;
    bool holding_ = false;
    long long heldFrame_ = -1;     // the frame in which hold() took the finger: its first drag is the next
    Handle<GameObject> springing_; // held now, or let go and still springing back
    PressSpring spring_;
};

} // namespace eng
