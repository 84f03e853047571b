/*
 * Assembles the splash scene and, under the GameManager object, the pieces that outlast it: the
 * character, the level-completed banner, the celebration particles and the audio source.
 * buildSplashScene is the entry point; each helper builds one piece and either hands back the
 * component the manager keeps a pointer to or, for the sign and the progress bar, returns nothing.
 * The motion comes from animator clips that address a child object by its name, so an object's
 * name and its clip's target have to change together. The splash's own canvas is created outside
 * the manager's root.
 */
#include "content/ads_objects.h"
#include "content/burst_looks.h"
#include "content/character_rig.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/character/item_sets.h"

namespace content {

namespace {

// The level-completed banner: hidden until a celebration, then shown over every scene with a pop.
eng::Animator& buildBanner(eng::Engine& engine, eng::GameObject& parent)
{
    auto& banner = engine.create("LevelCompleted", &parent);
    // The banner has its own canvas instead of borrowing a scene's, because it hangs under the
    // persistent root and must appear wherever a level ends.
    banner.add<eng::Canvas>().sortingOrder = 400;
    eng::rectOf(banner);
    auto& ribbon =
        ui::image(engine, banner, "Ribbon", "shell/banner", {0.5f, 0.5f}, {0.0f, 420.0f}, {980.0f, 380.0f});
    // The ribbon covers a wide strip of the screen, so it must not catch touches meant for the
    // controls beneath it.
    ribbon.raycastTarget = false;
    auto& words = ui::text(engine, ribbon.gameObject(), "Text", "Level Complete!", {0.5f, 0.5f},
                           {0.0f, 10.0f}, {680.0f, 110.0f}, 72.0f, eng::TextAlign::MiddleCenter, ui::white);
    words.bold = true;
    auto& animator = banner.add<eng::Animator>();
    // The clip finds the ribbon by its name, and the words grow with it because they are its
    // child. The 0.35 key overshoots to 1.12, about 1098 of the ribbon's 980 units, before
    // settling at 1.0 on the clip's last moment.
    animator.addState(
        eng::ClipBuilder("Show", 0.6f)
            .scale("Ribbon",
                   {{0.0f, {0.2f, 0.2f, 1.0f}}, {0.35f, {1.12f, 1.12f, 1.0f}}, {0.6f, {1.0f, 1.0f, 1.0f}}})
            .build(),
        true);
    // Hidden only once it is fully built. The caller gets the animator, so showing the banner
    // means activating the animator's object first.
    banner.setActive(false);
    return animator;
}

// Sparkles above the banner and confetti thrown up from both lower corners, falling back under it: the
// celebration is drawn over the UI, so it keeps off the banner's words.
eng::ParticleSystem& buildCelebration(eng::Engine& engine, eng::GameObject& parent)
{
    auto& root = engine.create("LevelComplete", &parent);
    root.setLocalPosition({0.0f, 4.0f, -1.0f});
    // The sparkles sit on the root itself, while each confetti system needs an object of its own
    // for its separate place and tilt.
    auto& sparkles = addBurst(root, bursts::levelCompleteSparkles);
    for (int i = 0; i < 2; ++i) {
        auto& side = engine.create(i == 0 ? "ConfettiLeft" : "ConfettiRight", &root);
        // Relative to the root, which is itself raised by 4: -7.5 puts the confetti at 4 - 7.5 =
        // -3.5 in the parent's space. Moving the root moves both corners too.
        side.setLocalPosition({i == 0 ? -2.8f : 2.8f, -7.5f, 0.0f});
        // Opposite signs mirror the two sides: a negative turn about z leans an upward direction
        // to the right, so the left thrower tilts inwards and the right one does the same towards
        // the left.
        side.setLocalEulerDegrees({0.0f, 0.0f, i == 0 ? -20.0f : 20.0f});
        addBurst(side, bursts::levelCompleteConfetti);
    }
    // Only the sparkles are returned; the confetti systems are reachable as children of the same
    // object.
    return sparkles;
}

// Private to this file and used for the bar alone; it is not handed to game::Splash, so changing
// it changes how long the bar fills and not when the splash ends.
constexpr float splashTime = 3.0f; // the splash's wait before the menu

// The title plaque bounces in (a drop from small with an overshoot and a settle) with sparkles
// twinkling around it.
void buildSign(eng::Engine& engine, eng::GameObject& canvas, const std::string& title)
{
    // The holder keeps still and carries the animator, while the plaque inside it does the
    // bouncing. The sparkles are children of the holder, not of the plaque, so the bounce does not
    // scale them.
    auto& holder = ui::element(engine, canvas, "SignRoot", {0.5f, 0.5f}, {0.0f, 430.0f}, {1060.0f, 540.0f});
    auto& sign =
        ui::image(engine, holder, "Sign", "shell/splash_sign", {0.5f, 0.5f}, {0.0f, 0.0f}, {1060.0f, 540.0f});
    sign.raycastTarget = false;
    auto& words = ui::text(engine, sign.gameObject(), "Title", title, {0.5f, 0.5f}, {0.0f, 0.0f},
                           {760.0f, 220.0f}, 150.0f, eng::TextAlign::MiddleCenter, ui::ink);
    words.bold = true;
    // The scale swings around 1.0 by less each time: 1.14, 0.93, 1.04, then rest at 0.9, which is
    // also the clip's length. The title follows as the plaque's child.
    holder.add<eng::Animator>().addState(eng::ClipBuilder("BounceIn", 0.9f)
                                             .scale("Sign", {{0.0f, {0.15f, 0.15f, 1.0f}},
                                                             {0.32f, {1.14f, 1.14f, 1.0f}},
                                                             {0.5f, {0.93f, 0.93f, 1.0f}},
                                                             {0.68f, {1.04f, 1.04f, 1.0f}},
                                                             {0.9f, {1.0f, 1.0f, 1.0f}}})
                                             .build(),
                                         true);
    // One sparkle: its offset from the holder's centre, the side of its square, and the length and
    // starting delay of its pulse.
    struct Twinkle {
        glm::vec2 at;
        float size, period, delay;
    };
    // Periods and delays are mixed so that the sparkles do not beat together. The holder reaches
    // 530 sideways and 270 up or down from its centre, so the entries at 290, 300 and -300 are
    // centred just outside the plaque.
    const Twinkle twinkles[] = {
        {{-470.0f, 190.0f}, 70.0f, 0.9f, 0.3f},  {{480.0f, 160.0f}, 56.0f, 1.1f, 0.5f},
        {{-420.0f, -220.0f}, 48.0f, 0.8f, 0.7f}, {{430.0f, -200.0f}, 64.0f, 1.0f, 0.4f},
        {{-170.0f, 290.0f}, 40.0f, 0.7f, 0.9f},  {{210.0f, 300.0f}, 50.0f, 0.9f, 0.6f},
        {{-30.0f, -300.0f}, 44.0f, 1.2f, 1.0f},  {{330.0f, 40.0f}, 36.0f, 0.8f, 1.2f},
    };
    for (const Twinkle& twinkle : twinkles) {
        auto& sparkle = ui::image(engine, holder, "Sparkle", "ui/sparkle", {0.5f, 0.5f}, twinkle.at,
                                  {twinkle.size, twinkle.size});
        sparkle.raycastTarget = false;
        auto& pulse = sparkle.gameObject().add<eng::PulseTween>();
        pulse.scale = {0.25f, 0.25f};
        pulse.duration = twinkle.period;
        pulse.delay = twinkle.delay;
        // A half turn in 3.0 is slower than the longest pulse, 1.2, so the turning and the pulsing
        // do not line up.
        auto& turn = sparkle.gameObject().add<eng::RotateTween>();
        turn.degrees = 180.0f;
        turn.duration = 3.0f;
    }
}

// A thin bar that fills over the splash's wait.
void buildProgressBar(eng::Engine& engine, eng::GameObject& canvas, float seconds)
{
    auto& track = ui::image(engine, canvas, "Progress", "shell/progress_track", {0.5f, 0.0f}, {0.0f, 300.0f},
                            {640.0f, 28.0f});
    track.raycastTarget = false;
    auto& fill = ui::image(engine, track.gameObject(), "Fill", "shell/progress_fill", {0.0f, 0.5f},
                           {0.0f, 0.0f}, {640.0f, 28.0f});
    fill.raycastTarget = false;
    // Scaling works around the pivot, so the left edge has to be the pivot for the bar to grow
    // rightwards; a centred pivot would make it spread both ways.
    eng::rectOf(fill.gameObject()).pivot = {0.0f, 0.5f};
    // Full scale is reached exactly at the given time, when the fill matches the track's 640
    // units. The time should be above zero, or both keys fall on the same moment.
    track.gameObject().add<eng::Animator>().addState(
        eng::ClipBuilder("Fill", seconds)
            .scale("Fill", {{0.0f, {0.0f, 1.0f, 1.0f}}, {seconds, {1.0f, 1.0f, 1.0f}}})
            .build(),
        true);
}

} // namespace

void buildSplashScene(eng::Engine& engine, const Config& config)
{
    buildAdObjects(engine, config);
    buildSceneOpening(engine, 0, SceneInput::None);

    // The game manager's root persists; the character is its first child.
    auto& root = engine.create("GameManager");
    auto& manager = root.add<game::GameManager>();
    // Built before the banner, the celebration and the cover, which are also parented to the root;
    // building any of them earlier would take the first-child place from the character.
    CharacterRig rig = buildCharacter(engine, root);
    manager.Controller = rig.controller;
    manager.Hairs = rig.hairRig;
    manager.AnimationSetController = rig.hairController;
    // The manager keeps plain pointers to objects under its own root, so they live as long as it
    // does.
    manager.LevelCompleted = &buildBanner(engine, root);
    manager.LevelCOmplete = &buildCelebration(engine, root);
    buildLeaveCover(engine, root);
    manager.Source = &root.add<eng::AudioSource>();
    manager.LevelCOmpleteAudios = {eng::synth::cheer(), eng::synth::sparkle(), eng::synth::chime()};

    auto& splash = engine.create("Splash");
    splash.add<game::Splash>();
    auto& canvas = ui::canvas(engine, "SplashCanvas");
    ui::image(engine, canvas, "Frame", "shell/splash_bg", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // The sign spans 160 to 700 above the centre (430 plus or minus 270), and the subtitle's box
    // ends at 150, so the two stay 10 units apart at rest.
    buildSign(engine, canvas, config.text("appTitle"));
    ui::text(engine, canvas, "Subtitle", "Beauty Salon & Dress Up", {0.5f, 0.5f}, {0.0f, 100.0f},
             {900.0f, 100.0f}, 64.0f, eng::TextAlign::MiddleCenter, ui::softInk);
    buildProgressBar(engine, canvas, splashTime);
}

} // namespace content
