#pragma once

#include "content/config.h"
#include "engine/core/engine.h"

namespace content {

// One builder per scene: makes its objects, sets the components' fields and binds the buttons.
void buildSplashScene(eng::Engine& engine, const Config& config);
void buildMainMenuScene(eng::Engine& engine);
void buildLevelMapScene(eng::Engine& engine);
void buildSpaScene(eng::Engine& engine);
void buildMakeUpScene(eng::Engine& engine);
void buildHairStyleScene(eng::Engine& engine);
void buildBoutiqueScene(eng::Engine& engine);
void buildRestaurantScene(eng::Engine& engine);
void buildPhotoShootScene(eng::Engine& engine);
void buildGymScene(eng::Engine& engine);
void buildTheatreScene(eng::Engine& engine);

// Shared pieces.

// What every scene's build begins with: the main camera, the room's art "bg/<background>" behind
// everything (none with noBackground), and the event system that routes taps to the UI (none for a
// scene without buttons).
inline constexpr int noBackground = -1;
enum class SceneInput { Taps, None };
struct SceneOpening {
    eng::GameObject& camera;
    eng::GameObject* background;
};
SceneOpening buildSceneOpening(eng::Engine& engine, int background, SceneInput input = SceneInput::Taps);

// What a salon or show scene's build ends with: the scene settles behind the loading overlay, which
// lifts itself after a moment and brings up the cross-promotion.
void buildSceneClosing(eng::Engine& engine);

// The loading overlay (art and a turning ring) on its own canvas above the scene's UI; it takes
// every tap while shown.
eng::GameObject& buildLoadingOverlay(eng::Engine& engine);
// The loading picture a tap leaving a scene shows at once, on the persistent game manager.
void buildLeaveCover(eng::Engine& engine, eng::GameObject& persistent);

} // namespace content
