#pragma once

#include "engine/ui/button.h"
#include "game/ads/ads_test_support.h"
#include "game/ads/app_lovin_intilization.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/ads/iron_source_initlization.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/rewarded_video_canvas.h"
#include "game/ads/static_ref.h"
#include "game/character/botique.h"
#include "game/register_types.h"

#include <string>

// The run's ad objects with the rewarded-video router and the start-up of the other two SDKs, and
// three small scenes to lock things in: "Selection" (2) and "MakeUp" (4) with a StaticRef and an
// overlay RewardedVideoAdCaller, "Dress" (6) with the boutique's panels and an overlay RewardedVideoCanvas.
// Each locked button is "<scene>/LockedItem" with the key `lockKey`; its overlay is the child "Lock".
struct UnlockRun : AdsRun {
    static constexpr const char* lockKey = "LockedItem";

    game::InilizationRewardedVideo* router = nullptr;

    explicit UnlockRun(std::optional<bool> showAds = true, bool otherSdks = true) : AdsRun(true, showAds)
    {
        game::registerUnlockTypes();
        game::InilizationRewardedVideo::callBackObject = {};
        router = &object->add<game::InilizationRewardedVideo>();
        if (otherSdks) {
            definition->ironSourceId = "mediation-key";
            object->add<game::IronSourceInitlization>();
            engine.create("SecondSdkEvents", object).add<game::AppLovinIntilization>().sdkKey = "second-key";
        }
        engine.scenes().add(2, "Selection", [](eng::Engine& e) { buildPanels(e, false); });
        engine.scenes().add(4, "MakeUp", [](eng::Engine& e) { buildPanels(e, false); });
        engine.scenes().add(6, "Dress", [](eng::Engine& e) { buildPanels(e, true); });
    }

    static void buildPanels(eng::Engine& e, bool boutique)
    {
        auto panel = [&e](const char* name) {
            auto& made = e.create(name);
            made.setActive(false);
            return &made;
        };
        auto& item = e.create(lockKey);
        item.add<eng::Button>();
        auto& lock = e.create("Lock", &item);
        if (boutique) {
            auto& shop = e.create("Botique").add<game::Botique>();
            shop.ConfirmVideo = panel("ConfirmVideo");
            shop.VideoNotAvailable = panel("VideoNotAvailable");
            shop.InternetNotAvailable = panel("InternetNotAvailable");
            lock.add<game::RewardedVideoCanvas>();
        } else {
            auto& panels = e.create("Panels").add<game::StaticRef>();
            panels.NoVideo = panel("NoVideo");
            panels.NoInternet = panel("NoInternet");
            panels.VideoConformiation = panel("VideoConformiation");
            panels.VideoConformiationScene = panel("VideoConformiationScene");
            lock.add<game::RewardedVideoAdCaller>();
        }
    }

    // Loads a scene and runs until the façade is published and the sources have loaded.
    void enter(int scene)
    {
        engine.scenes().load(scene);
        advance(1.0);
    }
    bool active(const std::string& path)
    {
        eng::GameObject* found = engine.find(path);
        return found != nullptr && found->activeInHierarchy();
    }
    bool exists(const std::string& path) { return engine.find(path) != nullptr; }
    eng::Button& item() { return *engine.find(lockKey)->get<eng::Button>(); }
    void ask() { engine.find(std::string(lockKey) + "/Lock")->sendMessage("WatchRewardedVideo"); }
    void accept()
    {
        if (auto* shop = game::Botique::Instance.get()) {
            shop->WatchVideoSure();
        } else {
            game::StaticRef::instnace->WatchVideoSure();
        }
    }
    int stored() { return engine.settings().getInt(lockKey, -1); }
    void fillAll(platform::AdFill fill)
    {
        for (auto source : {platform::AdSource::Primary, platform::AdSource::Video,
                            platform::AdSource::Mediation, platform::AdSource::Second}) {
            ads().setFill(source, platform::AdFormat::Rewarded, fill);
            ads().setFill(source, platform::AdFormat::Interstitial, fill);
        }
    }
};
