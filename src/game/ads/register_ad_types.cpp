/*
 * Three of the ad components are entered in the engine's global type registry, each under its
 * class name, with the fields and operations that can be reached by name. Each entry pairs a
 * string with a member pointer. The compiler checks the pointer but not the string, so a misspelt
 * string shows up only when something looks the name up.
 */
#include "game/ads/register_ad_types.h"

#include "engine/core/types.h"
#include "game/ads/admob_calling.h"
#include "game/ads/ads_defination.h"
#include "game/ads/internet_connectivity.h"

namespace game {

// The registered names repeat the members' own spelling, odd as it is in
// "HasAdmobInterstialAvaible"'s neighbours such as "ShowInterstialAd" and "DestoryBanner".
// Renaming a member leaves its string as it was, so whatever uses the old name still finds it;
// changing the string breaks such users. A new public field or method stays out of the registry
// until a line is added for it here.
void registerAdTypes()
{
    // Some of the fields entered below are working state, not settings: `busy` and `tempTime`
    // change while a connectivity check runs, and `busy` set to true makes the checker drop
    // requests. AdsDefination copies moreGames and privacypolicy to its statics once, on creation,
    // so a later change to those fields does not reach the statics.
    auto& types = eng::TypeRegistry::global();

    // The statics (more_games, rates_us, privacy_policy) show in the dump through describe().
    types.add<AdsDefination>("AdsDefination")
        .field("admobBanner", &AdsDefination::admobBanner)
        .field("admobInterstial", &AdsDefination::admobInterstial)
        .field("admobRewarded", &AdsDefination::admobRewarded)
        .field("videoAdsId", &AdsDefination::videoAdsId)
        .field("ironSourceId", &AdsDefination::ironSourceId)
        .field("moreGames", &AdsDefination::moreGames)
        .field("privacypolicy", &AdsDefination::privacypolicy);

    // The availability queries return a value and the reward handler takes the SDK's reward, so they
    // are called from code only.
    types.add<AdmobCalling>("AdmobCalling")
        .op("RegisterValues", &AdmobCalling::RegisterValues)
        .op("RequestRewardBasedVideo", &AdmobCalling::RequestRewardBasedVideo)
        .op("ShowRewardedAds", &AdmobCalling::ShowRewardedAds)
        .op("RequestInterstitial", &AdmobCalling::RequestInterstitial)
        .op("ShowInterstialAd", &AdmobCalling::ShowInterstialAd)
        .op("RequestBanner", &AdmobCalling::RequestBanner)
        .op("ShowBanner", &AdmobCalling::ShowBanner)
        .op("HideBanner", &AdmobCalling::HideBanner)
        .op("DestoryBanner", &AdmobCalling::DestoryBanner)
        .op("HandleOnAdLoaded", &AdmobCalling::HandleOnAdLoaded)
        .op("HandleOnAdFailedToLoad", &AdmobCalling::HandleOnAdFailedToLoad)
        .op("HandleOnAdOpened", &AdmobCalling::HandleOnAdOpened)
        .op("HandleOnAdClosed", &AdmobCalling::HandleOnAdClosed)
        .op("HandleOnAdLeavingApplication", &AdmobCalling::HandleOnAdLeavingApplication)
        .op("HandleOnAdLoadedIntersital", &AdmobCalling::HandleOnAdLoadedIntersital)
        .op("HandleOnAdFailedToLoadIntersital", &AdmobCalling::HandleOnAdFailedToLoadIntersital)
        .op("HandleOnAdOpenedIntersital", &AdmobCalling::HandleOnAdOpenedIntersital)
        .op("HandleOnAdClosedIntersital", &AdmobCalling::HandleOnAdClosedIntersital)
        .op("HandleOnAdLeavingApplicationIntersital", &AdmobCalling::HandleOnAdLeavingApplicationIntersital)
        .op("HandleRewardBasedVideoLoaded", &AdmobCalling::HandleRewardBasedVideoLoaded)
        .op("HandleRewardBasedVideoFailedToLoad", &AdmobCalling::HandleRewardBasedVideoFailedToLoad)
        .op("HandleRewardBasedVideoOpened", &AdmobCalling::HandleRewardBasedVideoOpened)
        .op("HandleRewardBasedVideoStarted", &AdmobCalling::HandleRewardBasedVideoStarted)
        .op("HandleRewardBasedVideoClosed", &AdmobCalling::HandleRewardBasedVideoClosed)
        .op("HandleRewardBasedVideoLeftApplication", &AdmobCalling::HandleRewardBasedVideoLeftApplication)
        .field("rewardCheck", &AdmobCalling::rewardCheck);

    // The checks take a callback, so they are called from code only.
    types.add<InternetConnectivity>("InternetConnectivity")
        .field("timeOut", &InternetConnectivity::timeOut)
        .field("tempTime", &InternetConnectivity::tempTime)
        .field("busy", &InternetConnectivity::busy);
}

} // namespace game
