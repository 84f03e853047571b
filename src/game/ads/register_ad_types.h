#pragma once

namespace game {

// Registers the ad components (AdsDefination, AdmobCalling, InternetConnectivity) with their names,
// public operations and the fields the harness may read.
void registerAdTypes();

} // namespace game
