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
eng::GameObject& buildMainCamera(eng::Engine& engine);
eng::GameObject& buildBackground(eng::Engine& engine, int sceneIndex);
// The loading overlay (art and a turning ring) on its own canvas above the scene's UI; it takes
// every tap while shown.
eng::GameObject& buildLoadingOverlay(eng::Engine& engine);
// The loading picture a tap leaving a scene shows at once, on the persistent game manager.
void buildLeaveCover(eng::Engine& engine, eng::GameObject& persistent);

} // namespace content
