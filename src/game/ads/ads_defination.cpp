#include "game/ads/ads_defination.h"

#include "engine/core/engine.h"
#include "platform/ads/video_ad_service.h"
#include "platform/device.h"
#include "platform/url_opener.h"

#include <nlohmann/json.hpp>

namespace game {

void AdsDefination::onCreate()
{
    Instance = this;
    engine().markPersistent(gameObject());
    auto& device = platform::Device::of(engine());
    device.setSleepTimeout(platform::Device::neverSleep);
    platform::VideoAdService::of(engine()).initialize(videoAdsId, false);
    more_games = moreGames;
    // Package ids are letters, digits, '.' and '_', which encoding leaves as they are; anything else
    // in a misconfigured id must not change the link's shape.
    rates_us = "market://details?id=" + platform::percentEncode(device.packageId());
    privacy_policy = privacypolicy;
}

void AdsDefination::describe(nlohmann::json& fields) const
{
    fields["more_games"] = more_games;
    fields["rates_us"] = rates_us;
    fields["privacy_policy"] = privacy_policy;
}

} // namespace game
