#pragma once

#include "engine/core/engine.h"
#include "platform/network.h"

#include <memory>

namespace game {

// What both interstitial triggers share. `startTrigger` is the first-frame rule: the first trigger of
// a class in the run (its flag false) sets the flag and is turned off; a trigger that may show ads
// and finds the network reachable asks the connectivity checker, whose answer goes to `answer`.
// Returns whether a check was asked for.
bool startTrigger(eng::Engine& engine, bool& classFlag, bool& mayShowAds,
                  std::function<void(bool connected, std::shared_ptr<platform::Ping> ping)> answer);

// Shows one interstitial from the first ready source (primary SDK, the engine's video-ad service,
// second SDK, mediation SDK) when the remote switch "isShowAds" is on and the check said connected.
// With none ready, the second and mediation SDKs are asked to load one (the primary SDK's readiness
// query has already asked for a new one). A failure is logged and nothing is shown.
void showInterstitialFromFirstReadySource(eng::Engine& engine, bool connected);

} // namespace game
