#pragma once

#include "engine/core/failure.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace eng {

// Base of everything that lives in a scene (objects and components). The engine owns entities through
// shared pointers and marks them destroyed when their deferred destroy runs; handles read empty from then on.
class Entity : public std::enable_shared_from_this<Entity> {
public:
    virtual ~Entity() = default;
    bool isDestroyed() const { return destroyed_; }

protected:
    friend class Engine;
    bool destroyed_ = false;
};

std::string readableTypeName(const std::type_info& type);

// A reference to an object or component that reads as empty once the target is destroyed.
// Dereferencing an empty handle raises a Failure; nothing ever touches freed memory.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target != nullptr) {
            entity_ = static_cast<Entity*>(target)->weak_from_this();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const
    {
        auto entity = entity_.lock();
        if (!entity || entity->isDestroyed()) {
            return nullptr;
        }
        return static_cast<T*>(entity.get());
    }
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    explicit operator bool() const { return get() != nullptr; }

    T& require() const
    {
        T* target = get();
        if (target == nullptr) {
            throw Failure("The " + readableTypeName(typeid(T)) + " reference is empty or was destroyed");
        }
        return *target;
    }

    // True when both name the same target (two empty handles are equal).
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

    void reset() { entity_.reset(); }

private:
    std::weak_ptr<Entity> entity_;
};

} // namespace eng
