#pragma once

#include "engine/core/handle.h"
#include "engine/core/types.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Engine;

// A named node of the scene tree with a tag, a layer, a local active flag, a transform and components.
// Objects are made and destroyed through the Engine; destroying is deferred to the end of the frame.
class GameObject : public Entity {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Activation. Setting the flag it already has does nothing.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destroy was asked for; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Hierarchy. A new or re-parented child becomes the last child.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    // Child by position; raises a Failure when out of range.
    GameObject& child(long long index) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Re-parent (nullptr makes it a root of the active scene), keeping the world placement or the local one.
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    GameObject* findChild(std::string_view name) const;
    // Descendant by a '/'-joined path of names.
    GameObject* findPath(std::string_view path);
    int siblingIndex() const;
    // Names from the root down, joined with '/'.
    std::string path() const;

    // Transform: local values, and world values derived through the parents.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 position) { localPosition_ = position; }
    void setLocalRotation(glm::quat rotation) { localRotation_ = rotation; }
    void setLocalScale(glm::vec3 scale) { localScale_ = scale; }
    void setLocalEulerDegrees(glm::vec3 degrees);
    glm::vec3 localEulerDegrees() const;
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 lossyScale() const;
    // Axes of the object in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Components.
    template <class T, class... Args> T& add(Args&&... args);
    template <class T> T* get() const;
    template <class T> T* getInChildren(bool includeInactive = false);
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Persistence across scene loads applies to whole root subtrees.
    bool persistent() const;

    // Every component of this object that has the named operation runs it; an object without
    // a receiver logs a warning. Arguments beyond what an operation takes are dropped, so an
    // animation event with an argument also reaches an operation without parameters.
    void sendMessage(std::string_view operation, const std::vector<Value>& arguments = {});

    // Serial number of creation, used to order draws and first frames.
    unsigned long long serial() const { return serial_; }

private:
    friend class Engine;
    void attachComponent(std::shared_ptr<Component> component);
    void collectComponents(std::vector<Component*>& out, bool includeInactive);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool persistentRoot_ = false;
    bool destroyPending_ = false;
    unsigned long long serial_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace eng

#include "engine/core/component.h"

namespace eng {

template <class T, class... Args> T& GameObject::add(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "add<T>() takes a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

template <class T> T* GameObject::get() const
{
    for (auto& component : components_) {
        if (component->isDestroyed()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::getInChildren(bool includeInactive)
{
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* own = get<T>()) {
        return own;
    }
    for (auto& child : children_) {
        if (auto* found = child->getInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getAllInChildren(bool includeInactive)
{
    std::vector<Component*> all;
    collectComponents(all, includeInactive);
    std::vector<T*> typed;
    for (auto* component : all) {
        if (auto* cast = dynamic_cast<T*>(component)) {
            typed.push_back(cast);
        }
    }
    return typed;
}

} // namespace eng
