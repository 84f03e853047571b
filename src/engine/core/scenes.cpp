/*
 * Holds the table of scene builders and the queue of loads asked for. Each load call ends in
 * request(), which checks the index, notes who asked and appends a SceneLoad; no scene is built
 * here. The caller of an asynchronous load shares that SceneLoad with the queue, so a later
 * release() changes the queued entry itself.
 */
#include "engine/core/scenes.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace eng {

void SceneLoad::release()
{
    // Only the first release counts: released in frame 10 and again in frame 12, the load stays
    // due after frame 10.
    if (!released_) {
        released_ = true;
        dueAfterFrame_ = engine_->frameCount();
    }
}

void Scenes::add(int index, std::string name, std::function<void(Engine&)> build)
{
    // Adding an index again replaces its scene. Pointers and references from earlier find() or
    // require() calls don't survive an add.
    std::erase_if(definitions_, [&](const SceneDefinition& d) { return d.index == index; });
    definitions_.push_back(SceneDefinition{index, std::move(name), std::move(build)});
    std::sort(definitions_.begin(), definitions_.end(),
              [](const SceneDefinition& a, const SceneDefinition& b) { return a.index < b.index; });
}

const SceneDefinition* Scenes::find(int index) const
{
    for (auto& definition : definitions_) {
        if (definition.index == index) {
            return &definition;
        }
    }
    return nullptr;
}

const SceneDefinition* Scenes::find(std::string_view name) const
{
    for (auto& definition : definitions_) {
        if (definition.name == name) {
            return &definition;
        }
    }
    return nullptr;
}

const SceneDefinition& Scenes::require(int index) const
{
    const SceneDefinition* definition = find(index);
    if (definition == nullptr) {
        throw Failure("Scene with build index " + std::to_string(index) + " is not in the build");
    }
    return *definition;
}

std::shared_ptr<SceneLoad> Scenes::request(int index, bool async, bool held)
{
    // Called for its Failure alone, so an unknown index never reaches the queue.
    require(index);
    auto load = std::make_shared<SceneLoad>();
    load->index_ = index;
    load->engine_ = &engine_;
    // Only an asynchronous load can be held; a synchronous one counts as released from the start.
    load->held_ = async && held;
    load->released_ = !load->held_;
    load->dueAfterFrame_ = engine_.frameCount();
    if (Component* requester = engine_.actingComponent()) {
        load->requester_ = Handle<Component>(requester);
        // The flag tells a load nobody owns from one whose requester was destroyed, since the
        // handle reads empty in both cases.
        load->hasRequester_ = true;
    }
    pending_.push_back(load);
    return load;
}

void Scenes::load(int index)
{
    request(index, false, false);
}

void Scenes::load(std::string_view name)
{
    const SceneDefinition* definition = find(name);
    if (definition == nullptr) {
        throw Failure("Scene '" + std::string(name) + "' is not in the build");
    }
    request(definition->index, false, false);
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(int index, bool holdActivation)
{
    return request(index, true, holdActivation);
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(std::string_view name, bool holdActivation)
{
    const SceneDefinition* definition = find(name);
    if (definition == nullptr) {
        throw Failure("Scene '" + std::string(name) + "' is not in the build");
    }
    return request(definition->index, true, holdActivation);
}

std::optional<int> Scenes::upcoming() const
{
    for (const auto& load : pending_) {
        // Passes over loads whose requester is gone even before they are marked dropped.
        if (!load->dropped_ && !(load->hasRequester_ && !load->requester_)) {
            return load->index_;
        }
    }
    return std::nullopt;
}

void Scenes::onSceneLoaded(Component& owner, std::function<void()> handler)
{
    loadedHandlers_.push_back(LoadedHandler{Handle<Component>(&owner), std::move(handler)});
}

} // namespace eng
