#pragma once

#include "engine/core/game_object.h"
#include "engine/core/types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;

// A call that content binds to a button: "run operation `operation` on `target` with `arguments`".
// It goes through GameObject::sendMessage, so every component of the target that has the operation
// runs it. "SetActive" with one int argument is understood on any object, as it is in scene data.
struct Binding {
    Handle<GameObject> target;
    std::string operation;
    std::vector<Value> arguments;

    // Raises a Failure when the target is gone.
    void run(const std::vector<Value>& extraArguments = {}) const;
};

// Runs each listener and then each binding inside the engine's guard, on behalf of `owner`: a failing
// one is logged and the rest still run.
void runListeners(Component& owner, std::string_view hook,
                  const std::vector<std::function<void()>>& listeners, const std::vector<Binding>& bindings);

} // namespace eng
