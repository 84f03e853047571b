#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/ui/slider.h"

#include <glm/glm.hpp>
#include <string>

namespace game {
class Drag;
}

// Pieces the salon scenes (spa, hair styling) are built from.
namespace content::salon {

// Sorting orders of what the scenes draw over the girl (her own layers use 10 to 28).
inline constexpr int toolOrder = 200;
inline constexpr int effectOrder = 220;

// A progress bar on `canvas`: track, fill and knob; it shows progress and takes no touches.
eng::Slider& progressSlider(eng::Engine& engine, eng::GameObject& canvas, const std::string& name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// A draggable tool resting at `rest` (world units), drawn with `sprite` at `scale`, touched inside a box
// of `touchSize`, with a pointing-hand hint beside it and `sound` on its own audio source. Its children
// are the picture (0), then a looping `childSound` when given (1, the comb's stroke), then the hint.
// It starts inactive: the scene hands it to the player.
game::Drag& dragTool(eng::Engine& engine, const std::string& name, const std::string& sprite, glm::vec2 rest,
                     float scale, glm::vec2 touchSize, const eng::AudioClipRef& sound,
                     const eng::AudioClipRef& childSound = nullptr);

} // namespace content::salon
