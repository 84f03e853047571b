/*
 * Publishes the unlock, ad and scene component types to the engine's global type registry.
 * registerUnlockTypes adds one type at a time and chains its operations and plain fields onto it
 * by pointer to member. Enum members take a second path: addEnumField looks the type up again and
 * appends accessors that convert between the enum and its number. That makes order matter, since a
 * type has to be added before its enum field.
 */
#include "engine/core/types.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ad_caller_selection.h"
#include "game/ads/ads_click.h"
#include "game/ads/app_lovin_intilization.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/ads/iron_source_initlization.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/rewarded_video_canvas.h"
#include "game/ads/static_ref.h"
#include "game/character/camera_zoom.h"
#include "game/character/make_up_scene.h"
#include "game/register_types.h"

namespace game {

namespace {

// An enumeration field, read and written by its number (Adspref: 0 none, 1 ShowAds).
template <class T, class E> void addEnumField(const char* name, E T::*member)
{
    // The cast gives a mutable TypeInfo so that a field can be appended below. T must already be
    // registered, because the pointer is used as it comes.
    auto* info = const_cast<eng::TypeInfo*>(eng::TypeRegistry::global().find(typeid(T)));
    eng::Field field;
    field.name = name;
    // The pointer to member is captured by value, so the accessor stays valid after this call has
    // returned. The downcast relies on the component really being a T.
    field.get = [member](const eng::Component& component) {
        return eng::Value(static_cast<int>(static_cast<const T&>(component).*member));
    };
    // The value becomes an int first and is then cast to E, so 1 stores ShowAds in an Adspref
    // member. The cast takes whatever int arrives, so callers must pass the number of an existing
    // enumerator.
    field.set = [member](eng::Component& component, const eng::Value& value) {
        static_cast<T&>(component).*member = static_cast<E>(eng::detail::ArgTraits<int>::from(value));
    };
    info->fields.push_back(std::move(field));
}

} // namespace

// Registers rewarded-video unlocks, ad placements and ad-source start-up.
void registerUnlockTypes()
{
    auto& types = eng::TypeRegistry::global();

    // The router's check callback and the video service's result take platform values: code only.
    types.add<InilizationRewardedVideo>("InilizationRewardedVideo")
        .op("ShowAd", &InilizationRewardedVideo::ShowAd)
        .op("ShowPanel", &InilizationRewardedVideo::ShowPanel);
    types.add<StaticRef>("StaticRef")
        .op("ShowConformationVideo", &StaticRef::ShowConformationVideo)
        .op("WatchVideoSure", &StaticRef::WatchVideoSure)
        .op("ShowNoInternet", &StaticRef::ShowNoInternet)
        .op("ShowNoVideo", &StaticRef::ShowNoVideo)
        .op("ClosedGameObj", &StaticRef::ClosedGameObj);
    // VideoWatches and prefName are inherited from RewardedVideoLock. The reward reaches an
    // overlay as the named message "VideoWatches", so that name must stay as spelled.
    types.add<RewardedVideoAdCaller>("RewardedVideoAdCaller")
        .op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
        .op("VideoWatches", &RewardedVideoAdCaller::VideoWatches)
        .field("prefName", &RewardedVideoAdCaller::prefName);
    // WatchRewardedVideo is not virtual and each overlay declares its own, so each overlay type
    // needs its own registration to open its own panels.
    types.add<RewardedVideoCanvas>("RewardedVideoCanvas")
        .op("WatchRewardedVideo", &RewardedVideoCanvas::WatchRewardedVideo)
        .op("VideoWatches", &RewardedVideoCanvas::VideoWatches)
        .field("prefName", &RewardedVideoCanvas::prefName);

    // Added without a chained field: preference is an enum, and addEnumField finds AdCaller by its
    // type, which works only after this line.
    types.add<AdCaller>("AdCaller");
    addEnumField("preference", &AdCaller::preference);
    types.add<AdCaller_Selection>("AdCaller_Selection");
    addEnumField("preference", &AdCaller_Selection::preference);
    types.add<AdsClick>("AdsClick").field("SendMessageToTraget", &AdsClick::SendMessageToTraget);

    // The mediation handlers take the SDK's values and are reached through its events only.
    types.add<IronSourceInitlization>("IronSourceInitlization")
        .op("InterstitialAdReadyEvent", &IronSourceInitlization::InterstitialAdReadyEvent)
        .op("InterstitialAdShowSucceededEvent", &IronSourceInitlization::InterstitialAdShowSucceededEvent)
        .op("InterstitialAdClickedEvent", &IronSourceInitlization::InterstitialAdClickedEvent)
        .op("InterstitialAdOpenedEvent", &IronSourceInitlization::InterstitialAdOpenedEvent)
        .op("InterstitialAdClosedEvent", &IronSourceInitlization::InterstitialAdClosedEvent)
        .op("RewardedVideoAdOpenedEvent", &IronSourceInitlization::RewardedVideoAdOpenedEvent)
        .op("RewardedVideoAdClosedEvent", &IronSourceInitlization::RewardedVideoAdClosedEvent)
        .op("RewardedVideoAdStartedEvent", &IronSourceInitlization::RewardedVideoAdStartedEvent)
        .op("RewardedVideoAdEndedEvent", &IronSourceInitlization::RewardedVideoAdEndedEvent);
    types.add<AppLovinIntilization>("AppLovinIntilization")
        .op("onAppLovinEventReceived", &AppLovinIntilization::onAppLovinEventReceived);

    // Registered by name alone, with no operations or fields.
    types.add<MakeUpScene>("MakeUpScene");
    types.add<CameraZoom>("CameraZoom")
        .field("baseSize", &CameraZoom::baseSize)
        .field("zoom", &CameraZoom::zoom);
}

} // namespace game
