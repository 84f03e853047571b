/*
 * Tests the girl's blinking, effects, reactions and shared instance inside the running game.
 * InSalon starts the game, loads a scene by number and hands out the controller that GameManager
 * holds. The blink tests sample her eyelids once a frame, while the others call her methods
 * directly and look at the objects or lists that result.
 */
#include "engine/particles/particle_system.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::CharacterController;
using game::GameManager;

namespace {

// The scene is loaded through the engine and not through GameManager::LoadScene, so Level is set
// here by hand, before the load.
struct InSalon : GameFixture {
    explicit InSalon(int scene)
    {
        start();
        GameManager::instance->Level = scene;
        engine().scenes().load(scene);
        frames(1);
    }
    CharacterController& girl() { return GameManager::instance->Controller.require(); }
    eng::GameObject& eyelids() { return girl().GirlEyes.require(); }
};

// Has no behaviour; it is there to own reactions, so that destroying its object can end them.
class Reactor : public eng::Component {};

} // namespace

TEST(Character, BlinksBrieflyAndNeverTwiceWithinThreeSecondsEvenWhenHerComponentIsToggled)
{
    // Toggling only the component leaves the blink running: enabling it again must not add a second run.
    for (bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "component toggled every 2.5 s" : "left alone");
        InSalon game(6);
        // A negative closedSince means that the eyes are open. The start value of lastBlink lies
        // far enough back for the first blink to pass the 3 s check.
        double closedSince = -1.0;
        double lastBlink = -100.0;
        int blinks = 0;
        for (int frame = 1; frame <= 60 * 60; ++frame) {
            // 150 frames are 2.5 s, less than the shortest gap of 3 s, so a second blink run
            // started by the toggle would soon show up as two blinks too close together.
            if (toggle && frame % 150 == 0) {
                game.girl().setEnabled(false);
                game.girl().setEnabled(true);
            }
            game.frames(1);
            double now = game.engine().time();
            bool closed = game.eyelids().activeSelf();
            if (closed && closedSince < 0) {
                closedSince = now;
                EXPECT_GE(now - lastBlink, 3.0 - 1e-6) << "two blinks within 3 s";
                lastBlink = now;
                ++blinks;
            } else if (!closed && closedSince >= 0) {
                // The eyes are looked at once a frame, so a blink of 0.3 s can seem up to 1/60 s
                // longer.
                EXPECT_LE(now - closedSince, 0.3 + 1.0 / 60 + 1e-6) << "eyes shut for too long";
                closedSince = -1.0;
            }
        }
        // Gaps of 3 to 5 s give 20 to 12 blinks a minute; one fewer is allowed for a blink that
        // falls just past the end.
        EXPECT_GE(blinks, 11);
        EXPECT_LE(blinks, 20) << "a minute holds 12 to 20 blinks";
    }
}

TEST(Character, HidingHerMidBlinkOpensHerEyesAndTheBlinkResumesWhenShown)
{
    InSalon game(6);
    while (!game.eyelids().activeSelf()) {
        game.frames(1);
    }
    game.girl().gameObject().setActive(false);
    // No frame has run since she was hidden, so hiding her must open the eyes itself. Otherwise
    // she would come back with them shut.
    EXPECT_FALSE(game.eyelids().activeSelf());
    game.advance(10.0f);
    game.girl().gameObject().setActive(true);
    bool blinked = false;
    // Six seconds is more than the longest gap of 5 s, so a working blink must show within the
    // loop.
    for (int frame = 0; frame < 60 * 6 && !blinked; ++frame) {
        game.frames(1);
        blinked = game.eyelids().activeSelf();
    }
    EXPECT_TRUE(blinked) << "blinking must start again once she is shown";
}

TEST(Character, ChangeAnimationFiresEffectsOnlyInTheGymAndTheTheatre)
{
    for (auto [scene, expected] : {std::pair{6, 0}, std::pair{9, 2}, std::pair{10, 2}}) {
        InSalon game(scene);
        game.girl().OnChangeAnimation();
        int effects = 0;
        // Counts the root objects because find() would return a single one and could not tell one
        // effect from two.
        for (auto* root : game.engine().roots()) {
            effects += root->name() == "FireParticle" ? 1 : 0;
        }
        EXPECT_EQ(effects, expected) << "scene " << scene;
    }
    InSalon game(9);
    game.girl().FireParticles.clear();
    game.girl().FireParticle();
    EXPECT_EQ(game.engine().find("FireParticle"), nullptr);
}

TEST(Character, AnimationCompleteRunsRegisteredReactionsUntilTheirOwnerGoes)
{
    InSalon game(9);
    std::vector<std::string> order;
    auto& owner = game.engine().create("GymScene").add<Reactor>();
    game.girl().addAnimationCompleteReaction(owner, [&] { order.push_back("first"); });
    game.girl().addAnimationCompleteReaction(owner, [&] { order.push_back("second"); });
    game.girl().OnAnimationComplete(0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    game.engine().destroy(owner.gameObject());
    game.frames(1);
    game.girl().OnAnimationComplete(0);
    // If the reactions had outlived their owner, the second completion would have made this 4.
    EXPECT_EQ(order.size(), 2u);
}

TEST(Character, BurstParticlesPlaysEveryChildAndIgnoresAnUnsetHook)
{
    InSalon game(6);
    game.girl().burstParticles();
    for (auto& child : game.girl().BurstParticles->children()) {
        EXPECT_TRUE(child->get<eng::ParticleSystem>()->isPlaying()) << child->name();
    }
    game.girl().BurstParticles.reset();
    // There is nothing to compare here: the call just has to return when the hook is empty.
    game.girl().burstParticles();
}

TEST(Character, InstanceFallsBackToThePersistentGirlWhenASceneGirlIsDestroyed)
{
    InSalon game(6); // a salon scene without a girl of its own
    eng::Handle<CharacterController> persistent = GameManager::instance->Controller;
    EXPECT_EQ(CharacterController::Instance, persistent);
    // A new controller takes over Instance at once, while the persistent one stays alive behind
    // it.
    auto& sceneGirl = game.engine().create("SpaGirl").add<CharacterController>();
    EXPECT_EQ(CharacterController::Instance.get(), &sceneGirl);
    GameManager::instance->LoadScene(1, 0.1f);
    // Runs past the 0.1 s given to LoadScene, so the change of scene has destroyed the girl made
    // here.
    game.advance(0.2f);
    EXPECT_EQ(CharacterController::Instance, persistent);
}
