#pragma once

#include "content/burst_looks.h"
#include "engine/core/engine.h"

#include <glm/glm.hpp>
#include <string>

namespace content {

// A firework copied into the scene: it bursts on its first frame and removes itself 5.5 s later.
eng::Template fireworkTemplate(const std::string& name, glm::vec3 position, const BurstLook& look);

} // namespace content
