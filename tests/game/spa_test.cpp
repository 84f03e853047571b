/*
 * Builds a small scene by hand around the spa controller and checks its course: the order of the
 * steps, the progress made by washing, drying and creaming, and the way back to the map. SpaScene
 * registers build as scene 3 and loads it, which opens the first step. Tests then move on with
 * EnableButton, or feed in particle hits and pointer input until the slider is full and the
 * controller moves on by itself. The shared state is sequenceId, which is one ahead of the open
 * step: it is 1 while step 0 is open and stays at 6 once the sequence is over.
 */
#include "engine/input/input.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/outline.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/scenes/drag.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/spa.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::GameManager;
using game::spa;

namespace {

// A spa scene with everything the controller touches: six buttons in a column (button i at
// y = 3 - i), the hand at x = -3, the two cream layers with one "Soap" area each, the face water
// with its drops, a towel, a washing tool whose spray reports hits, and the progress slider.
struct SpaScene : GameFixture {
    spa* controller = nullptr;
    eng::GameObject* soapArea = nullptr;
    eng::GameObject* bleechArea = nullptr;
    eng::GameObject* towel = nullptr;
    eng::GameObject* shower = nullptr;
    game::particleCollision* drops = nullptr;
    game::particleCollision* spray = nullptr;
    eng::GameObject* girl = nullptr;

    SpaScene()
    {
        start();
        // The builder runs only when scene 3 is loaded, and it is what fills the pointers above.
        // Until the load below they are null.
        engine().scenes().add(3, "Spa", [this](eng::Engine& e) { build(e); });
        GameManager::instance->Level = 3;
        engine().scenes().load(3);
        frames(2);
    }

    eng::GameObject& area(eng::Engine& e, eng::GameObject& layer, const std::string& name, float alpha)
    {
        auto& object = e.create(name, &layer);
        object.setTag("Soap");
        object.add<eng::SpriteRenderer>().color = {1.0f, 1.0f, 1.0f, alpha};
        object.add<eng::BoxCollider2D>().isTrigger = true;
        // Becomes child 0 of the area. The cream test expects this child to be switched off once
        // the area is fully painted.
        e.create("Marker", &object);
        return object;
    }

    void build(eng::Engine& e)
    {
        auto& camera = e.create("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0.0f, 0.0f, -10.0f});
        camera.add<eng::Camera>();
        auto& host = e.create("Spa");
        // The host stays inactive until the last line of build, so the controller comes alive only
        // when its references, buttons and clips are in place. A reference filled after that line
        // could be missed by its start-up.
        host.setActive(false);
        controller = &host.add<spa>();
        girl = &e.create("Girl");
        girl->add<game::CharacterController>();
        controller->Girl = girl;
        controller->Soap = &e.create("Soap");
        controller->Soap->setActive(false);
        soapArea = &area(e, *controller->Soap, "Face", 0.0f);
        controller->Bleech = &e.create("Bleech");
        controller->Bleech->setActive(false);
        bleechArea = &area(e, *controller->Bleech, "Face", 0.0f);
        controller->FaceWater = &e.create("FaceWater");
        controller->FaceWater->setActive(false);
        auto& dropsObject = e.create("Drops", controller->FaceWater.get());
        // Deliberately neither white nor opaque, so the step test can tell that the controller has
        // turned the drops white.
        dropsObject.add<eng::ParticleSystem>().startColor = {0.2f, 0.2f, 0.2f, 0.5f};
        drops = &dropsObject.add<game::particleCollision>();
        for (int i = 0; i < 6; ++i) {
            auto& button = e.create("Button" + std::to_string(i));
            button.setLocalPosition({2.0f, 3.0f - static_cast<float>(i), 0.0f});
            auto& b = button.add<eng::Button>();
            // Starts locked, so a button found usable in a test was opened by the controller.
            b.interactable = false;
            button.add<eng::Outline>();
            button.add<eng::PulseTween>();
            controller->buttons.emplace_back(&b);
        }
        auto& back = e.create("BackButton");
        controller->BackButton = &back.add<eng::Button>();
        // Hidden at the start; the end of the sequence is expected to show it.
        back.setActive(false);
        auto& sliderObject = e.create("Slider");
        controller->slider = &sliderObject.add<eng::Slider>();
        controller->Hand = &e.create("Hand");
        controller->Hand->setLocalPosition({-3.0f, 0.0f, 0.0f});
        controller->handIndicator = &e.create("HandIndicator");
        controller->FireWorks = &e.create("FireWorks");
        controller->FireWorks->setActive(false);
        controller->SpaParticle = &e.create("SpaParticle");
        for (int i = 0; i < 2; ++i) {
            // Two effects, because the completion effect is checked as a group: the tests start
            // and stop them all together.
            e.create("Effect" + std::to_string(i), controller->SpaParticle.get()).add<eng::ParticleSystem>();
        }
        controller->PlayEffect = &host.add<eng::AudioSource>();
        controller->Particleclip = {silentClip(0.5f)};
        controller->TowelClip = silentClip(1.0f);

        towel = &e.create("Towel");
        towel->setTag("towel");
        towel->add<game::Drag>();
        shower = &e.create("Shower");
        auto& sprayObject = e.create("Spray", shower);
        sprayObject.add<eng::ParticleSystem>();
        spray = &sprayObject.add<game::particleCollision>();
        host.setActive(true);
    }

    // Hands the emitter a hit directly, so a test decides exactly how many hits arrive and needs
    // no simulated particles. The call goes through the base type and reaches the emitter's own
    // handler by virtual dispatch.
    static void report(game::particleCollision& emitter, eng::GameObject& target)
    {
        static_cast<eng::Component&>(emitter).onParticleCollision(target);
    }
    float alpha(eng::GameObject& object) { return object.get<eng::SpriteRenderer>()->color.a; }
    float sliderValue() { return controller->slider->value(); }
    eng::Button& button(int i) { return *controller->buttons[static_cast<std::size_t>(i)]; }
};

} // namespace

TEST(Spa, OpensTheSixStepsInOrderWithTheHandBesideEachButton)
{
    SpaScene scene;
    spa& s = *scene.controller;
    EXPECT_FALSE(scene.button(0).gameObject().get<eng::PulseTween>()->enabled())
        << "the opening sequence switches the buttons' tweens off";
    struct Step {
        int button;
        bool soap, bleech, water;
    };
    // One row per step: the button that opens, then which of the two creams and the water is
    // visible. Button 2 comes up twice, at step 1 over the first cream and at step 5 over the
    // water, so a button number alone does not identify a step.
    const Step steps[] = {{0, true, false, false}, {2, true, false, false}, {5, false, false, true},
                          {1, false, true, false}, {3, false, true, false}, {2, false, false, true}};
    for (int step = 0; step < 6; ++step) {
        // Loading the scene has already opened step 0, so EnableButton is called only from step 1
        // on. Calling it here as well would shift every row by one.
        if (step > 0) {
            s.EnableButton();
        }
        const Step& expected = steps[step];
        EXPECT_EQ(s.sequenceId, step + 1);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(scene.button(i).interactable, i == expected.button)
                << "step " << step << " button " << i;
        }
        EXPECT_TRUE(scene.button(expected.button).gameObject().get<eng::PulseTween>()->paused);
        glm::vec3 hand = s.Hand->position();
        EXPECT_FLOAT_EQ(hand.x, -3.0f) << "the hand keeps its x";
        // The hand sits 0.25 below its button. At step 3 the button is number 1 at y = 3 - 1 = 2,
        // so the hand is at 1.75.
        EXPECT_FLOAT_EQ(hand.y, 3.0f - static_cast<float>(expected.button) - 0.25f);
        EXPECT_EQ(s.Soap->activeSelf(), expected.soap) << "step " << step;
        EXPECT_EQ(s.Bleech->activeSelf(), expected.bleech) << "step " << step;
        EXPECT_EQ(s.FaceWater->activeSelf(), expected.water) << "step " << step;
        if (step > 0) {
            eng::Button& previous = scene.button(steps[step - 1].button);
            if (steps[step - 1].button != expected.button) {
                EXPECT_FALSE(previous.gameObject().get<eng::Outline>()->enabled());
            }
        }
    }
    EXPECT_EQ(s.FaceWater->child(0).get<eng::ParticleSystem>()->startColor, eng::Color::white());

    // One call past the last step ends the sequence: sequenceId stays at 6, no new button opens,
    // and the back button replaces the hand and the slider.
    s.EnableButton();
    EXPECT_EQ(s.sequenceId, 6);
    EXPECT_TRUE(s.BackButton->gameObject().activeSelf());
    EXPECT_FALSE(s.handIndicator->activeSelf());
    EXPECT_FALSE(s.slider->gameObject().activeSelf());
    EXPECT_FALSE(s.FaceWater->activeSelf());
    EXPECT_FALSE(scene.button(2).interactable);
}

TEST(Spa, ClosingSequenceUnlocksTheSecondSceneOnlyFromZero)
{
    struct Case {
        int counter;
        float time;
        float celebration; // seconds before the map loads
        int stored;
    };
    // A counter of 0 is raised to 1, while 1 and 3 are stored unchanged. A time of 5.0 brings 4.5
    // s of celebration; with 2.0 or 0.0 the map is expected within 0.2 s and no fireworks are
    // looked for.
    for (auto [counter, time, celebration, stored] :
         {Case{0, 5.0f, 4.5f, 1}, Case{3, 5.0f, 4.5f, 3}, Case{0, 2.0f, 0.0f, 1}, Case{1, 0.0f, 0.0f, 1}}) {
        SpaScene scene;
        scene.settings().setInt("LevelUnlocks", counter);
        GameManager::instance->LevelSequence = counter;
        scene.controller->GoBack(time);
        if (celebration > 0.0f) {
            scene.advance(0.55f);
            EXPECT_TRUE(scene.controller->FireWorks->activeSelf());
            EXPECT_TRUE(GameManager::instance->LevelCompleted->gameObject().activeSelf());
            // Together with the 0.55 s above this comes to celebration - 0.1, or 4.4 s of 4.5. The
            // 0.2 s after the block then step over the end, to 4.6 s.
            scene.advance(celebration - 0.65f);
            EXPECT_EQ(scene.activeScene(), 3) << "still celebrating";
        }
        scene.advance(0.2f);
        EXPECT_EQ(scene.activeScene(), 2) << "counter " << counter << " time " << time;
        EXPECT_EQ(GameManager::instance->Level, 2);
        EXPECT_EQ(scene.settings().getInt("LevelUnlocks", -1), stored);
        EXPECT_FALSE(GameManager::instance->LevelCompleted->gameObject().activeSelf());
    }
}

TEST(Spa, WashingFadesTheAreaOffAndEndsTheEmitter)
{
    SpaScene scene;
    scene.controller->EnableButton(); // step 1: the first cream is on the face
    // Sets the cream as fully painted on, with a grey tint so that the change to white can be
    // seen.
    scene.soapArea->get<eng::SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 1.0f};
    int reports = 0;
    // The washing tool switches itself off when the area is clean, which ends the loop. The limit
    // of 200 keeps a tool that never finishes from hanging the test.
    while (scene.shower->activeSelf() && reports < 200) {
        SpaScene::report(*scene.spray, *scene.soapArea);
        ++reports;
        if (reports == 50) {
            // Each hit takes 0.01 off the alpha and adds the same to the slider, so 50 hits leave
            // both at 0.5.
            EXPECT_NEAR(scene.alpha(*scene.soapArea), 0.5f, 1e-4f);
            EXPECT_NEAR(scene.sliderValue(), 0.5f, 1e-4f);
            EXPECT_EQ(scene.soapArea->get<eng::SpriteRenderer>()->color.r, 1.0f) << "the tint turns white";
        }
    }
    // A hundred steps of 0.01 do not add up exactly in float, so the last one needed may be hit 99
    // or hit 100.
    EXPECT_GE(reports, 99);
    EXPECT_LE(reports, 100);
    EXPECT_EQ(scene.engine().log().count("Soaping"), reports);
    EXPECT_TRUE(scene.logged("Disabled"));
    // Loading the scene gave 1, EnableButton gave 2, and the finished wash adds one more. The hits
    // must not move the sequence on a second time.
    EXPECT_EQ(scene.controller->sequenceId, 3) << "exactly one step on";
    EXPECT_EQ(scene.sliderValue(), 0.0f);
}

TEST(Spa, TheTowelDriesOnTheTwentyFifthReportAndOnlyWhileDragged)
{
    SpaScene scene;
    // Jumps over the first two steps: the next EnableButton opens step 2 and leaves sequenceId at
    // 3.
    scene.controller->sequenceId = 2;
    scene.controller->EnableButton(); // step 2: water on the face
    // The roles are the other way round from washing: the drops on the face are the emitter and
    // the tool is the object they hit.
    SpaScene::report(*scene.drops, *scene.towel);
    EXPECT_EQ(scene.sliderValue(), 0.0f) << "a towel lying still dries nothing";

    scene.towel->get<game::Drag>()->Draging = true;
    for (int i = 0; i < 24; ++i) {
        SpaScene::report(*scene.drops, *scene.towel);
    }
    // Each hit is worth 0.04, so 24 hits give 0.96 and the next one reaches 1. That one puts the
    // towel away, hides and empties the slider and moves sequenceId from 3 to 4.
    EXPECT_NEAR(scene.sliderValue(), 0.96f, 1e-4f);
    EXPECT_TRUE(scene.towel->activeSelf());
    EXPECT_TRUE(scene.controller->PlayEffect->isPlaying()) << "the towel sound";
    SpaScene::report(*scene.drops, *scene.towel);
    EXPECT_FALSE(scene.towel->activeSelf());
    EXPECT_FALSE(scene.controller->slider->gameObject().activeSelf());
    EXPECT_EQ(scene.sliderValue(), 0.0f);
    EXPECT_EQ(scene.controller->sequenceId, 4);
}

TEST(Spa, CreamPaintsOnOnlyWhileTheToolIsDragged)
{
    SpaScene scene;
    auto& jar = scene.engine().create("Jar");
    jar.setLocalPosition({0.0f, 0.0f, 0.0f}); // at rest on the face
    jar.add<eng::TouchArea>();
    jar.add<eng::BoxCollider2D>().isTrigger = true;
    jar.add<game::Drag>();
    auto& input = eng::Input::of(scene.engine());
    // The screen point over the world origin, where the jar and the cream area both lie, so
    // pressing here picks up the jar.
    glm::vec2 face{540.0f, 960.0f};

    scene.advance(1.0f);
    EXPECT_EQ(scene.alpha(*scene.soapArea), 0.0f) << "a tool at rest paints nothing";

    input.pointerDown(face);
    scene.frames(1);
    for (int i = 0; i < 45; ++i) {
        // The offset alternates between 0 and 10 pixels, so the pointer moves on each frame while
        // the jar stays over the area.
        input.pointerMove(face + glm::vec2{static_cast<float>(i % 2) * 10.0f, 0.0f});
        scene.frames(1);
    }
    float painted = scene.alpha(*scene.soapArea);
    // The bounds are wide because only partial paint matters here: clearly begun, and far enough
    // from finished that the resting check and the second drag still have something to show.
    EXPECT_GT(painted, 0.15f);
    EXPECT_LT(painted, 0.6f);
    // The slider follows the area's alpha, so the two may differ only slightly.
    EXPECT_NEAR(scene.sliderValue(), painted, 0.05f);
    input.pointerUp(face);
    scene.advance(1.0f);
    EXPECT_NEAR(scene.alpha(*scene.soapArea), painted, 0.02f) << "resting on the area after release";

    input.pointerDown(face);
    scene.frames(1);
    // Ends when the finished jar is switched off; 600 frames is the limit if that never happens.
    for (int i = 0; i < 600 && jar.activeSelf(); ++i) {
        input.pointerMove(face + glm::vec2{static_cast<float>(i % 2) * 10.0f, 0.0f});
        scene.frames(1);
    }
    input.pointerUp(face);
    scene.frames(1);
    EXPECT_FALSE(jar.activeSelf()) << "the finished tool is put away";
    EXPECT_FALSE(scene.soapArea->child(0).activeSelf());
    EXPECT_GT(scene.alpha(*scene.soapArea), 0.99f);
    EXPECT_EQ(scene.controller->sequenceId, 2);
    EXPECT_FALSE(scene.controller->slider->gameObject().activeSelf());
}

TEST(Spa, ACompletionEffectAlreadyPlayingIsNotRestartedAndMakesNoSound)
{
    SpaScene scene;
    for (auto& effect : scene.controller->SpaParticle->children()) {
        // Starts the effects by hand, so the call below finds them busy. The sound then tells
        // whether it went ahead, as PlayEffect plays only when the effects are really started.
        effect->get<eng::ParticleSystem>()->Play();
    }
    scene.controller->PlaySpaParticle();
    EXPECT_FALSE(scene.controller->PlayEffect->isPlaying());
    for (auto& effect : scene.controller->SpaParticle->children()) {
        effect->get<eng::ParticleSystem>()->Stop();
    }
    scene.controller->PlaySpaParticle();
    EXPECT_TRUE(scene.controller->PlayEffect->isPlaying());
}

TEST(Spa, NothingReachesTheSpaOrItsGirlAfterTheSceneIsGone)
{
    SpaScene scene;
    // Makes the scene's own girl the current character. She goes away with the scene, so the
    // manager has to fall back to the character under its own object, its child 0, and not keep a
    // reference to her.
    GameManager::instance->Controller = scene.girl->get<game::CharacterController>();
    EXPECT_EQ(spa::instance(scene.engine()), scene.controller);
    // A time of 0 skips the celebration, so the map is active after a single frame.
    scene.controller->GoBack(0.0f);
    scene.frames(1);
    ASSERT_EQ(scene.activeScene(), 2);
    EXPECT_EQ(spa::instance(scene.engine()), nullptr);
    // Asserted first because the next check goes through the reference.
    ASSERT_TRUE(GameManager::instance->Controller);
    EXPECT_EQ(&GameManager::instance->Controller->gameObject(),
              &GameManager::instance->gameObject().child(0));

    // A tool report arriving now finds no spa and changes nothing.
    auto& leftover = scene.engine().create("Drops");
    auto& emitter = leftover.add<game::particleCollision>();
    auto& wet = scene.engine().create("Towel");
    wet.setTag("towel");
    // Being dragged is what makes a towel hit count, so the hit gets past that condition and has
    // to cope with there being no spa.
    wet.add<game::Drag>().Draging = true;
    SpaScene::report(emitter, wet);
    EXPECT_TRUE(wet.activeSelf());
}
