#pragma once

#include "engine/core/engine.h"

namespace content {

// Where interstitials are asked for and what the level map and menu lock behind a video. Each scene
// builder calls its one function.

// The menu's placement never shows an ad: it is the first AdCaller of a run and only spends the
// class's first-time flag, so the next AdCaller (a salon scene) may show one.
void addMainMenuAds(eng::Engine& engine);
// The map asks with its own class (the first visit of a run shows nothing), holds the rewarded-video
// panels and a "VIP Dress Room" shortcut to the boutique that opens after a watched video.
void addLevelMapAds(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& levelSelection);
// A salon scene's placement: an interstitial when the scene opens, or, with `appearsWith`, when that
// object is first shown (a finale).
void addSalonAds(eng::Engine& engine, eng::GameObject* appearsWith = nullptr);

} // namespace content
