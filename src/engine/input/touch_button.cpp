/*
 * Forwards a press on the object to its components and then to the button's own listeners and
 * bindings, each component call going through the engine's dispatch.
 */
#include "engine/input/touch_button.h"

#include "engine/core/engine.h"

namespace eng {

void TouchButton::bind(GameObject& target, std::string operation, std::vector<Value> arguments)
{
    touchBindings.push_back(Binding{Handle<GameObject>(target), std::move(operation), std::move(arguments)});
}

void TouchButton::onTouchDown()
{
    if (!enabled()) {
        return;
    }
    GameObject& object = gameObject();
    auto components = object.components();
    for (auto& component : components) {
        // Checked just before each call, since an earlier component's handler may have destroyed
        // this one.
        if (!component->isDestroyed()) {
            engine().dispatch(*component, "toolkit touch", [&] { component->onToolkitTouch(); });
        }
    }
    runListeners(*this, "touch", touchListeners, touchBindings);
}

} // namespace eng
