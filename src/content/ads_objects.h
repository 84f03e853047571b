#pragma once

#include "content/config.h"
#include "engine/core/engine.h"

namespace content {

// The run's ad objects, as the first scene holds them: one object "Ads" carrying the ad configuration
// (AdsDefination, its identifiers and links from the configuration), the façade (AdmobCalling) and the
// connectivity checker (InternetConnectivity, its timeOut from "connectivityTimeOut"), the rewarded-video
// router and the mediation start-up, and a child "SecondSdkEvents" that starts the second ad SDK and
// receives its events. The configuration
// makes the object persistent when it is created, so all three live for the whole run.
// Build it once, in the first scene's builder (inside its build scope).
eng::GameObject& buildAdObjects(eng::Engine& engine, const Config& config);

} // namespace content
