/*
 * Drives the persistent game manager through its scene changes on a fake clock and checks what
 * each route does to the level counter. The counter lives in two places: LevelSequence in memory
 * and the stored LevelUnlocks setting. LoadScene leaves both raised once its wait is over, while
 * SceneLoadBind raises only the one in memory, and does so at once. Each test starts the game
 * before it asks for the manager, then steps time so that waits and loads can happen.
 */
#include "engine/audio/audio_source.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::GameManager;

namespace {
GameManager& manager()
{
    return GameManager::instance.require();
}
eng::GameObject& character()
{
    return manager().Controller->gameObject();
}
} // namespace

TEST(GameManager, LoadLevelRaisesTheCounterOnlyWhileBelowTheCondition)
{
    struct Case {
        int counter, condition, expected;
    };
    // A counter of 3 is below the condition 4 and goes up to 4, while 4 and 5 stay. From 0 it goes
    // up by one to 1, not straight to 4.
    for (auto [counter, condition, expected] : {Case{3, 4, 4}, Case{4, 4, 4}, Case{5, 4, 5}, Case{0, 4, 1}}) {
        GameFixture game;
        game.settings().setInt("LevelUnlocks", counter);
        game.start();
        manager().LevelSequence = counter;
        // The first argument is what the counter is compared with, not a destination: the game
        // arrives in scene 2 in each of these cases.
        manager().LoadScene(condition, 2.0f);
        // 1.98 s and then 0.05 s more make 2.03 s, so the checks stand just before and just after
        // the 2 s wait.
        game.advance(1.98f);
        EXPECT_NE(game.activeScene(), 2) << "left before the wait was over";
        EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), counter) << "stored before the wait was over";
        game.advance(0.05f);
        EXPECT_EQ(game.activeScene(), 2);
        EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), expected);
        EXPECT_EQ(manager().LevelSequence, expected) << "the map reads the stored counter back";
    }
}

TEST(GameManager, ShowsTheCharacterOnlyInSalonScenesWithHerEntranceAnimation)
{
    GameFixture game;
    game.start();
    EXPECT_FALSE(character().activeInHierarchy()) << "hidden in the splash";
    // The scenes alternate between shown and hidden, so she has to be switched both ways several
    // times, not just once.
    for (int scene : {4, 1, 10, 3, 6, 2}) {
        manager().Level = scene;
        game.engine().scenes().load(scene);
        game.frames(1);
        ASSERT_EQ(game.activeScene(), scene);
        EXPECT_EQ(character().activeInHierarchy(), scene > 3) << "scene " << scene;
        if (scene > 3) {
            EXPECT_EQ(character().get<eng::Animator>()->currentState(), "BotiqueAnimation");
        }
    }
}

TEST(GameManager, SceneLoadBindWaitsForTheBannerAndRaisesOnlyTheMemoryCounter)
{
    GameFixture game;
    game.start();
    manager().PlayHurray();
    EXPECT_TRUE(manager().LevelCompleted->gameObject().activeSelf());
    manager().LevelSequence = 0;
    manager().SceneLoadBind(1);
    EXPECT_EQ(manager().LevelSequence, 0) << "Level 1 - 2 is below the counter";
    game.advance(2.95f);
    EXPECT_EQ(game.activeScene(), 0);
    game.advance(0.1f);
    EXPECT_EQ(game.activeScene(), 1);
    EXPECT_FALSE(manager().LevelCompleted->gameObject().activeSelf());

    // 6 - 2 is 4, above the counter of 2, so it goes up by one to 3 without waiting for the load.
    manager().LevelSequence = 2;
    manager().SceneLoadBind(6);
    EXPECT_EQ(manager().LevelSequence, 3);
    EXPECT_FALSE(game.settings().hasKey("LevelUnlocks"));
}

TEST(GameManager, TheCelebrationPlaysParticlesASoundAndTheBannerUntilTheNextLoad)
{
    GameFixture game;
    game.start();
    // With a single clip in the list, whichever one the manager picks has a known length.
    auto onlyClip = std::make_shared<eng::AudioClip>();
    onlyClip->samples.assign(44100, 0.0f);
    manager().LevelCOmpleteAudios = {onlyClip};
    manager().PlayHurray();
    EXPECT_TRUE(manager().LevelCOmplete->isPlaying());
    EXPECT_TRUE(manager().Source->isPlaying());
    EXPECT_TRUE(manager().LevelCompleted->gameObject().activeInHierarchy());
    game.advance(1.1f);
    EXPECT_FALSE(manager().Source->isPlaying()) << "the one clip is one second long";
    manager().LoadScene(2, 0.5f);
    game.advance(0.6f);
    EXPECT_EQ(game.activeScene(), 2);
    EXPECT_FALSE(manager().LevelCompleted->gameObject().activeInHierarchy());
}

TEST(GameManager, ASecondManagerRemovesItselfAndLeavesTheFirstUntouched)
{
    GameFixture game;
    game.start();
    // The 5 marks the first manager. Loading the splash again builds a second one, and finding the
    // 5 afterwards shows which of them survived.
    manager().LevelSequence = 5;
    manager().Level = 0;
    eng::Handle<GameManager> first = GameManager::instance;
    game.engine().scenes().load(0);
    game.frames(2);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(manager().LevelSequence, 5);
    int managers = 0;
    game.engine().forEachObject(
        [&](eng::GameObject& object) { managers += object.get<GameManager>() ? 1 : 0; });
    EXPECT_EQ(managers, 1);
}

TEST(GameManager, TheSplashShowsTheMenuAfterThreeSeconds)
{
    GameFixture game;
    game.start();
    game.advance(2.95f);
    EXPECT_EQ(game.activeScene(), 0);
    game.advance(0.1f);
    EXPECT_EQ(game.activeScene(), 1);
    EXPECT_EQ(manager().Level, 1);
    EXPECT_FALSE(character().activeInHierarchy());
    EXPECT_TRUE(character().persistent());
}

namespace {
// Counts the log lines that announce a load of this scene, which tells one load from two that end
// in the same place. The blank after the number keeps scene 1 from matching scene 10.
int loadsOf(GameFixture& game, int scene)
{
    const std::string line = "Loading scene " + std::to_string(scene) + " ";
    int count = 0;
    for (const auto& entry : game.engine().log().lines()) {
        count += entry.text.starts_with(line) ? 1 : 0;
    }
    return count;
}
} // namespace

TEST(GameManager, TwoTransitionsInFlightBothArriveInOrder)
{
    GameFixture game;
    game.start();
    // Leaves the splash first, because its own move to the menu must not appear among the
    // arrivals.
    game.engine().scenes().load(2);
    game.frames(1);
    // Each request keeps its own 3 s wait: this one arrives at about 3 s and the one made a second
    // later at about 4 s.
    manager().SceneLoadBind(4);
    game.advance(1.0f);
    manager().SceneLoadBind(6);
    std::vector<std::pair<double, int>> arrivals;
    // 240 frames cover the 4 s from 1 s to 5 s, past both arrivals. Stepping singly catches every
    // change of scene.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        int before = game.activeScene();
        game.frames(1);
        if (game.activeScene() != before) {
            arrivals.emplace_back(game.engine().time(), game.activeScene());
        }
    }
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].second, 4);
    EXPECT_NEAR(arrivals[0].first, 3.0, 0.05);
    EXPECT_EQ(arrivals[1].second, 6);
    EXPECT_NEAR(arrivals[1].first, 4.0, 0.05);
    EXPECT_TRUE(character().activeInHierarchy());
}

TEST(GameManager, AReturnRunByASceneComponentIsDroppedWhenTheManagersOwnLeavesFirst)
{
    GameFixture game;
    game.start();
    manager().Level = 6;
    game.engine().scenes().load(6);
    game.frames(1);
    eng::Component* local = nullptr;
    // Any component that goes away with the scene will do, so the search stops at the first one.
    game.engine().findFirst([&](eng::GameObject& object) {
        if (!object.persistent() && !object.components().empty()) {
            local = object.components().front().get();
        }
        return local != nullptr;
    });
    ASSERT_NE(local, nullptr);
    const int before = loadsOf(game, 2);
    // Both runs get past their waits in the same frame; the manager's load is carried out first and
    // takes the scene component, and the load its run began, with it.
    manager().LoadScene(6, 1.0f);
    local->start(manager().loadLevel(6, 1.0f));
    game.advance(2.0f);
    EXPECT_EQ(game.activeScene(), 2);
    EXPECT_EQ(loadsOf(game, 2) - before, 1) << "the level map is built once";
}
