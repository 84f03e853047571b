/*
 * Describes component types at run time, so that code holding only a name and a list of Values can
 * call a member function or reach a data member. TypeRegistry::add hands out a TypeBuilder, whose
 * op and field calls wrap member pointers in lambdas that hide the C++ types. When such a lambda
 * runs, it casts the Component down to the registered type and converts Values through ArgTraits.
 * The casts are unchecked, so an entry must be used only on a component of the type it was
 * registered for.
 */
#pragma once

#include "engine/core/failure.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

class Component;
class GameObject;

// An argument of a named operation: none, int, float, string, object or component.
using Value = std::variant<std::monostate, int, float, std::string, Handle<GameObject>, Handle<Component>>;
// There is no kind for bool: ArgTraits<bool> declares Int, so a caller passes 0 or 1.
enum class ArgKind { Int, Float, String, Object, Component };
const char* argKindName(ArgKind kind);

// A public operation of a component type, callable by name (messages, animation events, button
// bindings, the harness's invoke). An operation that is a sequence starts on the component it is called on.
struct Operation {
    std::string name;
    // One kind per parameter in declaration order, taken by op from the method's signature.
    std::vector<ArgKind> args;
    std::function<void(Component&, const std::vector<Value>&)> call;
};

// A field of a component type that the harness can read and write by name (int, float, bool, string).
struct Field {
    std::string name;
    std::function<Value(const Component&)> get;
    // Both functions cast the component without a check, so the caller must pass one of the owning
    // type.
    std::function<void(Component&, const Value&)> set;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so typeid(void) fills the member until a real
    // type is stored.
    std::type_index type = typeid(void);
    // First-frame hooks due in the same frame run by this order (lower first), then by creation order.
    int executionOrder = 0;
    std::vector<Operation> operations;
    std::vector<Field> fields;
    // Uses a dynamic_cast, so it also accepts components of classes derived from the registered
    // one. It is empty until TypeRegistry::add assigns it, and calling an empty std::function
    // throws.
    std::function<bool(const Component&)> isInstance;

    const Operation* find(std::string_view operation) const;
    const Field* findField(std::string_view field) const;
};

namespace detail {
// Left undefined on purpose of the specializations below: an operation with a parameter type that
// has none fails to compile instead of failing when called.
template <class T> struct ArgTraits;
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const Value& value);
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const Value& value);
};
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Int;
    // Any non-zero int counts as true, so 2 reads the same as 1.
    static bool from(const Value& value) { return ArgTraits<int>::from(value) != 0; }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string from(const Value& value);
};
template <> struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* from(const Value& value);
};
Component* componentFrom(const Value& value);
// The first component of type C on an object (an object argument standing for its component).
template <class C, class Object> C* componentOn(Object& object)
{
    // Object is a template parameter because GameObject is only declared here. The call to get is
    // resolved on instantiation, when the full class must be known.
    return object.template get<C>();
}
// Covers a pointer to Component or to any class derived from it. The constraint leaves other
// pointers, such as const char*, without traits.
template <class C>
requires std::is_base_of_v<Component, C>
struct ArgTraits<C*> {
    static constexpr ArgKind kind = ArgKind::Component;
    static C* from(const Value& value)
    {
        C* component = nullptr;
        // An object value stands for its first component of type C; other values go through
        // componentFrom.
        if (auto* object = std::get_if<Handle<GameObject>>(&value)) {
            component = componentOn<C>(object->require());
        } else {
            component = dynamic_cast<C*>(componentFrom(value));
        }
        // Both branches meet here, so an object without a C and a component of another type end in
        // the same Failure.
        if (component == nullptr) {
            throw Failure("The argument is not a " + readableTypeName(typeid(C)));
        }
        return component;
    }
};
// Strips references and const, so a parameter declared as const std::string& finds
// ArgTraits<std::string>.
template <class T> using Decayed = std::remove_cvref_t<T>;
} // namespace detail

// Each call returns the builder itself, so registrations can be chained. The builder only refers
// to the TypeInfo, which must outlive it.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& order(int executionOrder)
    {
        info_.executionOrder = executionOrder;
        return *this;
    }

    // Owner is deduced apart from T because a pointer to an inherited method names the base class
    // that declares it. Const methods do not match this signature.
    template <class R, class Owner, class... Args>
    TypeBuilder& op(std::string name, R (Owner::*method)(Args...))
    {
        static_assert(std::is_base_of_v<Owner, T>, "the operation must be a member of the registered type");
        static_assert(std::is_void_v<R> || std::is_same_v<R, Sequence>,
                      "named operations return nothing or a Sequence (started on the component)");
        Operation operation;
        operation.name = std::move(name);
        // Expands to one kind per parameter: a method taking (int, const std::string&) gets {Int,
        // String}.
        operation.args = {detail::ArgTraits<detail::Decayed<Args>>::kind...};
        operation.call = [method](Component& component, const std::vector<Value>& values) {
            // Must come before callWith, which indexes the values without a bounds check.
            if (values.size() != sizeof...(Args)) {
                throw Failure("expected " + std::to_string(sizeof...(Args)) + " arguments, got " +
                              std::to_string(values.size()));
            }
            auto& self = static_cast<T&>(component);
            callWith(self, method, values, std::index_sequence_for<Args...>{});
        };
        info_.operations.push_back(std::move(operation));
        return *this;
    }

    template <class V, class Owner> TypeBuilder& field(std::string name, V Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, T>, "the field must be a member of the registered type");
        Field entry;
        entry.name = std::move(name);
        entry.get = [member](const Component& component) -> Value {
            const auto& self = static_cast<const T&>(component);
            // Value has no bool alternative, so a bool is read out as the int 1 or 0.
            if constexpr (std::is_same_v<V, bool>) {
                return Value(self.*member ? 1 : 0);
            } else {
                return Value(self.*member);
            }
        };
        entry.set = [member](Component& component, const Value& value) {
            auto& self = static_cast<T&>(component);
            // Conversion comes before the assignment, so if it throws the member keeps its old
            // value.
            self.*member = detail::ArgTraits<V>::from(value);
        };
        info_.fields.push_back(std::move(entry));
        return *this;
    }

private:
    template <class R, class Owner, class... Args, std::size_t... I>
    static void callWith(T& self, R (Owner::*method)(Args...), const std::vector<Value>& values,
                         std::index_sequence<I...>)
    {
        // A returned Sequence has to be handed to the component's start; dropping it here would
        // leave it unstarted.
        if constexpr (std::is_same_v<R, Sequence>) {
            self.start((self.*method)(detail::ArgTraits<detail::Decayed<Args>>::from(values[I])...));
        } else {
            (self.*method)(detail::ArgTraits<detail::Decayed<Args>>::from(values[I])...);
        }
    }

    TypeInfo& info_;
};

// The registry of component types by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T> TypeBuilder<T> add(std::string name)
    {
        auto& info = entry(typeid(T), std::move(name));
        info.isInstance = [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        };
        return TypeBuilder<T>(info);
    }

    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& entry(std::type_index type, std::string name);
    // Held by pointer so that a TypeInfo keeps its address when the vector grows; byType_ and the
    // builders refer to it directly.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Runs a named operation on a component with already-converted values.
void callOperation(Component& component, const Operation& operation, const std::vector<Value>& values);

} // namespace eng
