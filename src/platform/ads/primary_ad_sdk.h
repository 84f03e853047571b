#pragma once

#include "engine/core/engine.h"
#include "platform/ads/ad_types.h"

#include <string>

namespace platform {

// An ad request. The game sends empty ones: no keywords, test devices or targeting.
struct AdRequest {};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type;
    double amount = 0.0;
};

// A banner of the primary SDK. Shown before its load completes, it appears once the load completes.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad; // the SDK's message
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;
};

// A one-shot interstitial: loaded once, shown once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;
};

// The rewarded video: one per process, owned by the SDK, loaded again after every show. A video watched
// to the end raises onAdRewarded before onAdClosed; one that is skipped raises only onAdClosed.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdStarted;
    AdEvent<const Reward&> onAdRewarded;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;
};

// The primary ad SDK: banner, interstitial and rewarded video. Events arrive on the main thread.
class PrimaryAdSdk {
public:
    static PrimaryAdSdk& of(eng::Engine& engine);
    virtual ~PrimaryAdSdk() = default;

    virtual SdkRef<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                            AdPosition position) = 0;
    virtual SdkRef<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual SdkRef<RewardBasedVideoAd> rewardBasedVideo() = 0;
};

} // namespace platform
