/*
 * Stores item choices in the settings, starts the game and reads the character's objects back, to
 * prove that start-up alone applies the look. Settings must be written before start(), because the
 * look is checked straight after it. The cases cover a full stored look, empty settings and
 * numbers outside the item range. They share one path prefix and a helper that turns an object
 * into the id of its sprite.
 */
#include "engine/render/sprite_renderer.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::GameManager;

namespace {
// Gives an empty string both when the object has no sprite renderer and when the renderer holds no
// sprite, so a missing sprite fails the comparison instead of dereferencing null.
std::string spriteOf(GameFixture& game, const std::string& path)
{
    auto* renderer = game.object(path).get<eng::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->id : "";
}
const std::string girl = "GameManager/Character/Pose/";
} // namespace

TEST(SavedLook, AStoredLookIsOnTheCharacterBeforeAnySceneIsEntered)
{
    GameFixture game;
    for (auto [key, value] : {std::pair{"dressid", 3},
                              {"shoeid", 2},
                              {"neckid", 1},
                              {"hairid", 2},
                              {"blushid", 4},
                              {"lipsid", 5},
                              {"eyeshade", 6},
                              {"legsid", 2}}) {
        game.settings().setInt(key, value);
    }
    game.start();
    EXPECT_TRUE(game.object(girl + "BoutiqueItems/Dress").activeSelf());
    EXPECT_EQ(spriteOf(game, girl + "BoutiqueItems/Dress/DressLayer"), "boutique/dress/3");
    EXPECT_EQ(spriteOf(game, girl + "BoutiqueItems/Necklace/NecklaceLayer"), "boutique/necklace/1");
    EXPECT_EQ(spriteOf(game, girl + "LeftShoe"), "boutique/shoe/left/2");
    EXPECT_EQ(spriteOf(game, girl + "RightShoe"), "boutique/shoe/right/2");
    EXPECT_EQ(spriteOf(game, girl + "MakeupItems/Blush/BlushRight"), "makeup/blush/4");
    EXPECT_TRUE(game.object(girl + "MakeupItems/Lips").activeSelf());
    EXPECT_EQ(spriteOf(game, girl + "MakeupItems/EyeShade/EyeShadeLeft"), "makeup/eyeshade/6");
    EXPECT_EQ(spriteOf(game, girl + "MakeupItems/EyeShade2/EyeShade2Left"), "makeup/eyeshade2/6");
    auto& rig = game.object(girl + "HairItems/HairRig");
    EXPECT_FALSE(rig.child(0).activeSelf());
    EXPECT_FALSE(rig.child(1).activeSelf());
    EXPECT_TRUE(rig.child(2).activeSelf());
    EXPECT_EQ(spriteOf(game, girl + "HairItems/HairRig/Styled"), "hair/style/2/frame/4");
    EXPECT_EQ(spriteOf(game, girl + "HairItems/HairRig/PlainBack"), "hair/plain/a/2");
    EXPECT_EQ(GameManager::instance->HairChosen, 2);
    // The stored number counts from 1 while this index counts from 0: hairid 2 leaves HairChosen
    // at 2 but gives ChangeSet 1. The leg colour below follows the same rule, with legsid 2
    // reading ChangeLegColor[1].
    EXPECT_EQ(rig.get<game::AnimationSetController>()->ChangeSet, 1);
    auto& legs = *game.object(girl + "LeftLeg/LeftLegMesh").get<eng::SpriteMesh>();
    EXPECT_EQ(legs.color, GameManager::instance->Controller->ChangeLegColor[1]);
}

TEST(SavedLook, ANewPlayerKeepsTheDefaultLook)
{
    GameFixture game;
    game.start();
    EXPECT_FALSE(game.object(girl + "BoutiqueItems/Dress").activeSelf());
    EXPECT_FALSE(game.object(girl + "MakeupItems/Lips").activeSelf());
    EXPECT_TRUE(game.object(girl + "HairItems/HairRig/PlainBack").activeSelf());
    EXPECT_FALSE(game.object(girl + "HairItems/HairRig/Styled").activeSelf());
    EXPECT_EQ(spriteOf(game, girl + "LeftShoe"), "boutique/shoe/left/1");
    EXPECT_EQ(GameManager::instance->HairChosen, -1);
    EXPECT_TRUE(game.engine().settings().all().empty()) << "the restore writes nothing";
}

TEST(SavedLook, ValuesOutsideTheirListAreSkippedWithALogLineAndStartUpCompletes)
{
    // The dress list runs from 1 to 6, so 0 and 7 sit just outside its two ends, while -5 and 1000
    // lie further out.
    for (int bad : {0, -5, 7, 1000}) {
        // A new fixture for each value keeps the settings and log lines of one pass out of the
        // next.
        GameFixture game;
        game.settings().setInt("dressid", bad);
        game.settings().setInt("hairid", bad);
        game.settings().setInt("shoeid", 3);
        game.start();
        EXPECT_FALSE(game.object(girl + "BoutiqueItems/Dress").activeSelf()) << bad;
        EXPECT_FALSE(game.object(girl + "HairItems/HairRig/Styled").activeSelf()) << bad;
        EXPECT_EQ(GameManager::instance->HairChosen, -1) << bad;
        EXPECT_EQ(spriteOf(game, girl + "LeftShoe"), "boutique/shoe/left/3") << "good keys still apply";
        EXPECT_TRUE(game.logged("Saved look: dressid = " + std::to_string(bad) +
                                " is not an item (1 to 6); skipped"));
        game.advance(3.1f);
        EXPECT_EQ(game.activeScene(), 1) << "start-up completes";
    }
}
