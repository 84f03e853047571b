#pragma once

#include "engine/core/engine.h"

#include <glm/glm.hpp>

namespace game {

// Enlarges its object while it is enabled: every enabling gives 2 x basicScale - (0.2, 0.2, 1), at
// once, and disabling puts basicScale back, so the object never grows further.
class ActiveObjectScale : public eng::Component {
public:
    glm::vec3 basicScale{1.0f};

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
