/*
 * Checks how the ad configuration component publishes its fields through statics when it wakes,
 * and how the first scene's ad object is filled from the configuration reader. Waking happens when
 * the build scope closes, so fields set inside the scope are the ones that get published, without
 * a frame having run. The scene tests then load a second scene to show that the object persists.
 */
#include "content/ads_objects.h"
#include "content/config.h"
#include "game/ads/ads_test_support.h"
#include "platform/ads/video_ad_service.h"
#include "platform/device.h"

#include <gtest/gtest.h>

using game::AdsDefination;

TEST(AdsDefination, PublishesTheLinksAndMakesRatesUsTheStorePageOfTheRunningApp)
{
    for (const char* packageId : {"com.tovisna.salon", "org.example.other_app"}) {
        eng::Engine engine;
        platform::Device::of(engine).setPackageId(packageId);
        {
            eng::Engine::BuildScope scope(engine);
            auto& definition = engine.create("Ads").add<AdsDefination>();
            definition.moreGames = "http://127.0.0.1:8080/store/developer?id=Tovisna";
            definition.privacypolicy = "http://127.0.0.1:8080/privacy";
        }
        EXPECT_EQ(AdsDefination::rates_us, std::string("market://details?id=") + packageId);
        EXPECT_EQ(AdsDefination::more_games, "http://127.0.0.1:8080/store/developer?id=Tovisna");
        EXPECT_EQ(AdsDefination::privacy_policy, "http://127.0.0.1:8080/privacy");
    }
}

TEST(AdsDefination, KeepsItsObjectTheScreenAwakeAndStartsTheVideoService)
{
    eng::Engine engine;
    engine.scenes().add(0, "Splash", [](eng::Engine& e) { e.create("Ads").add<AdsDefination>(); });
    engine.scenes().add(1, "MainMenu", [](eng::Engine& e) { e.create("Menu"); });
    engine.scenes().load(0);
    engine.frame(1.0f / 60);
    AdsDefination* created = AdsDefination::Instance.get();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(platform::Device::of(engine).sleepTimeout(), platform::Device::neverSleep);
    EXPECT_TRUE(platform::VideoAdService::of(engine).isInitialized());

    engine.scenes().load(1);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_EQ(AdsDefination::Instance.get(), created) << "survives the scene load";
}

// The latest copy wins here, unlike the connectivity checker, where the first one stays published.
TEST(AdsDefination, ASecondCopyReplacesTheFirst)
{
    eng::Engine engine;
    AdsDefination* second = nullptr;
    {
        eng::Engine::BuildScope scope(engine);
        engine.create("First").add<AdsDefination>();
        second = &engine.create("Second").add<AdsDefination>();
    }
    EXPECT_EQ(AdsDefination::Instance.get(), second);
}

TEST(AdObjects, TheFirstScenesAdObjectTakesItsValuesFromTheConfiguration)
{
    // Two values are overridden and the rest keep the defaults, so the comparisons below cover
    // both. The text "2.5" becomes a float that is exact in binary, which allows a plain equality
    // check.
    content::Config config;
    config.set("admobBanner", "banner-42");
    config.set("connectivityTimeOut", "2.5");
    eng::Engine engine;
    game::registerAdTypes();
    platform::Device::of(engine).setPackageId(config.text("packageId"));
    engine.scenes().add(0, "Splash", [&](eng::Engine& e) { content::buildAdObjects(e, config); });
    engine.scenes().add(1, "MainMenu", [](eng::Engine& e) { e.create("Menu"); });
    engine.scenes().load(0);
    engine.frame(1.0f / 60);
    engine.scenes().load(1);
    engine.frame(1.0f / 60);

    eng::GameObject* ads = engine.find("Ads");
    ASSERT_NE(ads, nullptr) << "persistent across the scene load";
    auto* definition = ads->get<AdsDefination>();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->admobBanner, "banner-42");
    EXPECT_EQ(definition->admobRewarded, config.text("admobRewarded"));
    EXPECT_EQ(definition->moreGames, config.text("moreGamesUrl"));
    EXPECT_EQ(AdsDefination::privacy_policy, config.text("privacyPolicyUrl"));
    EXPECT_EQ(AdsDefination::rates_us, "market://details?id=" + config.text("packageId"));
    auto* checker = ads->get<game::InternetConnectivity>();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->timeOut, 2.5f);
    EXPECT_EQ(game::InternetConnectivity::_instance.get(), checker);

    // Thirty frames are 0.5 s, enough for the façade to get past the 0.2 s before it publishes
    // itself.
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0f / 60);
    }
    EXPECT_EQ(game::AdmobCalling::_instance.get(), ads->get<game::AdmobCalling>())
        << "the façade started too";
}
