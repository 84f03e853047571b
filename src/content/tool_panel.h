#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
}
namespace game {
class ToolTab;
}

namespace content {

// One tab of the tool panel: a round tab button, and a strip of item buttons that each call
// `operation` on the panel with the item's 1-based number.
struct ToolTabRow {
    std::string name; // "Lips": the tab button "LipsTab", the strip "LipsItems", items "<prefix>Lips1".."6"
    std::string icon; // the tab button's picture
    std::string operation; // ToolTab operation taking the item number
    std::string itemArt;   // role of the item pictures ("makeup/lips"); empty: colour swatches
    std::vector<eng::Color> swatches;
    // Where on the girl the touch effect plays when an item is picked, below "GameManager/Character/Pose/".
    std::string hitTarget;
    // Extra bindings a scene adds to the tab button and to each item button.
    std::function<void(eng::Button& tab)> onTab;
    std::function<void(eng::Button& item)> onItem;
};

struct ToolPanel {
    eng::GameObject* root = nullptr;
    game::ToolTab* tool = nullptr;
    // Item buttons by tab name, in item order.
    std::map<std::string, std::vector<eng::Button*>> items;
};

// The tray at the bottom of the screen: `title` in its ribbon, tabs under it, the open tab's items below. The
// first tab opens when the panel starts. Item button names carry `itemPrefix`, so they are unique across
// scenes (a locked item's name is its settings key). A picked item plays the touch effect on the girl through
// `HitEffect` of `hitEffects` (the panel itself when null).
ToolPanel buildToolPanel(eng::Engine& engine, eng::GameObject& canvas, const std::string& title,
                         const std::string& itemPrefix, const std::vector<ToolTabRow>& rows,
                         eng::GameObject* hitEffects = nullptr);

} // namespace content
