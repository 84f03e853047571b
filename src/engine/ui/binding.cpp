/*
 * Sends content's bindings to their target as messages, and runs a hook's listeners and then its
 * bindings, each through the engine's dispatch.
 */
#include "engine/ui/binding.h"

#include "engine/core/engine.h"

namespace eng {

void Binding::run(const std::vector<Value>& extraArguments) const
{
    GameObject& object = target.require();
    std::vector<Value> values = arguments;
    // Extra arguments go after the bound ones, so a SetActive bound without arguments can take its
    // flag from the caller.
    values.insert(values.end(), extraArguments.begin(), extraArguments.end());
    if (operation == "SetActive" && values.size() == 1) {
        object.setActive(detail::ArgTraits<bool>::from(values[0]));
        return;
    }
    object.sendMessage(operation, values);
}

void runListeners(Component& owner, std::string_view hook,
                  const std::vector<std::function<void()>>& listeners, const std::vector<Binding>& bindings)
{
    // Copies: a listener may add listeners or destroy the owner's object.
    auto calls = listeners;
    auto bound = bindings;
    Engine& engine = owner.engine();
    for (auto& call : calls) {
        // Calling an empty std::function throws std::bad_function_call, so empty slots are
        // skipped.
        if (call) {
            engine.dispatch(owner, hook, call);
        }
    }
    for (auto& binding : bound) {
        engine.dispatch(owner, std::string(hook) + " " + binding.operation, [&] { binding.run(); });
    }
}

} // namespace eng
