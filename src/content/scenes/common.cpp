/*
 * Supplies the parts scenes share: camera, background and tap input at the opening, a loading
 * overlay at the closing, and a separate cover for leaving. Both loading screens use the same
 * picture and differ in canvas order and lifetime.
 */
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/rect_transform.h"
#include "game/app/splash.h"

namespace content {

namespace {

eng::GameObject& buildMainCamera(eng::Engine& engine)
{
    auto& camera = engine.create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0.0f, 0.0f, -10.0f});
    // Orthographic size is half the view height, so 5 shows the 10 world units the background
    // scale relies on. Change them together.
    camera.add<eng::Camera>().orthographicSize = 5.0f;
    return camera;
}

eng::GameObject& buildBackground(eng::Engine& engine, int sceneIndex)
{
    auto& background = engine.create("Background");
    auto& renderer = background.add<eng::SpriteRenderer>();
    renderer.sprite = eng::spriteAsset("bg/" + std::to_string(sceneIndex));
    // Far below zero, so sprites with ordinary orders draw in front of the room.
    renderer.sortingOrder = -100;
    // Room art is drawn 1920 units high; the camera shows 10 world units of height.
    constexpr float screenHeightUnits = 10.0f;
    constexpr float artHeightUnits = 19.2f;
    // 10 / 19.2 is about 0.52, which makes the art's height exactly fill the view.
    float scale = screenHeightUnits / artHeightUnits;
    background.setLocalScale({scale, scale, 1.0f});
    return background;
}

} // namespace

// The returned room is null for noBackground, so check it before use. Without SceneInput::Taps no
// EventSystem is created here.
SceneOpening buildSceneOpening(eng::Engine& engine, int background, SceneInput input)
{
    auto& camera = buildMainCamera(engine);
    eng::GameObject* room = background == noBackground ? nullptr : &buildBackground(engine, background);
    if (input == SceneInput::Taps) {
        engine.create("EventSystem").add<eng::EventSystem>();
    }
    return {camera, room};
}

void buildSceneClosing(eng::Engine& engine)
{
    auto& crossPromotion = engine.create("CrossPromotion");
    auto& overlay = buildLoadingOverlay(engine);
    overlay.add<game::Loading_Deactivate>().CrossPromotion = &crossPromotion;
}

namespace {
// The loading picture: the shell art with a turning ring, filling its parent.
eng::GameObject& loadingPicture(eng::Engine& engine, eng::GameObject& parent)
{
    auto& overlay = ui::fill(engine, parent, "Loading", "shell/loading");
    auto& ring = ui::image(engine, overlay.gameObject(), "Spinner", "shell/spinner", {0.5f, 0.5f},
                           {0.0f, 0.0f}, {340.0f, 340.0f});
    auto& turn = ring.gameObject().add<eng::RotateTween>();
    // One full turn every 1.2 seconds; a whole 360 degrees lets a repeat start without a visible
    // jump.
    turn.degrees = -360.0f;
    turn.duration = 1.2f;
    return overlay.gameObject();
}
} // namespace

eng::GameObject& buildLoadingOverlay(eng::Engine& engine)
{
    auto& canvas = ui::canvas(engine, "LoadingCanvas", 100);
    return loadingPicture(engine, canvas);
}

// The canvas is a child of `persistent`, so the cover lives as long as that object does, not as
// long as one scene.
void buildLeaveCover(eng::Engine& engine, eng::GameObject& persistent)
{
    // Over the scenes' own loading overlays, under the level-complete banner and the open panels.
    auto& canvas = engine.create("LeaveCanvas", &persistent);
    canvas.add<eng::Canvas>().sortingOrder = 150;
    eng::rectOf(canvas);
    auto& picture = loadingPicture(engine, canvas);
    // It fades in over the pressed button in a few frames.
    picture.add<eng::PanelMotion>().fadeInTime = 0.1f;
    // Only the picture is hidden. LeaveCover sits on the canvas, which stays active and can show
    // the picture later.
    picture.setActive(false);
    canvas.add<game::LeaveCover>().Cover = &picture;
}

} // namespace content
