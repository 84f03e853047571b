/*
 * Puts the dance scene through its public calls and checks what comes out: fire copies, the
 * animator's state, one-shot sounds, the buttons' lock state, the stored settings and the active
 * scene. Each test builds its own InTheatre, which boots the game, loads scene 10 and lets the
 * entrance clip pass. From there the test acts on the Theatre instance and has to step the engine
 * with frames or advance before it looks, because dances and scene changes happen over time. Waits
 * are checked from both sides, shortly before and shortly after the expected moment.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/scenes/theatre.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using game::GameManager;
using game::Theatre;

namespace {

// Counts the one-shots played on one source.
class OneShotCounter : public eng::AudioOutput {
public:
    explicit OneShotCounter(int* count) : count_(count) {}
    void play(const eng::AudioSource& source, const eng::AudioClipRef&, bool oneShot) override
    {
        // The output hears the sources of the whole engine, so a one-shot counts only when its
        // source sits on the object named Theatre.
        if (oneShot && source.gameObject().name() == "Theatre") {
            ++*count_;
        }
    }

private:
    // Points at a variable of the test: the audio system takes ownership of the counter itself, so
    // the test reads the result through its own int.
    int* count_;
};

struct InTheatre : GameFixture {
    InTheatre()
    {
        start();
        // The stored value and the running LevelSequence both start at 7, so a test can see one of
        // them change without the other.
        settings().setInt("LevelUnlocks", 7);
        GameManager::instance->LevelSequence = 7;
        GameManager::instance->Level = 10;
        engine().scenes().load(10);
        frames(1);
        // Past her entrance clip, whose end also unlocks the buttons.
        advance(1.0f);
    }
    Theatre& theatre() { return Theatre::instance.require(); }
    eng::Animator& animator()
    {
        return *GameManager::instance->Controller->gameObject().get<eng::Animator>();
    }
    int fires()
    {
        auto roots = engine().roots();
        return static_cast<int>(
            std::count_if(roots.begin(), roots.end(), [](auto* r) { return r->name() == "FireParticle"; }));
    }
    bool anyInteractable()
    {
        return std::any_of(theatre().Buttons.begin(), theatre().Buttons.end(),
                           [](auto& b) { return b->interactable; });
    }
    void waitForIdle()
    {
        // Gives up after 600 frames, so a dance that never returns to Idle leads to failed
        // expectations and not to an endless loop.
        for (int frame = 0; frame < 60 * 10 && animator().currentState() != "Idle"; ++frame) {
            frames(1);
        }
    }
};

} // namespace

TEST(Theatre, EachDanceFiresAtItsMomentAndAnyNameReachesTheAnimator)
{
    struct Case {
        const char* dance;
        int firesAtOnce;  // the rig's fire copies, each of two templates
        float playsAfter; // seconds until the animator plays it
    };
    for (auto [dance, firesAtOnce, playsAfter] :
         {Case{"Dance1", 2, 0.8f}, Case{"Dance2", 2, 0.0f}, Case{"Dance3", 2, 2.0f}, Case{"Dance4", 2, 1.0f},
          Case{"Moonwalk", 0, 0.0f}}) {
        SCOPED_TRACE(dance);
        InTheatre game;
        // Drops whatever start-up and scene loading logged, so the message checks below see only
        // this dance.
        game.engine().log().clear();
        game.theatre().PlayAnimation(dance);
        game.frames(1);
        EXPECT_EQ(game.fires(), firesAtOnce);
        bool known = firesAtOnce > 0;
        EXPECT_EQ(game.engine().log().contains("invalid Input"), !known);
        if (playsAfter > 0.0f) {
            // Brackets the start. Dance1 with its 0.8 s wait is looked at one frame plus 0.75 s
            // after the call, when it must still be Idle, and again 0.1 s later, when it must be
            // playing.
            game.advance(playsAfter - 0.05f);
            EXPECT_EQ(game.animator().currentState(), "Idle") << "played before its wait was over";
            game.advance(0.1f);
        }
        if (known) {
            EXPECT_EQ(game.animator().currentState(), dance);
        } else {
            EXPECT_TRUE(game.engine().log().contains(
                "Animator.Play: State could not be found: Moonwalk on Character"));
        }
    }
}

TEST(Theatre, AnAccompanimentIsAddedOnlyWhileFxPlays)
{
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        InTheatre game;
        int oneShots = 0;
        eng::AudioSystem::of(game.engine()).setOutput(std::make_unique<OneShotCounter>(&oneShots));
        if (!music) {
            game.theatre().Fx->Stop();
        }
        // Dance2 is the known dance without a wait, so two frames are enough for its sound to be
        // heard.
        game.theatre().PlayAnimation("Dance2");
        game.frames(2);
        EXPECT_EQ(oneShots, music ? 1 : 0);
        EXPECT_EQ(game.theatre().Fx->isPlaying(), music);
    }
}

TEST(Theatre, ButtonsAreLockedWhileSheDancesAndALockedButtonStaysLocked)
{
    InTheatre game;
    // A dance button behind a video: its unlock button is its child 0.
    eng::Button& locked = *game.theatre().Buttons[3];
    auto& lock = game.engine().create("Lock", &locked.gameObject());
    auto& unlock = lock.add<eng::Button>();
    game.frames(1);

    game.theatre().Buttons[0]->click();
    EXPECT_FALSE(game.anyInteractable());
    EXPECT_FALSE(unlock.enabled());
    game.advance(2.0f);
    EXPECT_FALSE(game.anyInteractable()) << "unlocked before her dance ended";
    game.waitForIdle();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(game.theatre().Buttons[i]->interactable) << "button " << i;
    }
    // The child is what sets button 3 apart: after the dance its own interactable stays false,
    // while the child's Button, switched off during the dance, is enabled again.
    EXPECT_FALSE(locked.interactable) << "a locked button became usable without its video";
    EXPECT_TRUE(unlock.enabled());
}

TEST(Theatre, ADanceStartedWhileAnotherPlaysLeavesTheButtonsUnlockedWhenTheLastOneEnds)
{
    InTheatre game;
    game.theatre().PlayAnimation("Dance1");
    game.advance(1.5f);
    ASSERT_EQ(game.animator().currentState(), "Dance1");
    // Another dance over the first, then a third whose wait outlasts the second's start.
    game.theatre().PlayAnimation("Dance3");
    game.advance(0.5f);
    // Dance3 was requested 0.5 s ago and starts 2.0 s after its call. Dance2 starts at once, and
    // the 1.6 s below bring the total to about 2.1 s, just past the start of Dance3.
    game.theatre().PlayAnimation("Dance2");
    game.frames(1);
    ASSERT_EQ(game.animator().currentState(), "Dance2");
    game.advance(1.6f);
    ASSERT_EQ(game.animator().currentState(), "Dance3") << "the later start cuts the dance before it";
    game.waitForIdle();
    EXPECT_TRUE(std::all_of(game.theatre().Buttons.begin(), game.theatre().Buttons.end(),
                            [](auto& b) { return b->interactable; }));
}

TEST(Theatre, HomeShowsTheMenuAfterThreeSecondsAndLeavesTheStoredCounter)
{
    InTheatre game;
    game.theatre().GoHome();
    EXPECT_EQ(GameManager::instance->Level, 1);
    EXPECT_EQ(GameManager::instance->LevelSequence, 0);
    // Looks at 2.9 s and then at 3.1 s, so the change of scene must fall between the two.
    game.advance(2.9f);
    EXPECT_EQ(game.activeScene(), 10);
    game.advance(0.2f);
    EXPECT_EQ(game.activeScene(), 1);
    EXPECT_EQ(GameManager::instance->LevelSequence, 0);
    EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), 7);
}
