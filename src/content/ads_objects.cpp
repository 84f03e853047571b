#include "content/ads_objects.h"

#include "game/ads/admob_calling.h"
#include "game/ads/ads_defination.h"
#include "game/ads/internet_connectivity.h"

namespace content {

eng::GameObject& buildAdObjects(eng::Engine& engine, const Config& config)
{
    eng::GameObject& ads = engine.create("Ads");

    auto& definition = ads.add<game::AdsDefination>();
    definition.admobBanner = config.text("admobBanner");
    definition.admobInterstial = config.text("admobInterstial");
    definition.admobRewarded = config.text("admobRewarded");
    definition.videoAdsId = config.text("videoAdsId");
    definition.ironSourceId = config.text("ironSourceId");
    definition.moreGames = config.text("moreGamesUrl");
    definition.privacypolicy = config.text("privacyPolicyUrl");

    ads.add<game::AdmobCalling>();

    auto& checker = ads.add<game::InternetConnectivity>();
    const auto& values = config.values();
    if (auto limit = values.find("connectivityTimeOut"); limit != values.end() && limit->is_number()) {
        checker.timeOut = limit->get<float>();
    }
    return ads;
}

} // namespace content
