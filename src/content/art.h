#pragma once

#include "engine/render/color.h"
#include "engine/render/sprite.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace content::art {

// Every list of girl items holds this many entries, numbered from 1.
constexpr int itemsPerList = 6;
constexpr int hairFrames = 4;

// Art asset ids: role and 1-based number, e.g. "boutique/dress/3".
std::string itemId(const std::string& role, int number);
// Sprites role/1 .. role/count.
std::vector<eng::SpriteRef> itemList(const std::string& role, int count = itemsPerList);
std::vector<eng::SpriteRef> hairStyleFrames(int style);

// Where the per-eye and per-cheek layers sit on the girl, in her own coordinates (world units,
// origin between her feet, y up).
extern const glm::vec2 leftEye;
extern const glm::vec2 rightEye;
extern const glm::vec2 leftCheek;
extern const glm::vec2 rightCheek;
// Converts art units (100 per world unit, y down) to the girl's local world units.
glm::vec3 girlPoint(glm::vec2 artUnits);

// Tights colours, chosen by 1-based number.
const std::vector<eng::Color>& tightsColors();

} // namespace content::art
