/*
 * Sets up an engine for the game: registers component types, brings up the engine services, then
 * the platform and promo layers, and finally hands the scene list one builder per build index.
 * Builders receive the engine when they are called, so install itself only passes them on. The
 * name table is shared by install and sceneName, which keeps lookups and registered scenes in
 * step.
 */
#include "content/game_content.h"

#include "content/panels/picture_services.h"
#include "content/panels/promo_panels.h"
#include "content/scenes/scene_builders.h"
#include "content/tap_feedback.h"
#include "engine/anim/animator.h"
#include "engine/anim/motion_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/types.h"
#include "engine/input/input.h"
#include "engine/input/object_touches.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider_picker.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"
#include "game/register_types.h"
#include "platform/device.h"
#include "platform/platform_setup.h"

#include <utility>

namespace content {

namespace {
// The position is the build index, so entry 6, "Dress", goes with buildBoutiqueScene in install.
// The size is fixed by sceneCount: one name too few would leave a null pointer at the end, one too
// many does not compile.
const char* const sceneNames[sceneCount] = {"Splash",     "MainMenu",  "Selection", "Spa",
                                            "MakeUp",     "HairStyle", "Dress",     "Restaurant",
                                            "PhotoShoot", "Gym",       "Theatre"};
} // namespace

const char* sceneName(int index)
{
    // An index such as -1 or 11 gives an empty text instead of a read outside the table.
    return index >= 0 && index < sceneCount ? sceneNames[index] : "";
}

void install(eng::Engine& engine, const Config& config, const std::filesystem::path& dataDir, bool window)
{
    eng::registerMotionTypes();
    game::registerTypes();

    // Subsystems in the order their phases must run: touches on world objects before UI clicks,
    // tweens before animators.
    eng::Input::of(engine);
    eng::ObjectTouches::of(engine);
    eng::ColliderPicker::install(engine);
    eng::UiSystem::of(engine);
    installTapFeedback(engine);
    eng::addMotionSystems(engine);
    eng::AudioSystem::of(engine);
    eng::Renderer::of(engine);
    platform::configure(engine, config.values(),
                        window ? platform::RunMode::Window : platform::RunMode::Headless);
    platform::Device::of(engine).setPersistentDataPath(dataDir);
    installPictureServices(engine, window);
    configurePromo(engine, config);

    // The lambda keeps its own copy of the config, so it does not depend on the caller's object
    // still existing when the scene is built; changes made to that object after install do not
    // reach this builder.
    engine.scenes().add(0, sceneNames[0], [config](eng::Engine& e) { buildSplashScene(e, config); });
    engine.scenes().add(1, sceneNames[1], [](eng::Engine& e) { buildMainMenuScene(e); });
    engine.scenes().add(2, sceneNames[2], [](eng::Engine& e) { buildLevelMapScene(e); });
    // Indices 3 to 10 follow the three scenes added above and complete the eleven of sceneCount; a
    // new scene needs a name, a count and a builder together.
    const std::pair<int, void (*)(eng::Engine&)> salonScenes[] = {
        {3, buildSpaScene},      {4, buildMakeUpScene},     {5, buildHairStyleScene},
        {6, buildBoutiqueScene}, {7, buildRestaurantScene}, {8, buildPhotoShootScene},
        {9, buildGymScene},      {10, buildTheatreScene},
    };
    for (auto [index, build] : salonScenes) {
        engine.scenes().add(index, sceneNames[index], build);
    }
}

} // namespace content
