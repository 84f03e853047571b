#pragma once

#include "engine/core/engine.h"

#include <vector>

namespace game {

// Back closes the top-most open one of `Panels` (the level map's locked-scene panel, a scene's video
// panels, the photo); with none open, back does nothing here. `Panels` are listed bottom first, so
// the last open one is the one on top.
class PanelBackKey : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> Panels;

protected:
    void onUpdate() override;
};

} // namespace game
