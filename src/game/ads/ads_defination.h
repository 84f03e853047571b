#pragma once

#include "engine/core/component.h"

#include <string>

namespace game {

// The ad configuration of the run: the ad identifiers and outgoing links set in the scene data,
// published in statics for every scene. On creation it keeps its object across scene loads, keeps the
// screen awake and starts the engine's video-ad service. A second copy replaces the first.
class AdsDefination : public eng::Component {
public:
    static inline eng::Handle<AdsDefination> Instance;

    std::string admobBanner;     // primary SDK banner unit
    std::string admobInterstial; // primary SDK interstitial unit
    std::string admobRewarded;   // primary SDK rewarded-video unit
    std::string videoAdsId;      // game id of the engine's video-ad service
    std::string ironSourceId;    // app key of the mediation SDK
    std::string moreGames;       // the maker's store listing
    std::string privacypolicy;

    static inline std::string more_games;
    // The store's page of the running app: "market://details?id=" and the app's own package id.
    static inline std::string rates_us;
    static inline std::string privacy_policy;

    void describe(nlohmann::json& fields) const override;

protected:
    void onCreate() override;
};

} // namespace game
