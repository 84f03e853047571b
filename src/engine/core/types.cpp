/*
 * Keeps run-time descriptions of types, with their operations and fields, and turns loosely typed
 * Value arguments into the C++ types a call wants. The registry's entry() adds or resets a
 * description, and its lookups then find it by type index or by name. A lookup that finds nothing
 * returns null, while a converter that gets an unsuitable kind of value throws Failure.
 */
#include "engine/core/types.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cmath>

namespace eng {

const char* argKindName(ArgKind kind)
{
    switch (kind) {
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    case ArgKind::Component:
        return "component";
    }
    return "?";
}

// The result points into this TypeInfo's own list, so it must not be kept across an entry() call
// for the same type, which empties the description.
const Operation* TypeInfo::find(std::string_view operation) const
{
    for (auto& candidate : operations) {
        if (candidate.name == operation) {
            return &candidate;
        }
    }
    return nullptr;
}

const Field* TypeInfo::findField(std::string_view field) const
{
    for (auto& candidate : fields) {
        if (candidate.name == field) {
            return &candidate;
        }
    }
    return nullptr;
}

namespace detail {

int ArgTraits<int>::from(const Value& value)
{
    if (auto* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (auto* real = std::get_if<float>(&value)) {
        // Only a float without a fraction passes: 2.0 becomes 2, while 2.5 falls through to the
        // throw, as does NaN, which never equals itself.
        if (std::floor(*real) == *real) {
            return static_cast<int>(*real);
        }
    }
    throw Failure("expected an int argument");
}

float ArgTraits<float>::from(const Value& value)
{
    if (auto* real = std::get_if<float>(&value)) {
        return *real;
    }
    if (auto* number = std::get_if<int>(&value)) {
        return static_cast<float>(*number);
    }
    throw Failure("expected a float argument");
}

std::string ArgTraits<std::string>::from(const Value& value)
{
    if (auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    throw Failure("expected a string argument");
}

GameObject* ArgTraits<GameObject*>::from(const Value& value)
{
    if (auto* object = std::get_if<Handle<GameObject>>(&value)) {
        return &object->require();
    }
    // A component stands in for the object it belongs to; componentFrom() has no such conversion
    // the other way.
    if (auto* component = std::get_if<Handle<Component>>(&value)) {
        return &component->require().gameObject();
    }
    throw Failure("expected an object argument");
}

Component* componentFrom(const Value& value)
{
    if (auto* component = std::get_if<Handle<Component>>(&value)) {
        return &component->require();
    }
    throw Failure("expected a component argument");
}

} // namespace detail

TypeRegistry& TypeRegistry::global()
{
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::entry(std::type_index type, std::string name)
{
    auto found = byType_.find(type);
    // The description is reset in place, so TypeInfo pointers handed out earlier stay valid and
    // the type keeps its position in types_.
    if (found != byType_.end()) {
        // Registering again replaces the description (content may be set up more than once in tests).
        *found->second = TypeInfo{};
        found->second->name = std::move(name);
        found->second->type = type;
        return *found->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo& ref = *info;
    // The map only borrows the pointer and types_ owns the object, so this has to come before the
    // move below empties info.
    byType_[type] = info.get();
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const
{
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

// Names are not checked for uniqueness: if two types share one, the type registered first is
// found.
const TypeInfo* TypeRegistry::find(std::string_view name) const
{
    for (auto& info : types_) {
        if (info->name == name) {
            return info.get();
        }
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const
{
    std::vector<const TypeInfo*> result;
    for (auto& info : types_) {
        result.push_back(info.get());
    }
    return result;
}

// The values are passed on as they are, with neither their number nor their kinds checked at this
// point.
void callOperation(Component& component, const Operation& operation, const std::vector<Value>& values)
{
    operation.call(component, values);
}

} // namespace eng
