#include "content/ads_objects.h"

#include "game/ads/admob_calling.h"
#include "game/ads/ads_defination.h"
#include "game/ads/app_lovin_intilization.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/ads/internet_connectivity.h"
#include "game/ads/iron_source_initlization.h"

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

    // The rewarded-video router and the start-up of the other two SDKs live as long as the run. The
    // second SDK finds its event receiver by name, so it gets a child with a name of its own.
    ads.add<game::InilizationRewardedVideo>();
    ads.add<game::IronSourceInitlization>();
    engine.create("SecondSdkEvents", &ads).add<game::AppLovinIntilization>().sdkKey =
        config.text("secondSdkKey");
    return ads;
}

} // namespace content
