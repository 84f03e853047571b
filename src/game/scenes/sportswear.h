#pragma once

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

#include <vector>

namespace game {

// Dresses the girl for a scene while it runs: her dress is put aside and the scene's outfit layers are
// worn over her pose; when the scene goes, the outfit goes and her dress is back as it was. Nothing is
// stored, so her saved look is untouched.
class Sportswear : public eng::Component {
public:
    struct Layer {
        eng::SpriteRef sprite;
        int sortingOrder = 0;
    };
    std::vector<Layer> Layers;

protected:
    void onStart() override;
    void onDisable() override;

private:
    eng::Handle<eng::GameObject> outfit_;
    eng::Handle<eng::GameObject> dress_;
    bool dressWasShown_ = false;
};

} // namespace game
