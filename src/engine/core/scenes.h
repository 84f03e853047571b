#pragma once

#include "engine/core/handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Engine;

// A scene is a builder registered under a build index and a name.
struct SceneDefinition {
    int index = 0;
    std::string name;
    std::function<void(Engine&)> build;
};

// A scene load that was asked for and not yet carried out. An asynchronous load with activation held
// back waits for release(); it is carried out at the start of the frame after that. Loads are carried out
// one a frame, in the order they were asked for among those released, so two loads in flight both
// arrive; a held load does not hold back a later one that is released. A load asked for by a component
// (from its hook, operation or sequence) is dropped when that component is destroyed before the load is
// carried out, as a scene's own loads are when another load tears the scene down.
class SceneLoad {
public:
    int sceneIndex() const { return index_; }
    void release();
    bool released() const { return released_; }
    bool carriedOut() const { return carriedOut_; }
    bool dropped() const { return dropped_; }

private:
    friend class Scenes;
    friend class Engine;
    int index_ = 0;
    bool held_ = false;
    bool released_ = false;
    long long dueAfterFrame_ = 0;
    bool carriedOut_ = false;
    bool dropped_ = false;
    Engine* engine_ = nullptr;
    Handle<Component> requester_;
    bool hasRequester_ = false;
};

class Scenes {
public:
    explicit Scenes(Engine& engine) : engine_(engine) {}

    void add(int index, std::string name, std::function<void(Engine&)> build);
    const SceneDefinition* find(int index) const;
    const SceneDefinition* find(std::string_view name) const;
    const std::vector<SceneDefinition>& all() const { return definitions_; }

    // Synchronous load: carried out at the start of the next frame, never inside the call.
    // An unknown index or name raises a Failure.
    void load(int index);
    void load(std::string_view name);
    std::shared_ptr<SceneLoad> loadAsync(int index, bool holdActivation);
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name, bool holdActivation);

    int activeIndex() const { return activeIndex_; }
    const std::string& activeName() const { return activeName_; }
    bool hasPendingLoad() const { return !pending_.empty(); }
    // The scene the earliest asked-for load will show, held or released: what comes next, so its art
    // can be prepared while the current scene is still on screen.
    std::optional<int> upcoming() const;

    // Called after every load (the first scene's too), after the new objects' creation and enable
    // handlers and before their first frames, in registration order; removed when the owner is destroyed.
    void onSceneLoaded(Component& owner, std::function<void()> handler);

private:
    friend class Engine;
    struct LoadedHandler {
        Handle<Component> owner;
        std::function<void()> handler;
    };
    std::shared_ptr<SceneLoad> request(int index, bool async, bool held);
    const SceneDefinition& require(int index) const;

    Engine& engine_;
    std::vector<SceneDefinition> definitions_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
    std::vector<LoadedHandler> loadedHandlers_;
    int activeIndex_ = -1;
    std::string activeName_;
};

} // namespace eng
