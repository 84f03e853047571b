#pragma once

#include "engine/core/engine.h"

#include <optional>
#include <string_view>

namespace game {

// Turns taps at the table into eating requests: a ray from the main camera through the pointer picks
// the box it meets first, and the hit object's name says what is eaten.
class EatMask : public eng::Component {
public:
    // The item a hit object's name stands for, by the first word it contains, in this order:
    // "Juice" 0, "Donut" 1, "Cone1" 2, "Cone2" 3, "Masks" 4 (the dish); nothing for other names.
    static std::optional<int> itemFor(std::string_view name);

    void OnTouchDone(int id);

protected:
    void onUpdate() override;
};

} // namespace game
