#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"

#include <memory>
#include <vector>

namespace game {

using SpriteList = std::vector<eng::SpriteRef>;

// The sprites one salon slot dresses the character with (slot = scene index - 4). Makeup, hair and
// boutique lists are indexed by item number - 1; paired lists (Data6/Data7, sprite2/LeftShoe) have the
// same length and order.
struct ItemSets {
    SpriteList Data1;
    SpriteList Data2;
    SpriteList Data3;
    SpriteList Data4;
    SpriteList Data5;
    SpriteList Data6;
    SpriteList Data7;
    SpriteList Data8;
    SpriteList Data9;
    SpriteList Datax;
    SpriteList sprite2;
    SpriteList LeftShoe;
};

// The frames of one hair style's combing sequence; the last frame is the finished style.
struct AnimationSet {
    SpriteList SpriteSet;
};

// Sits on the hair rig: the styles' frame sets, in the order of the hair sprite lists, and the
// 0-based index of the current style.
//
// A style is combed in exactly framesToComb frames; a set of any other length could never be
// finished, so it is refused when the rig is made (an error names it) and cannot be picked.
class AnimationSetController : public eng::Component {
public:
    static constexpr std::size_t framesToComb = 4;

    std::vector<std::shared_ptr<game::AnimationSet>> AnimationSet;
    int ChangeSet = 0;

    // Whether the 0-based style exists and has the frames combing needs.
    bool canBeCombed(int style) const;

protected:
    void onCreate() override;
};

} // namespace game
