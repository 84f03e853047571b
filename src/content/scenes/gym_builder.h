#pragma once

#include "engine/core/engine.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace content {

// An exercise figure of the gym: its waypoints in tracing order, in world units.
struct ExerciseFigure {
    std::string name;
    std::vector<glm::vec2> points;
};

// The gym's four figures: a line, a zigzag, a square and a star.
const std::vector<ExerciseFigure>& gymFigures();

// The gym with the given figures (the scene uses gymFigures()).
void buildGym(eng::Engine& engine, const std::vector<ExerciseFigure>& figures);

} // namespace content
