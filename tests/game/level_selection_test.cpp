/*
 * Opens the level map with a chosen stored counter and checks which buttons are open, moving or
 * locked. A button is open when its index is not above the counter. Entering the map sets the
 * locks but leaves the tweens off until CheckSequence wakes those of the open buttons. Play takes
 * a scene number rather than a button index, and for a locked scene it fills the panel that tells
 * the player where to go first.
 */
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/game_manager.h"
#include "game/app/level_selection.h"
#include "game/character/character_controller.h"
#include "support/game_fixture.h"

#include <climits>
#include <gtest/gtest.h>

using game::LevelSelection;

namespace {
struct OnTheMap : GameFixture {
    explicit OnTheMap(int counter)
    {
        // Stored before the start, so the value is in place for whatever reads it on the way to
        // the map.
        settings().setInt("LevelUnlocks", counter);
        start();
        game::GameManager::instance->Level = 2;
        engine().scenes().load(2);
        frames(2);
    }
    LevelSelection& map() { return LevelSelection::instance.require(); }
    // An index outside the list fails in at(); a negative one becomes a huge size_t and fails the
    // same way.
    eng::Button& button(int index) { return *map().buttons.at(static_cast<std::size_t>(index)); }
    bool tweening(int index) { return button(index).gameObject().get<eng::TweenComponent>()->enabled(); }
};
} // namespace

TEST(LevelSelection, StartsWithEveryTweenOffAndCheckSequenceWakesTheOpenButtons)
{
    OnTheMap game(2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(game.tweening(i)) << "button " << i << " moves before CheckSequence";
        // Child 0 is the lock. A counter of 2 opens buttons 0, 1 and 2, so the locks show from 3
        // on.
        EXPECT_EQ(game.button(i).gameObject().child(0).activeSelf(), i > 2) << "lock of button " << i;
    }
    EXPECT_EQ(game.button(2).gameObject().get<eng::Image>()->color, eng::Color::white());
    // Switched off by hand to show that CheckSequence makes an open button clickable again,
    // besides waking its tween.
    game.button(1).interactable = false;
    game.map().CheckSequence();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.tweening(i), i <= 2) << "button " << i;
    }
    EXPECT_TRUE(game.button(1).interactable);
}

TEST(LevelSelection, ACounterPastTheLastButtonOpensThemAllAndStartUpCompletes)
{
    // The last index is 7, so a counter of 9 must not be used as an index into the list.
    OnTheMap game(9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(game.button(i).gameObject().child(0).activeSelf()) << "button " << i;
        EXPECT_FALSE(game.tweening(i)) << "the start-up block turned every tween off";
    }
    EXPECT_EQ(game::GameManager::instance->Controller->gameObject().localScale(), glm::vec3(1.0f));
    game.map().CheckSequence();
    EXPECT_TRUE(game.tweening(7));
    for (auto& line : game.engine().log().lines()) {
        EXPECT_EQ(line.text.find("Error Occured"), std::string::npos) << line.text;
    }
}

TEST(LevelSelection, AStoredCounterBelowZeroStillOpensTheSpa)
{
    // Taken as it is, -5 would leave every index above the counter and the player without an open
    // button.
    OnTheMap game(-5);
    EXPECT_FALSE(game.button(0).gameObject().child(0).activeSelf());
    EXPECT_TRUE(game.button(1).gameObject().child(0).activeSelf());
    EXPECT_EQ(game::GameManager::instance->LevelSequence, 0);
    EXPECT_TRUE(game.logged("LevelUnlocks = -5 is below 0; read as 0"));
}

TEST(LevelSelection, AHugeStoredCounterSaturatesWhenTheGymIsEntered)
{
    // One step is left before the largest int. Going past it would be signed overflow, which is
    // undefined in C++, so the counter has to stop there.
    OnTheMap game(INT_MAX - 1);
    game.map().Play(9);
    EXPECT_EQ(game::GameManager::instance->LevelSequence, INT_MAX);
}

// The locked panel names the scene whose exit takes the counter past where it is: the top open scene,
// except at 5, where the photo shoot is open but never raises the counter and the restaurant does.
TEST(LevelSelection, TheLockedPanelNamesTheSceneThatRaisesTheCounter)
{
    struct Case {
        int counter;
        int tapped;
        const char* named;
    };
    const Case cases[] = {
        {0, 4, "Spa"},        {1, 9, "Makeup"},     {2, 6, "Hair"},        {3, 10, "Boutique"},
        {4, 8, "Restaurant"}, {5, 9, "Restaurant"}, {5, 10, "Restaurant"}, {6, 10, "Gym"},
    };
    for (const Case& c : cases) {
        OnTheMap game(c.counter);
        game.map().Play(c.tapped);
        game.frames(1);
        std::string expected = std::string("Right now your level is locked.\nPlay ''") + c.named +
                               "'' Scene first \nto unlock this scene.";
        EXPECT_EQ(game.map().LockedText->text, expected) << "counter " << c.counter << ", scene " << c.tapped;
        int index = 0;
        // Looks the button up by its object name. If no button has that name, at() ends the search
        // with an exception.
        while (game.button(index).gameObject().name() != c.named) {
            ++index;
        }
        EXPECT_EQ(game.map().LockedImage->sprite, game.button(index).gameObject().get<eng::Image>()->sprite)
            << "counter " << c.counter;
        EXPECT_EQ(game.engine().scenes().activeIndex(), 2);
    }
}
