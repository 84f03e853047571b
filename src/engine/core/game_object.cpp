/*
 * Carries out the scene tree work of an object: lookups, re-parenting, transforms, messages and
 * component collection. Only local placement is stored; world values are worked out on request by
 * walking the parent links up to the root, so nothing needs updating when an ancestor moves.
 * Changes to activation, ownership and component registration go through the engine.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/types.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active)
{
    // Compares the object's own flag, not activeInHierarchy_, so an object under an inactive
    // parent can still be switched.
    if (active_ == active) {
        return;
    }
    engine_->setActive(*this, active);
}

GameObject& GameObject::root()
{
    GameObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

GameObject& GameObject::child(long long index) const
{
    return *at(children_, index, "child of " + name_);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement)
{
    if (parent == parent_) {
        // Already there: the child keeps its place among its siblings.
        return;
    }
    // Starts at the new parent itself, so making an object its own parent fails too. The check
    // precedes detach, which leaves the tree untouched on failure.
    for (GameObject* node = parent; node != nullptr; node = node->parent_) {
        if (node == this) {
            throw Failure("Cannot make " + name_ + " a child of its own descendant");
        }
    }
    // Must be read before detach, while the old parent chain still defines it.
    glm::mat4 world = worldMatrix();
    engine_->attach(engine_->detach(*this), parent);
    if (keepWorldPlacement) {
        glm::mat4 parentWorld = parent != nullptr ? parent->worldMatrix() : glm::mat4(1.0f);
        glm::mat4 local = glm::inverse(parentWorld) * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        // Skew and perspective are dropped, so a sheared placement is kept only approximately.
        // When decompose returns false, the local values stay as they were.
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            localPosition_ = translation;
            localRotation_ = rotation;
            localScale_ = scale;
        }
    }
    engine_->refresh(*this);
}

GameObject* GameObject::findChild(std::string_view name) const
{
    // Among children with the same name the first one wins.
    for (auto& child : children_) {
        if (!child->isDestroyed() && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path)
{
    GameObject* node = this;
    // "arm/hand" looks up "arm" here, then "hand" under it. An empty path returns this object, and
    // a missing part ends the walk with null.
    while (!path.empty() && node != nullptr) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        node = node->findChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

int GameObject::siblingIndex() const
{
    // A root reports 0 whatever its place in the root list.
    if (parent_ == nullptr) {
        return 0;
    }
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::string GameObject::path() const
{
    std::string result = name_;
    for (GameObject* node = parent_; node != nullptr; node = node->parent_) {
        result = node->name_ + "/" + result;
    }
    return result;
}

void GameObject::setLocalEulerDegrees(glm::vec3 degrees)
{
    localRotation_ = glm::quat(glm::radians(degrees));
}

glm::vec3 GameObject::localEulerDegrees() const
{
    return glm::degrees(glm::eulerAngles(localRotation_));
}

glm::mat4 GameObject::localMatrix() const
{
    // A point is scaled, then rotated, then moved: with scale 2 and position (5, 0, 0), point (1,
    // 0, 0) lands at (7, 0, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 GameObject::worldMatrix() const
{
    glm::mat4 matrix = localMatrix();
    for (GameObject* node = parent_; node != nullptr; node = node->parent_) {
        matrix = node->localMatrix() * matrix;
    }
    return matrix;
}

glm::vec3 GameObject::position() const
{
    return glm::vec3(worldMatrix()[3]);
}

void GameObject::setPosition(glm::vec3 world)
{
    if (parent_ == nullptr) {
        localPosition_ = world;
        return;
    }
    // The w of 1 makes the parent's translation count: under an unrotated, unscaled parent at (10,
    // 0, 0), world (12, 0, 0) is stored as (2, 0, 0).
    localPosition_ = glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat GameObject::rotation() const
{
    glm::quat result = localRotation_;
    for (GameObject* node = parent_; node != nullptr; node = node->parent_) {
        result = node->localRotation_ * result;
    }
    return result;
}

void GameObject::setRotation(glm::quat world)
{
    // Cancels the parents' rotation, so that rotation() multiplies back to the requested value.
    localRotation_ = parent_ == nullptr ? world : glm::inverse(parent_->rotation()) * world;
}

glm::vec3 GameObject::lossyScale() const
{
    // Multiplies axis by axis and ignores rotations, so it is inexact when a rotated child sits
    // under an unevenly scaled parent.
    glm::vec3 result = localScale_;
    for (GameObject* node = parent_; node != nullptr; node = node->parent_) {
        result *= node->localScale_;
    }
    return result;
}

glm::vec3 GameObject::right() const
{
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 GameObject::up() const
{
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

bool GameObject::persistent() const
{
    const GameObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    // Only the root's flag counts, so re-parenting can change the answer.
    return node->persistentRoot_;
}

void GameObject::sendMessage(std::string_view operation, const std::vector<Value>& arguments)
{
    bool received = false;
    // The copy keeps the loop valid and the components alive if a handler adds or removes some;
    // additions miss this message.
    auto snapshot = components_;
    for (auto& component : snapshot) {
        if (component->isDestroyed()) {
            continue;
        }
        const TypeInfo* info = component->typeInfo();
        const Operation* found = info != nullptr ? info->find(operation) : nullptr;
        if (found == nullptr) {
            continue;
        }
        // Set before the call, so a handler that fails still counts as a receiver.
        received = true;
        std::vector<Value> passed(arguments.begin(),
                                  arguments.begin() + std::min(arguments.size(), found->args.size()));
        engine_->dispatch(*component, operation, [&] { callOperation(*component, *found, passed); });
    }
    if (!received) {
        engine_->log().warning("SendMessage " + std::string(operation) + " has no receiver!");
    }
}

void GameObject::attachComponent(std::shared_ptr<Component> component)
{
    // The owner is set before registration, so the engine receives a component that already knows
    // its object.
    component->object_ = this;
    components_.push_back(component);
    engine_->registerComponent(*component);
}

void GameObject::collectComponents(std::vector<Component*>& out, bool includeInactive)
{
    // An inactive object ends the walk for its whole subtree; otherwise its own components come
    // before those of its children.
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (auto& component : components_) {
        if (!component->isDestroyed()) {
            out.push_back(component.get());
        }
    }
    for (auto& child : children_) {
        child->collectComponents(out, includeInactive);
    }
}

} // namespace eng
