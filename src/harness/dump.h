#pragma once

#include "engine/core/engine.h"
#include "engine/render/painter.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace harness {

// The state a dump shows: active scene, every setting, the object tree (name, active flag, tag, layer,
// world position, local scale, rotation about z in degrees, the screen rectangle of what is drawn,
// components with what they describe and their registered fields, children in order) and the log lines.
nlohmann::json dumpState(eng::Engine& engine);
nlohmann::json dumpObject(eng::GameObject& object);
// A component field's current value as JSON, or null when the type does not register it.
nlohmann::json fieldValue(const eng::Component& component, const std::string& field);
// Where the object is drawn on the logical screen (pixels, origin top-left, y down): a UI element with a
// graphic as laid out now, a world sprite as the last rendered frame placed it. Null when it is not
// drawn (inactive, no graphic, culled, or a run without a renderer for world sprites).
std::optional<eng::ScreenRect> drawnRect(eng::Engine& engine, eng::GameObject& object);

} // namespace harness
