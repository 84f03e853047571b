#include "content/panels/ad_placements.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/show_effects.h"
#include "content/ui_builders.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "game/scenes/theatre.h"

namespace content {

namespace {

// What each dance button sets off on stage besides the girl's own fire.
struct DanceCue {
    const char* dance;
    const char* effect;
    BurstLook look;
    glm::vec2 at;
    bool fromWings = false; // one jet from each side of the stage instead of one in the middle
};

std::vector<DanceCue> danceCues()
{
    return {
        // Each falls, rises or leaps at both sides of the stage, clear of her face in the middle.
        {"Dance1", "ConfettiRain", bursts::confettiRain, {-2.3f, 5.3f}, true},
        {"Dance2", "StarShower", bursts::starShower, {-2.1f, 2.0f}, true},
        {"Dance3", "HeartCloud", bursts::heartCloud, {-1.7f, -1.5f}, true},
        {"Dance4", "FlameJets", bursts::flameJets, {-2.2f, -3.2f}, true},
    };
}

eng::ParticleSystem& stageEffect(eng::Engine& engine, eng::GameObject& stage, const DanceCue& cue)
{
    auto& object = engine.create(cue.effect, &stage);
    object.setLocalPosition({cue.at, 0.0f});
    const BurstLook& look = cue.look;
    if (cue.fromWings) {
        auto& right = engine.create(std::string(cue.effect) + "Right", &object);
        right.setLocalPosition({-2.0f * cue.at.x, 0.0f, 0.0f});
        addBurst(right, look);
    }
    return addBurst(object, look);
}

// A beam of light from a lamp above the stage, sweeping slowly to and fro. The beam is drawn at its
// slant and moves without turning: a turned blit of a picture this big costs a frame several times over.
void addSpotlight(eng::Engine& engine, eng::GameObject& stage, const char* name, const char* art, float x,
                  float sweep)
{
    auto& beam = engine.create(name, &stage);
    beam.setLocalPosition({x, 4.4f, 0.0f});
    auto& light = beam.add<eng::SpriteRenderer>();
    light.sprite = eng::spriteAsset(art);
    light.sortingOrder = -50;
    auto& swing = beam.add<eng::BobTween>();
    swing.offset = {sweep, 0.0f, 0.0f};
    swing.duration = 3.2f;
}

} // namespace

void buildTheatreScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 10);

    auto& stage = engine.create("Stage");
    // The lamps sweep clear of the home button in the top left corner.
    addSpotlight(engine, stage, "SpotlightLeft", "theatre/beam/left", -1.15f, 0.3f);
    addSpotlight(engine, stage, "SpotlightRight", "theatre/beam/right", 1.15f, -0.3f);

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition({0.0f, -3.35f, 0.0f});
    anchor.setLocalScale({0.66f, 0.66f, 1.0f});

    auto& theatreObject = engine.create("Theatre");
    auto& theatre = theatreObject.add<game::Theatre>();
    theatre.Parent = &anchor;
    auto& fx = theatreObject.add<eng::AudioSource>();
    fx.clip = eng::synth::musicLoop();
    fx.loop = true;
    fx.playOnAwake = true;
    theatre.Fx = &fx;
    theatre.Clips = {eng::synth::cheer(), eng::synth::sparkle(), eng::synth::chime()};

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& home = ui::button(engine, canvas, "HomeButton", "ui/button/home", {0.0f, 1.0f}, {120.0f, -120.0f},
                            {170.0f, 170.0f});
    home.bind(theatreObject, "GoHome");

    // The dance buttons carry no children: a child would mark a button as locked behind a video.
    auto cues = danceCues();
    auto& row = ui::element(engine, canvas, "DanceButtons", {0.5f, 0.0f}, {0.0f, 150.0f}, {1000.0f, 220.0f});
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const DanceCue& cue = cues[i];
        std::string number = std::to_string(i + 1);
        float x = (static_cast<float>(i) - 1.5f) * 240.0f;
        auto& button = ui::button(engine, row, cue.dance, "theatre/button/" + number, {0.5f, 0.5f}, {x, 0.0f},
                                  {210.0f, 210.0f});
        button.bind(theatreObject, "PlayAnimation", {eng::Value(std::string(cue.dance))});
        button.bind(stageEffect(engine, stage, cue).gameObject(), "Play");
        theatre.Buttons.emplace_back(&button);
    }

    // An interstitial as the stage opens.
    addSalonAds(engine);

    buildSceneClosing(engine);
}

} // namespace content
