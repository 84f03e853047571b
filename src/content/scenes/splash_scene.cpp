#include "content/ads_objects.h"
#include "content/character_rig.h"
#include "content/scenes/scene_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/character/item_sets.h"
#include "content/sounds.h"
#include "content/ui_builders.h"
#include "engine/ui/text.h"

namespace content {

namespace {

// The level-completed banner: hidden until a celebration, shown over every scene.
eng::Animator& buildBanner(eng::Engine& engine, eng::GameObject& parent)
{
    auto& banner = engine.create("LevelCompleted", &parent);
    banner.setLocalPosition({0.0f, 2.6f, 0.0f});
    auto& art = banner.add<eng::SpriteRenderer>();
    art.sprite = eng::spriteAsset("shell/banner");
    art.sortingOrder = 500;
    auto& animator = banner.add<eng::Animator>();
    eng::AnimationClip show;
    show.name = "Show";
    show.length = 0.6f;
    animator.addState(show, true);
    banner.setActive(false);
    return animator;
}

eng::ParticleSystem& buildCelebration(eng::Engine& engine, eng::GameObject& parent)
{
    auto& root = engine.create("LevelComplete", &parent);
    root.setLocalPosition({0.0f, 3.0f, 0.0f});
    auto& particles = root.add<eng::ParticleSystem>();
    particles.duration = 2.0f;
    particles.startLifetime = 1.5f;
    particles.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    const eng::Color colors[] = {{1.0f, 0.55f, 0.75f, 1.0f}, {0.55f, 0.8f, 1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        auto& side = engine.create(i == 0 ? "ConfettiLeft" : "ConfettiRight", &root);
        side.setLocalPosition({i == 0 ? -2.5f : 2.5f, 0.0f, 0.0f});
        auto& confetti = side.add<eng::ParticleSystem>();
        confetti.duration = 2.0f;
        confetti.startLifetime = 1.5f;
        confetti.startColor = colors[i];
    }
    return particles;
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
    CharacterRig rig = buildCharacter(engine, root);
    manager.Controller = rig.controller;
    manager.Hairs = rig.hairRig;
    manager.AnimationSetController = rig.hairController;
    manager.LevelCompleted = &buildBanner(engine, root);
    manager.LevelCOmplete = &buildCelebration(engine, root);
    manager.Source = &root.add<eng::AudioSource>();
    manager.LevelCOmpleteAudios = {sounds::cheer(), sounds::sparkle(), sounds::chime()};

    auto& splash = engine.create("Splash");
    splash.add<game::Splash>();
    auto& canvas = ui::canvas(engine, "SplashCanvas");
    ui::image(engine, canvas, "Frame", "shell/splash_bg", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto& title = ui::text(engine, canvas, "Title", config.text("appTitle"), {0.5f, 0.5f}, {0.0f, 430.0f},
                           {780.0f, 220.0f}, 170.0f, eng::TextAlign::MiddleCenter, ui::ink);
    title.bold = true;
    ui::text(engine, canvas, "Subtitle", "Beauty Salon & Dress Up", {0.5f, 0.5f}, {0.0f, 130.0f}, {900.0f, 100.0f},
             64.0f, eng::TextAlign::MiddleCenter, ui::softInk);
}

} // namespace content
