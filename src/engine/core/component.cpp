/*
 * Passes a component's requests on to its object's engine and that engine's scheduler, so object_
 * must be set before these calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/types.h"

namespace eng {

Engine& Component::engine() const
{
    return object_->engine();
}

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    // The engine stores the flag itself, then runs the enable or disable hook or defers it while
    // building.
    engine().setEnabled(*this, enabled);
}

SequenceRef Component::start(Sequence sequence)
{
    return engine().scheduler().start(*this, std::move(sequence));
}

void Component::stopAllSequences()
{
    engine().scheduler().stopOwnedBy(*this, false);
}

void Component::invoke(float delay, std::function<void()> call)
{
    engine().scheduler().call(*this, delay, std::move(call));
}

const TypeInfo* Component::typeInfo() const
{
    // typeid on the dereferenced object yields the derived class, not Component.
    return TypeRegistry::global().find(std::type_index(typeid(*this)));
}

std::string Component::typeName() const
{
    const TypeInfo* info = typeInfo();
    return info != nullptr ? info->name : readableTypeName(typeid(*this));
}

} // namespace eng
