#pragma once

#include "engine/core/component.h"
#include "engine/ui/binding.h"

#include <functional>
#include <vector>

namespace eng {

// A button in the world (a sprite-toolkit button): put it on an object with a touch shape (a
// TouchArea or a collider). When a touch goes down on the object while the button is enabled, every
// component of the object gets onToolkitTouch, then the button's listeners and bindings run, each
// inside the guard. A disabled button does nothing.
class TouchButton : public Component {
public:
    std::vector<std::function<void()>> touchListeners;
    std::vector<Binding> touchBindings;

    void onTouch(std::function<void()> listener) { touchListeners.push_back(std::move(listener)); }
    void bind(GameObject& target, std::string operation, std::vector<Value> arguments = {});

    void onTouchDown() override;
};

} // namespace eng
