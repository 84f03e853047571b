#pragma once

#include "engine/core/engine.h"
#include "engine/core/types.h"
#include "game/ads/admob_calling.h"
#include "game/ads/ads_defination.h"
#include "game/ads/internet_connectivity.h"
#include "game/ads/register_ad_types.h"
#include "platform/ads/ad_networks.h"
#include "platform/device.h"
#include "platform/network.h"
#include "platform/remote_config.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The run's ad object as the first scene builds it, on an engine with fixed 1/60 s frames and the
// simulated platform.
struct AdsRun {
    static constexpr float frame = 1.0f / 60;

    eng::Engine engine;
    eng::GameObject* object = nullptr;
    game::AdsDefination* definition = nullptr;
    game::AdmobCalling* facade = nullptr;
    game::InternetConnectivity* checker = nullptr;

    // showAds: the remote switch "isShowAds"; nullopt leaves it out of the remote configuration.
    explicit AdsRun(bool withFacade = true, std::optional<bool> showAds = true)
    {
        game::registerAdTypes();
        platform::Device::of(engine).setPackageId("com.tovisna.salon");
        if (showAds) {
            platform::RemoteConfig::of(engine).setBool("isShowAds", *showAds);
        }
        eng::Engine::BuildScope scope(engine);
        object = &engine.create("Ads");
        definition = &object->add<game::AdsDefination>();
        definition->admobBanner = "banner-unit";
        definition->admobInterstial = "interstitial-unit";
        definition->admobRewarded = "rewarded-unit";
        definition->videoAdsId = "1000001";
        if (withFacade) {
            facade = &object->add<game::AdmobCalling>();
        }
        checker = &object->add<game::InternetConnectivity>();
    }

    platform::AdNetworks& ads() { return platform::AdNetworks::of(engine); }
    platform::Network& network() { return platform::Network::of(engine); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.frame(frame);
        }
    }
    void advance(double seconds) { frames(static_cast<int>(seconds / frame + 0.5)); }
    int logged(const std::string& text) { return engine.log().count(text); }
    // Lines of the debug log from `first` on that are one of `texts`, in the order written.
    std::vector<std::string> sequenceOf(const std::vector<std::string>& texts, std::size_t first = 0)
    {
        std::vector<std::string> seen;
        const auto& lines = engine.log().lines();
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (std::find(texts.begin(), texts.end(), lines[i].text) != texts.end()) {
                seen.push_back(lines[i].text);
            }
        }
        return seen;
    }
};
