#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace eng {

class Engine;
class GameObject;

// Where a finger would tap `object` on the logical screen, for the automation harness's `tap` and
// `drag`; null with the reason in `why` when it cannot be tapped there.
//
// A UI element is tapped at the centre of the part of its rect that is visible. It cannot be tapped
// when it is hidden (inactive, under a disabled canvas, scaled to nothing, off screen or masked
// away) or covered (the top-most raycast target at that point is another element that is neither
// inside it nor one of its parents). A world object is tapped at its TouchArea's centre, else at its
// position, through the main camera. It cannot be tapped when it is inactive, off screen, or covered
// by another world object that takes the touch there. UI over a world object does not cover it: world
// touches are not stopped by the UI.
std::optional<glm::vec2> tapPoint(Engine& engine, GameObject& object, std::string& why);

} // namespace eng
