#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace harness {

// The state a dump shows: active scene, every setting, the object tree (name, active flag, tag, layer,
// components with what they describe and their registered fields, children in order) and the log lines.
nlohmann::json dumpState(eng::Engine& engine);
nlohmann::json dumpObject(eng::GameObject& object);
// A component field's current value as JSON, or null when the type does not register it.
nlohmann::json fieldValue(const eng::Component& component, const std::string& field);

} // namespace harness
