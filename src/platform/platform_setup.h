#pragma once

#include "engine/core/engine.h"

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Window: real pings, links handed to the system, ads closed by the player.
// Headless (and scripted): simulated pings, links only recorded, ads close themselves.
enum class RunMode { Window, Headless };

// Sets the platform services up from the configuration (a JSON object): "packageId", "storeHost",
// "pingAddress", "pingPort", "pingTimeoutMs", the "remote" booleans, the HTTP limits ("httpConnectTimeoutMs",
// "httpTimeoutMs", "httpMaxBodyBytes") and the simulated ads' timing ("adLoadSeconds",
// "adInterstitialSeconds", "adRewardedSeconds"). Controls already set by a test or the harness
// (reachability, ping reply, ad fill, remote values) are kept. Call it after the renderer exists: it
// attaches the ad overlay's drawing pass.
void configure(eng::Engine& engine, const nlohmann::json& config, RunMode mode);

} // namespace platform
