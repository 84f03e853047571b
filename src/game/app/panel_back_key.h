#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace game {

// Back closes the top-most open panel of a scene that has no back-key rules of its own (the level
// map's locked-scene panel); with none open, back does nothing here. `Panels` are listed bottom
// first, so the last open one is the one on top.
class PanelBackKey : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> Panels;

protected:
    void onUpdate() override;
};

} // namespace game
