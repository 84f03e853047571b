#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/core/scheduler.h"
#include "engine/core/settings_store.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine;

// A part of the engine that takes its turn at fixed points of the frame (input, physics, touches,
// animation, late update, rendering). Phases are called in the order the subsystems were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void sampleInput() {}
    virtual void physicsStep(float /*step*/) {}
    virtual void dispatchTouches() {}
    virtual void animate(float /*deltaTime*/) {}
    virtual void lateUpdate() {}
    virtual void render() {}
    // Called when an object is destroyed, before its memory may go, so caches can drop it.
    virtual void objectDestroyed(GameObject& /*object*/) {}
};

// A factory that builds an object subtree: the one mechanism for templates (copies of a prefab).
using Template = std::function<GameObject&(Engine&)>;

// The world: every scene object, the frame loop and the services components use (time, random,
// log, settings, scenes). Time is handed in per frame, so tests run it on a fixed-step clock.
class Engine {
public:
    static constexpr float fixedStep = 0.02f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    Scenes& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    SettingsStore& settings() { return *settings_; }
    void setSettings(std::unique_ptr<SettingsStore> settings) { settings_ = std::move(settings); }

    // Game time at the start of the current frame (0 in the first frame), the frame's delta time,
    // and the number of frames begun.
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    long long frameCount() const { return frame_; }

    // Runs one frame of `deltaTime` seconds in the fixed order described in docs/architecture.md.
    void frame(float deltaTime);

    // Objects. A new object without a parent is a root of the active scene.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; destroys the whole subtree.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Keeps the object's whole root subtree across scene loads.
    void markPersistent(GameObject& object);
    // Builds a copy of a template as a root of the active scene; its creation and enable handlers run
    // inside this call.
    GameObject& instantiate(const Template& factory);

    // While a build scope is open, lifecycle handlers are held back; when the outermost scope closes,
    // the new objects run their creation and enable handlers in tree order.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };
    bool building() const { return buildDepth_ > 0; }

    const std::vector<std::shared_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::shared_ptr<GameObject>>& persistentRoots() const { return persistentRoots_; }
    // Scene roots, then persistent roots.
    std::vector<GameObject*> roots() const;
    // Walks every object in tree order (scene roots first, then persistent roots).
    void forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
    // A root by name, then descendants by '/'-joined names.
    GameObject* find(std::string_view path) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    // The first component of type T on an active object, in tree order (persistent objects after the
    // scene's); the walk stops there.
    template <class T> T* findObjectOfType() const;
    // The first active object in tree order that `match` accepts; `match` is not called past it.
    GameObject* findFirst(const std::function<bool(GameObject&)>& match) const;

    // Runs a hook inside the guard; a failure is logged with the component's type and the hook's name.
    bool dispatch(Component& component, std::string_view hook, const std::function<void()>& body);

    // The component whose hook, operation or sequence step is running (the innermost one), or null
    // between them. A scene load remembers it, and is dropped when that component is destroyed first.
    Component* actingComponent() const { return acting_.empty() ? nullptr : acting_.back(); }
    class Acting {
    public:
        Acting(Engine& engine, Component* component) : engine_(engine)
        {
            engine_.acting_.push_back(component);
        }
        ~Acting() { engine_.acting_.pop_back(); }
        Acting(const Acting&) = delete;
        Acting& operator=(const Acting&) = delete;

    private:
        Engine& engine_;
    };

    template <class S, class... Args> S& addSubsystem(Args&&... args);
    template <class S> S* subsystem() const;
    // The subsystem of type S, added after the others on first use (made with the engine when it
    // takes one). Adding one from inside a frame phase is safe: phases walk the list by index.
    template <class S> S& use();

    // Number of live components, for tests and the harness.
    std::size_t componentCount() const { return components_.size(); }

private:
    friend class GameObject;
    friend class Component;

    // Takes the object out of its parent's children (or the roots) and hands back the owning pointer,
    // which attach puts under the new parent.
    std::shared_ptr<GameObject> detach(GameObject& object);
    void attach(std::shared_ptr<GameObject> object, GameObject* parent);
    void refresh(GameObject& object);
    void refreshComponent(Component& component);
    void registerComponent(Component& component);
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void endBuild();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void carryOutDueLoad();
    void dropAbandonedLoads();
    void runFirstFrames();
    void runDeferredDestroys();
    std::vector<std::shared_ptr<GameObject>>& rootListOf(const GameObject& root);

    Log log_;
    Random random_;
    Scenes scenes_{*this};
    Scheduler scheduler_{*this};
    std::unique_ptr<SettingsStore> settings_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    long long frame_ = 0;
    double physicsDebt_ = 0.0;
    unsigned long long nextSerial_ = 1;
    int buildDepth_ = 0;
    std::vector<Handle<GameObject>> builtObjects_;
    std::vector<Handle<GameObject>> touchedDuringBuild_;
    std::vector<std::shared_ptr<GameObject>> sceneRoots_;
    std::vector<std::shared_ptr<GameObject>> persistentRoots_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Component*> acting_;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> subsystemByType_;
};

template <class T> T* Engine::findObjectOfType() const
{
    T* found = nullptr;
    findFirst([&](GameObject& object) {
        found = object.get<T>();
        return found != nullptr;
    });
    return found;
}

template <class S, class... Args> S& Engine::addSubsystem(Args&&... args)
{
    auto subsystem = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *subsystem;
    subsystemByType_[typeid(S)] = subsystem.get();
    subsystems_.push_back(std::move(subsystem));
    return ref;
}

template <class S> S& Engine::use()
{
    if (auto* existing = subsystem<S>()) {
        return *existing;
    }
    if constexpr (std::is_constructible_v<S, Engine&>) {
        return addSubsystem<S>(*this);
    } else {
        return addSubsystem<S>();
    }
}

template <class S> S* Engine::subsystem() const
{
    auto found = subsystemByType_.find(typeid(S));
    return found == subsystemByType_.end() ? nullptr : static_cast<S*>(found->second);
}

} // namespace eng
