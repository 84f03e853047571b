/*
 * Owns the object tree and drives every component through its lifecycle, one frame() call at a
 * time. Changes to active and enabled flags go through refresh and refreshComponent, which compare
 * the flags with what has already run and call the missing hooks; inside a BuildScope this waits
 * until the outermost scope ends. destroy() only queues, and the queue is emptied at the end of
 * the frame, while a scene change tears its objects down at once. Component hooks run through
 * dispatch, which logs a failure and lets the frame go on.
 */
#include "engine/core/engine.h"

#include "engine/core/types.h"

#include <algorithm>
#include <exception>

namespace eng {

Engine::Engine() : settings_(SettingsStore::inMemory()) {}

// Both trees are torn down with their hooks while the lists are still whole. The subsystems are
// released last because destroyNow reports each object to them.
Engine::~Engine()
{
    // Sequences first: their frames may refer to objects.
    scheduler_.stopAll();
    for (auto& root : sceneRoots_) {
        destroyNow(*root);
    }
    for (auto& root : persistentRoots_) {
        destroyNow(*root);
    }
    sceneRoots_.clear();
    persistentRoots_.clear();
    components_.clear();
    subsystems_.clear();
}

// Outside a build the new object is refreshed at once; during one it is only recorded, so its
// hooks wait until the tree around it is complete. The parent owns the child, and the child points
// back without owning.
GameObject& Engine::create(std::string name, GameObject* parent)
{
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->serial_ = nextSerial_++;
    GameObject& ref = *object;
    if (parent != nullptr) {
        parent->children_.push_back(object);
        ref.parent_ = parent;
    } else {
        sceneRoots_.push_back(object);
    }
    if (building()) {
        builtObjects_.emplace_back(&ref);
    } else {
        refresh(ref);
    }
    return ref;
}

// Meaningful only for an object without a parent; the flag must match the list the root is really
// in.
std::vector<std::shared_ptr<GameObject>>& Engine::rootListOf(const GameObject& root)
{
    return root.persistentRoot_ ? persistentRoots_ : sceneRoots_;
}

// Unlinks the object and hands its ownership to the caller, who must attach it again or let it go.
// An object found in no list is still held through its own shared pointer.
std::shared_ptr<GameObject> Engine::detach(GameObject& object)
{
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : rootListOf(object);
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const std::shared_ptr<GameObject>& c) { return c.get() == &object; });
    std::shared_ptr<GameObject> kept =
        found != siblings.end() ? *found : std::static_pointer_cast<GameObject>(object.shared_from_this());
    if (found != siblings.end()) {
        siblings.erase(found);
    }
    object.parent_ = nullptr;
    // Cleared only after rootListOf has read it. A persistent root that is detached and attached
    // without a parent thus becomes an ordinary scene root.
    object.persistentRoot_ = false;
    return kept;
}

// Only links the object; its active state under the new parent is not recomputed here.
void Engine::attach(std::shared_ptr<GameObject> object, GameObject* parent)
{
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        sceneRoots_.push_back(std::move(object));
    }
}

// Persistence belongs to whole trees: asking for a child moves its root, and everything under it,
// out of reach of scene changes.
void Engine::markPersistent(GameObject& object)
{
    GameObject& root = object.root();
    if (root.persistentRoot_) {
        return;
    }
    auto found = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                              [&](const std::shared_ptr<GameObject>& r) { return r.get() == &root; });
    if (found == sceneRoots_.end()) {
        return;
    }
    // Holds the root while it is in neither list; erasing the last owner would free it.
    auto keep = *found;
    sceneRoots_.erase(found);
    root.persistentRoot_ = true;
    persistentRoots_.push_back(keep);
}

void Engine::setActive(GameObject& object, bool active)
{
    // The flag changes immediately even during a build; only the hooks that follow from it are put
    // off.
    object.active_ = active;
    if (!building()) {
        refresh(object);
    } else {
        touchedDuringBuild_.emplace_back(&object);
    }
}

void Engine::setEnabled(Component& component, bool enabled)
{
    component.enabled_ = enabled;
    if (!building()) {
        refreshComponent(component);
    } else {
        touchedDuringBuild_.emplace_back(&component.gameObject());
    }
}

// Needs the component's object to be set already. The position in components_ decides the order of
// per-frame hooks, and the serial, drawn from the same counter as objects, breaks ties between
// first frames.
void Engine::registerComponent(Component& component)
{
    component.serial_ = nextSerial_++;
    components_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    if (building()) {
        touchedDuringBuild_.emplace_back(&component.gameObject());
    } else {
        refreshComponent(component);
    }
}

// Works from the top down, because each child reads its parent's activeInHierarchy_, which must be
// current by then. Calling it again with nothing changed runs no hooks.
void Engine::refresh(GameObject& object)
{
    if (object.isDestroyed()) {
        return;
    }
    bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
    bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = object.active_ && parentActive;
    // A copy, since the hooks may add or remove components while this loop runs.
    auto components = object.components_;
    for (auto& component : components) {
        refreshComponent(*component);
    }
    // Sequences end only when the object itself goes inactive, after the disable hooks; disabling
    // just the component leaves them running.
    if (wasActive && !object.activeInHierarchy_) {
        for (auto& component : components) {
            scheduler_.stopOwnedBy(*component, false);
        }
    }
    auto children = object.children_;
    for (auto& child : children) {
        // A hook may have moved this child elsewhere, in which case it no longer depends on this
        // object.
        if (child->parent_ == &object) {
            refresh(*child);
        }
    }
}

// Brings one component in line with its flags: creation once, on first becoming active, then
// enable or disable when the wanted state differs from running_. Each flag is set before its hook,
// so a hook that causes another refresh does not run twice.
void Engine::refreshComponent(Component& component)
{
    if (component.isDestroyed()) {
        return;
    }
    GameObject& object = component.gameObject();
    if (object.activeInHierarchy_ && !component.created_) {
        component.created_ = true;
        dispatch(component, "creation", [&] { component.onCreate(); });
    }
    // Worked out after creation, because onCreate may have disabled the component or deactivated
    // its object.
    bool shouldRun = component.enabled_ && object.activeInHierarchy_ && !component.isDestroyed();
    if (shouldRun && !component.running_) {
        component.running_ = true;
        dispatch(component, "enable", [&] { component.onEnable(); });
        // A component switched off and on again before its first frame must not enter the queue
        // twice.
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            startQueue_.emplace_back(&component);
        }
    } else if (!shouldRun && component.running_) {
        component.running_ = false;
        dispatch(component, "disable", [&] { component.onDisable(); });
    }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine)
{
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope()
{
    // Scopes nest; only the outermost one releases the waiting hooks.
    if (--engine_.buildDepth_ == 0) {
        engine_.endBuild();
    }
}

void Engine::endBuild()
{
    // Both lists are emptied before any hook runs, so a build started by a hook collects into
    // fresh lists and ends on its own.
    auto built = std::move(builtObjects_);
    auto touched = std::move(touchedDuringBuild_);
    builtObjects_.clear();
    touchedDuringBuild_.clear();
    // Refresh the tops of what was built: objects whose parent was not built in the same scope.
    auto wasBuilt = [&](const GameObject* object) {
        return std::any_of(built.begin(), built.end(),
                           [&](const Handle<GameObject>& b) { return b.get() == object; });
    };
    for (auto& handle : built) {
        GameObject* object = handle.get();
        // Refreshing a top covers everything below it. Built as A with child B, only A is
        // refreshed here, and B follows through its parent.
        if (object != nullptr && (object->parent_ == nullptr || !wasBuilt(object->parent_))) {
            refresh(*object);
        }
    }
    // Covers objects that existed before the build and were changed in it. For those already
    // refreshed above, this finds nothing left to do.
    for (auto& handle : touched) {
        if (GameObject* object = handle.get()) {
            refresh(*object);
        }
    }
}

GameObject& Engine::instantiate(const Template& factory)
{
    if (!factory) {
        throw Failure("The template is not set");
    }
    GameObject* made = nullptr;
    {
        // The inner block closes the scope before returning, so the caller gets an object whose
        // hooks have run, unless an outer build is still open.
        BuildScope scope(*this);
        made = &factory(*this);
    }
    return *made;
}

// The object stays active and keeps getting hooks until the end of the frame. The pending flag
// keeps repeated requests from queueing it twice.
void Engine::destroy(GameObject& object)
{
    if (object.destroyPending_ || object.isDestroyed()) {
        return;
    }
    object.destroyPending_ = true;
    pendingObjectDestroys_.emplace_back(&object);
}

// Repeats are not filtered here; a component already destroyed is passed over when the queue is
// worked off.
void Engine::destroy(Component& component)
{
    pendingComponentDestroys_.emplace_back(&component);
}

// The order is fixed: disable, end of sequences, destroy hook, and the flag last. A component
// whose object was never active had no creation hook and gets no destroy hook either.
void Engine::destroyComponentNow(Component& component)
{
    if (component.isDestroyed()) {
        return;
    }
    if (component.running_) {
        component.running_ = false;
        dispatch(component, "disable", [&] { component.onDisable(); });
    }
    scheduler_.stopOwnedBy(component, true);
    if (component.created_) {
        dispatch(component, "destroy", [&] { component.onDestroy(); });
    }
    component.destroyed_ = true;
}

// Components go before children, and subsystems are told once the whole subtree is done but before
// the object counts as destroyed. It stays in its parent's or root list; the callers remove it.
void Engine::destroyNow(GameObject& object)
{
    if (object.isDestroyed()) {
        return;
    }
    auto components = object.components_;
    for (auto& component : components) {
        destroyComponentNow(*component);
    }
    auto children = object.children_;
    for (auto& child : children) {
        destroyNow(*child);
    }
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->objectDestroyed(object);
    }
    object.destroyed_ = true;
    object.activeInHierarchy_ = false;
}

void Engine::runDeferredDestroys()
{
    // Hooks run below may ask for more destroys, so this repeats until both queues stay empty.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& handle : components) {
            if (Component* component = handle.get()) {
                destroyComponentNow(*component);
                auto& list = component->gameObject().components_;
                // components_ still holds the component, so the pointer remains valid while the
                // object's list lets go of it.
                std::erase_if(list,
                              [&](const std::shared_ptr<Component>& c) { return c.get() == component; });
            }
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& handle : objects) {
            if (GameObject* object = handle.get()) {
                // Keeps the object alive until it is out of its list, since both its parent link
                // and its address are still used below.
                std::shared_ptr<GameObject> keep =
                    std::static_pointer_cast<GameObject>(object->shared_from_this());
                destroyNow(*object);
                auto& siblings =
                    object->parent_ != nullptr ? object->parent_->children_ : rootListOf(*object);
                std::erase_if(siblings,
                              [&](const std::shared_ptr<GameObject>& c) { return c.get() == object; });
            }
        }
    }
    std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return c->isDestroyed(); });
}

// Scene roots come before persistent ones, so searches prefer the current scene. The result is a
// snapshot without ownership.
std::vector<GameObject*> Engine::roots() const
{
    std::vector<GameObject*> result;
    for (auto& root : sceneRoots_) {
        result.push_back(root.get());
    }
    for (auto& root : persistentRoots_) {
        result.push_back(root.get());
    }
    return result;
}

namespace {
// Depth first, each object before its children. An inactive object hides its whole subtree from
// the search.
GameObject* firstActive(GameObject& object, const std::function<bool(GameObject&)>& match)
{
    if (object.isDestroyed() || !object.activeInHierarchy()) {
        return nullptr;
    }
    if (match(object)) {
        return &object;
    }
    // By index with the child held, rather than over a copy of the list: walks run many times a frame.
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        std::shared_ptr<GameObject> child = object.children()[i];
        if (GameObject* found = firstActive(*child, match)) {
            return found;
        }
    }
    return nullptr;
}

void walk(GameObject& object, const std::function<void(GameObject&)>& visit, bool includeInactive)
{
    if (object.isDestroyed() || (!includeInactive && !object.activeInHierarchy())) {
        return;
    }
    visit(object);
    // The size is read anew each time, so children appended by the visitor are visited too.
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        std::shared_ptr<GameObject> child = object.children()[i];
        walk(*child, visit, includeInactive);
    }
}
} // namespace

void Engine::forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const
{
    for (GameObject* root : roots()) {
        walk(*root, visit, includeInactive);
    }
}

GameObject* Engine::findFirst(const std::function<bool(GameObject&)>& match) const
{
    for (GameObject* root : roots()) {
        if (GameObject* found = firstActive(*root, match)) {
            return found;
        }
    }
    return nullptr;
}

// "A/B/C" looks for roots named A and asks each for "B/C". Roots may share a name, so a failed
// lookup moves on to the next one. Inactive roots are found as well, unlike in findFirst.
GameObject* Engine::find(std::string_view path) const
{
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    for (GameObject* root : roots()) {
        if (!root->isDestroyed() && root->name() == rootName) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (GameObject* found = root->findPath(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const
{
    std::vector<GameObject*> result;
    forEachObject(
        [&](GameObject& object) {
            if (object.tag() == tag) {
                result.push_back(&object);
            }
        },
        false);
    return result;
}

// Every hook of every component goes through here each frame, so the failure's label is made only
// when there is a failure.
bool Engine::dispatch(Component& component, std::string_view hook, const std::function<void()>& body)
{
    Acting acting(*this, &component);
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        log_.error(component.typeName() + " " + std::string(hook) + ": " + failure.what());
    } catch (...) {
        // Catches thrown values not derived from std::exception, which would otherwise end the
        // frame.
        log_.error(component.typeName() + " " + std::string(hook) + ": unknown failure");
    }
    return false;
}

void Engine::dropAbandonedLoads()
{
    std::erase_if(scenes_.pending_, [](const std::shared_ptr<SceneLoad>& load) {
        // A load made without a requester is never abandoned. The mark is left on the load itself,
        // for whoever still shares it after it leaves the list.
        bool abandoned = load->hasRequester_ && !load->requester_;
        load->dropped_ = load->dropped_ || abandoned;
        return abandoned;
    });
}

// One load per frame: the earliest asked-for one that is released and due. The others stay pending and
// follow in later frames, in the order they were asked for, unless what asked for them went first.
void Engine::carryOutDueLoad()
{
    dropAbandonedLoads();
    auto& pending = scenes_.pending_;
    auto due = std::find_if(pending.begin(), pending.end(), [&](const std::shared_ptr<SceneLoad>& load) {
        // A load due after frame 10 can run in frame 11 at the earliest.
        return load->released_ && load->dueAfterFrame_ < frame_;
    });
    if (due == pending.end()) {
        return;
    }
    // Copied out first, as erasing invalidates the iterator and may drop the last other owner.
    std::shared_ptr<SceneLoad> load = *due;
    pending.erase(due);
    const SceneDefinition& definition = scenes_.require(load->index_);

    // Tear down the current scene: disable handlers, sequences ended, objects destroyed.
    auto oldRoots = sceneRoots_;
    // Walks a copy because destroy hooks may change the root list. A root they create is not in
    // the copy, so it survives into the new scene.
    for (auto& root : oldRoots) {
        destroyNow(*root);
    }
    std::erase_if(sceneRoots_, [](const std::shared_ptr<GameObject>& r) { return r->isDestroyed(); });
    std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return c->isDestroyed(); });

    // Set before building, so code run by the build already sees the new scene as the active one.
    scenes_.activeIndex_ = definition.index;
    scenes_.activeName_ = definition.name;
    log_.debug("Loading scene " + std::to_string(definition.index) + " (" + definition.name + ")");
    load->carriedOut_ = true;
    {
        // All objects of the scene exist before the first creation hook runs, so hooks can find
        // each other's objects whatever the build order.
        BuildScope scope(*this);
        guarded(log_, "building scene " + definition.name, [&] { definition.build(*this); });
    }
    // A copy again: a handler may register or remove handlers while it runs.
    auto handlers = scenes_.loadedHandlers_;
    for (auto& entry : handlers) {
        if (Component* owner = entry.owner.get()) {
            dispatch(*owner, "scene loaded", entry.handler);
        }
    }
    std::erase_if(scenes_.loadedHandlers_, [](const Scenes::LoadedHandler& h) { return !h.owner; });
    // The teardown may have destroyed components that had asked for further loads.
    dropAbandonedLoads();
}

void Engine::runFirstFrames()
{
    // Taken out as a whole, so a component enabled by one of these hooks has its first frame in
    // the next frame.
    auto due = std::move(startQueue_);
    startQueue_.clear();
    std::vector<Component*> components;
    for (auto& handle : due) {
        if (Component* component = handle.get()) {
            components.push_back(component);
        }
    }
    auto orderOf = [](const Component* component) {
        const TypeInfo* info = component->typeInfo();
        return info != nullptr ? info->executionOrder : 0;
    };
    // Lower execution order first, then the older serial; unregistered types count as 0. Orders 0,
    // -10, 0 with serials 5, 7, 3 run as 7, 3, 5.
    std::stable_sort(components.begin(), components.end(), [&](const Component* a, const Component* b) {
        int orderA = orderOf(a);
        int orderB = orderOf(b);
        return orderA != orderB ? orderA < orderB : a->serial() < b->serial();
    });
    // Back to handles, because one first-frame hook may destroy a component further down the list.
    std::vector<Handle<Component>> ordered(components.begin(), components.end());
    for (auto& handle : ordered) {
        Component* component = handle.get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even when the component is not running now, so that enabling it later can queue
        // it again.
        component->startQueued_ = false;
        if (!component->running_ || component->started_) {
            continue;
        }
        component->started_ = true;
        dispatch(*component, "first frame", [&] { component->onStart(); });
    }
}

void Engine::frame(float deltaTime)
{
    // The first frame starts at the initial time; its delta is not added to the clock.
    if (frame_ > 0) {
        time_ += deltaTime;
    }
    ++frame_;
    deltaTime_ = deltaTime;

    carryOutDueLoad();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->sampleInput();
    }
    runFirstFrames();

    auto each = [&](const char* hook, void (Component::*method)()) {
        // The count is fixed beforehand, so components registered by a hook wait for the next
        // pass. The second bound covers a list that shrinks meanwhile, and the shared pointer
        // keeps the component alive during its own hook.
        std::size_t count = components_.size();
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            std::shared_ptr<Component> component = components_[i];
            if (component->running_ && component->started_ && !component->isDestroyed()) {
                dispatch(*component, hook, [&] { ((*component).*method)(); });
            }
        }
    };

    physicsDebt_ += deltaTime;
    // Physics advances in fixed steps and carries the rest: a debt of 2.5 steps runs two and
    // leaves half a step. A short frame may run none. The small tolerance keeps rounding from
    // delaying a step that is just due.
    while (physicsDebt_ + 1e-7 >= fixedStep) {
        physicsDebt_ -= fixedStep;
        each("physics step", &Component::onFixedUpdate);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) {
            subsystems_[i]->physicsStep(fixedStep);
        }
    }
    // Touches are handled after physics has moved things and before the frame hooks, which can
    // react to them at once.
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->dispatchTouches();
    }
    each("frame", &Component::onUpdate);
    scheduler_.runDue();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->animate(deltaTime);
    }
    // Runs after sequences and animation, so late hooks see the positions that will be rendered.
    each("late update", &Component::onLateUpdate);
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->lateUpdate();
    }
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        subsystems_[i]->render();
    }
    scheduler_.runEndOfFrame();
    // Last of all, so an object destroyed during the frame is still drawn in it and pointers to it
    // hold until here.
    runDeferredDestroys();
}

} // namespace eng
