#pragma once

#include "engine/core/engine.h"

namespace game {

// Kept so scene data that names it still loads; it has no fields and does nothing.
class RandomRotate : public eng::Component {};

} // namespace game
