/*
 * Sets up the splash screen together with the persistent GameManager object and everything it
 * commands when a level is completed. buildSplashScene creates the ads objects, camera and
 * background first, then the manager with its character, banner and particles, and last the
 * splash's canvas with a frame and two lines of text. The two helpers return the component that
 * the manager stores, which is its handle on the rest of that piece. The celebration's particle
 * settings are written out here in full.
 */
#include "content/ads_objects.h"
#include "content/character_rig.h"
#include "content/scenes/scene_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/character/item_sets.h"
#include "content/ui_builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

namespace {

// The level-completed banner: hidden until a celebration, then shown over every scene with a pop.
eng::Animator& buildBanner(eng::Engine& engine, eng::GameObject& parent)
{
    auto& banner = engine.create("LevelCompleted", &parent);
    // Drawing order 400 for the banner's canvas; the celebration's particles use 600 to come out
    // above it, so keep the two numbers in that order.
    banner.add<eng::Canvas>().sortingOrder = 400;
    eng::rectOf(banner);
    auto& ribbon = ui::image(engine, banner, "Ribbon", "shell/banner", {0.5f, 0.5f}, {0.0f, 420.0f}, {980.0f, 380.0f});
    // Shown over live scenes, the ribbon must let touches through to what lies under it.
    ribbon.raycastTarget = false;
    auto& words = ui::text(engine, ribbon.gameObject(), "Text", "Level Complete!", {0.5f, 0.5f}, {0.0f, 10.0f},
                           {680.0f, 110.0f}, 72.0f, eng::TextAlign::MiddleCenter, ui::white);
    words.bold = true;
    auto& animator = banner.add<eng::Animator>();
    // The target "Ribbon" is the child's object name, so renaming the child would leave the clip
    // without its target. The ribbon starts at a fifth of its size, passes full size by 12
    // percent, then settles.
    animator.addState(eng::ClipBuilder("Show", 0.6f)
                          .scale("Ribbon", {{0.0f, {0.2f, 0.2f, 1.0f}},
                                            {0.35f, {1.12f, 1.12f, 1.0f}},
                                            {0.6f, {1.0f, 1.0f, 1.0f}}})
                          .build(),
                      true);
    // Left inactive until a celebration; the object must be activated before the returned animator
    // can show anything.
    banner.setActive(false);
    return animator;
}

// Confetti from both sides and sparkles over the middle.
eng::ParticleSystem& buildCelebration(eng::Engine& engine, eng::GameObject& parent)
{
    auto& root = engine.create("LevelComplete", &parent);
    root.setLocalPosition({0.0f, 2.0f, -1.0f});
    auto& sparkles = root.add<eng::ParticleSystem>();
    sparkles.duration = 1.5f;
    sparkles.startLifetime = 1.2f;
    // A steady stream, not a burst: 30 a second over 1.5 seconds gives about 45 sparkles in one
    // run, the last of them gone by 1.5 + 1.2 = 2.7 seconds.
    sparkles.rateOverTime = 30.0f;
    sparkles.startSpeed = 2.0f;
    sparkles.startSize = 0.35f;
    sparkles.coneAngle = 180.0f;
    sparkles.radius = 2.0f;
    sparkles.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    sparkles.sprite = eng::spriteAsset("ui/sparkle");
    sparkles.sortingOrder = 600;
    // One colour for each pass of the loop below, pink on the left and blue on the right; a third
    // side would need a third entry.
    const eng::Color colors[] = {{1.0f, 0.55f, 0.75f, 1.0f}, {0.55f, 0.8f, 1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        auto& side = engine.create(i == 0 ? "ConfettiLeft" : "ConfettiRight", &root);
        // Offsets add to the root's height of 2, so the confetti starts at 2 - 1 = 1 in the
        // parent's space.
        side.setLocalPosition({i == 0 ? -2.8f : 2.8f, -1.0f, 0.0f});
        side.setLocalEulerDegrees({0.0f, 0.0f, i == 0 ? -30.0f : 30.0f});
        auto& confetti = side.add<eng::ParticleSystem>();
        confetti.duration = 1.0f;
        confetti.startLifetime = 1.8f;
        // With no steady rate, the two bursts make all the confetti: 40 at once and 30 more at
        // 0.4, so 70 a side and 140 in total. Both burst times must fall within the duration of
        // 1.0.
        confetti.rateOverTime = 0.0f;
        confetti.bursts = {{0.0f, 40}, {0.4f, 30}};
        confetti.startSpeed = 7.0f;
        confetti.startSize = 0.3f;
        confetti.coneAngle = 25.0f;
        confetti.gravity = 6.0f;
        confetti.startColor = colors[i];
        confetti.sprite = eng::spriteAsset("ui/particle/confetti");
        confetti.sortingOrder = 600;
    }
    return sparkles;
}

} // namespace

void buildSplashScene(eng::Engine& engine, const Config& config)
{
    buildAdObjects(engine, config);
    buildMainCamera(engine);
    buildBackground(engine, 0);

    // The game manager's root persists; the character is its first child.
    auto& root = engine.create("GameManager");
    auto& manager = root.add<game::GameManager>();
    // Comes before the banner and the celebration because they add children to the same root, and
    // the character has to be the first.
    CharacterRig rig = buildCharacter(engine, root);
    manager.Controller = rig.controller;
    manager.Hairs = rig.hairRig;
    manager.AnimationSetController = rig.hairController;
    manager.LevelCompleted = &buildBanner(engine, root);
    manager.LevelCOmplete = &buildCelebration(engine, root);
    // The audio source sits on the root, so it persists with the manager that plays through it.
    manager.Source = &root.add<eng::AudioSource>();
    manager.LevelCOmpleteAudios = {eng::synth::cheer(), eng::synth::sparkle(), eng::synth::chime()};

    // Neither the splash object nor its canvas is parented to the manager's root, so they do not
    // share its persistence.
    auto& splash = engine.create("Splash");
    splash.add<game::Splash>();
    auto& canvas = ui::canvas(engine, "SplashCanvas");
    ui::image(engine, canvas, "Frame", "shell/splash_bg", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // The title's box runs from 320 to 540 above the centre and the subtitle's from 80 to 180,
    // which leaves 140 units between them.
    auto& title = ui::text(engine, canvas, "Title", config.text("appTitle"), {0.5f, 0.5f}, {0.0f, 430.0f},
                           {780.0f, 220.0f}, 170.0f, eng::TextAlign::MiddleCenter, ui::ink);
    title.bold = true;
    ui::text(engine, canvas, "Subtitle", "Beauty Salon & Dress Up", {0.5f, 0.5f}, {0.0f, 130.0f}, {900.0f, 100.0f},
             64.0f, eng::TextAlign::MiddleCenter, ui::softInk);
}

} // namespace content
