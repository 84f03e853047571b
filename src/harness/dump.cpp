/*
 * Reads a live engine into JSON, and answers two narrower questions for the checks: where an
 * object is drawn and what a registered field holds. dumpState collects the global state and walks
 * the roots; the inner dumpObject then recurses through the children, using toJson for field
 * values and drawnRect for the screen rectangle. Roots, components and children marked destroyed
 * are skipped along the way.
 */
#include "harness/dump.h"

#include "engine/core/types.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace harness {

namespace {
// Handles are written as paths, since an address means nothing outside the process; a component
// adds its type, as in `Canvas/Title:Text`. An empty handle becomes null. Every other held type
// goes through the JSON library's own conversion, so a new alternative in eng::Value needs one or
// a branch here.
nlohmann::json toJson(const eng::Value& value)
{
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, eng::Handle<eng::GameObject>>) {
                return held ? nlohmann::json(held->path()) : nlohmann::json(nullptr);
            } else if constexpr (std::is_same_v<T, eng::Handle<eng::Component>>) {
                return held ? nlohmann::json(held->gameObject().path() + ":" + held->typeName())
                            : nlohmann::json(nullptr);
            } else {
                return held;
            }
        },
        value);
}
nlohmann::json vectorJson(glm::vec3 value)
{
    return nlohmann::json::array({value.x, value.y, value.z});
}
} // namespace

std::optional<eng::ScreenRect> drawnRect(eng::Engine& engine, eng::GameObject& object)
{
    // Tested first because the list of the last frame's draws can still name an object that was
    // deactivated after that frame.
    if (!object.activeInHierarchy()) {
        return std::nullopt;
    }
    // An object under a canvas is settled within this branch and is not looked up among the world
    // draws.
    if (eng::UiSystem::canvasOf(object) != nullptr) {
        auto* graphic = object.get<eng::Graphic>();
        if (graphic == nullptr || !graphic->enabled()) {
            return std::nullopt;
        }
        return eng::UiSystem::of(engine).screenRect(object);
    }
    auto* renderer = engine.subsystem<eng::Renderer>();
    if (renderer == nullptr) {
        return std::nullopt;
    }
    // The first matching draw decides, so an object with several draws reports only that one's
    // rectangle. Entries with an empty component are passed over before the comparison.
    for (const auto& draw : renderer->lastWorldDraws()) {
        if (draw.component && &draw.component->gameObject() == &object) {
            return draw.placement.rect;
        }
    }
    return std::nullopt;
}

nlohmann::json fieldValue(const eng::Component& component, const std::string& field)
{
    const eng::TypeInfo* info = component.typeInfo();
    const eng::Field* found = info != nullptr ? info->findField(field) : nullptr;
    return found != nullptr ? toJson(found->get(component)) : nlohmann::json(nullptr);
}

namespace {
nlohmann::json dumpObject(eng::Engine& engine, eng::GameObject& object)
{
    nlohmann::json node;
    node["name"] = object.name();
    node["active"] = object.activeSelf();
    node["activeInHierarchy"] = object.activeInHierarchy();
    node["tag"] = object.tag();
    node["layer"] = object.layer();
    node["position"] = vectorJson(object.position());
    node["localScale"] = vectorJson(object.localScale());
    node["rotation"] = object.localEulerDegrees().z;
    // The key is left out when nothing is drawn, so a reader has to test for `screenRect` before
    // using it.
    if (auto rect = drawnRect(engine, object)) {
        node["screenRect"] = {
            {"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}};
    }
    nlohmann::json components = nlohmann::json::array();
    for (auto& component : object.components()) {
        // A destroyed component can still be in the list, so the flag is checked before anything
        // else is read from it.
        if (component->isDestroyed()) {
            continue;
        }
        nlohmann::json entry;
        entry["type"] = component->typeName();
        entry["enabled"] = component->enabled();
        // describe writes into the same entry that already holds `type` and `enabled`, so the keys
        // it uses share one level with them. Registered fields go one level deeper, under
        // `fields`, which is missing when the type registers none.
        component->describe(entry);
        if (const eng::TypeInfo* info = component->typeInfo()) {
            for (auto& field : info->fields) {
                entry["fields"][field.name] = toJson(field.get(*component));
            }
        }
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : object.children()) {
        if (!child->isDestroyed()) {
            children.push_back(dumpObject(engine, *child));
        }
    }
    node["children"] = std::move(children);
    return node;
}
} // namespace

nlohmann::json dumpObject(eng::GameObject& object)
{
    return dumpObject(object.engine(), object);
}

nlohmann::json dumpState(eng::Engine& engine)
{
    nlohmann::json state;
    state["scene"] = {{"index", engine.scenes().activeIndex()}, {"name", engine.scenes().activeName()}};
    state["time"] = engine.time();
    state["frame"] = engine.frameCount();
    // Created explicitly as an object, because a default JSON value is null: without settings the
    // dump shows {} and not null. The arrays for components, children, roots and log lines are
    // made explicitly for the same reason.
    nlohmann::json settings = nlohmann::json::object();
    for (auto& [key, value] : engine.settings().all()) {
        settings[key] = value;
    }
    state["settings"] = std::move(settings);
    nlohmann::json roots = nlohmann::json::array();
    for (auto* root : engine.roots()) {
        if (!root->isDestroyed()) {
            nlohmann::json node = dumpObject(engine, *root);
            // Added here and not in dumpObject, so only roots carry this key.
            node["persistent"] = root->persistent();
            roots.push_back(std::move(node));
        }
    }
    state["objects"] = std::move(roots);
    nlohmann::json log = nlohmann::json::array();
    for (auto& line : engine.log().lines()) {
        log.push_back({{"channel", eng::channelName(line.channel)}, {"text", line.text}});
    }
    state["log"] = std::move(log);
    return state;
}

} // namespace harness
