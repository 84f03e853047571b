#pragma once

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;
struct TypeInfo;

// What a collision-begin report carries: the other object and at least one contact point.
struct Collision {
    GameObject* other = nullptr;
    std::vector<glm::vec2> contacts;
};

// A behaviour attached to a scene object. The engine calls the lifecycle hooks in one guaranteed order
// (see docs/architecture.md): creation, enable, first frame, per-frame and physics-step hooks, events,
// disable and destroy. Every call runs inside the engine's guard, so a failure ends only that call.
class Component : public Entity {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;

    // A disabled component gets no enable, per-frame or physics hooks; touch handlers still reach it.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return running_; }

    // Timed sequences owned by this component: started at once up to their first wait, ended when the
    // object is deactivated or destroyed (not when only the component is disabled).
    SequenceRef start(Sequence sequence);
    void stopAllSequences();
    // A call made `delay` seconds of game time from now, unless this component is destroyed first.
    void invoke(float delay, std::function<void()> call);

    // The registered type (name, execution order, named operations); null for unregistered types.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;
    unsigned long long serial() const { return serial_; }

    // What the harness's dump shows of this component beyond its type (a sprite's id and colour,
    // a text's string, a button's flags). Keys are lowerCamelCase.
    virtual void describe(nlohmann::json& /*fields*/) const {}

    // Event hooks, called by the engine's subsystems inside the guard.
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onParticleCollision(GameObject& /*other*/) {}
    virtual void onTouchDown() {}
    virtual void onDrag() {}
    virtual void onRelease() {}
    virtual void onToolkitTouch() {}

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false; // enable hook ran and no disable hook since
    bool started_ = false; // first-frame hook ran
    bool startQueued_ = false;
    unsigned long long serial_ = 0;
};

} // namespace eng
