#pragma once

namespace game {

// How much of the icon chain GetSprite catches itself.
enum class SpriteGuard {
    WholeChain,   // a missing or unreadable file and the sprite making: none, logged
    SpriteMaking, // only the sprite making; a file that cannot be read fails to the caller
    Nothing,      // called only for icon files that exist
};

// The few constants and behaviours in which the three promo components differ. Everything else of the
// descriptor, its cache and the icon downloads is one code path that reads these.
struct PromoProfile {
    const char* utilityClass;   // the utility class the scene data knows the operations by
    const char* descriptorFile; // MORE_APPS_FILENAME, in the persistent data folder
    const char* iconPrefix;     // icon i is iconPrefix + i + ".png"
    const char* logPrefix;      // put before every message
    const char* applyStep;      // the apply step's operation name
    bool dropsRunningApp;       // reading leaves out the running app's own list element
    bool iconNeedsReachability; // the icon step ends without a value when the network is down
    bool iconRequestInSlot;     // the icon request is held by the component (else by the step)
    SpriteGuard spriteGuard;
};

inline constexpr PromoProfile crossPromoProfile{"SelfCrossPromoUtils",
                                                "Orvane_SelfCrossPromo.json",
                                                "SelfCrossPromo_",
                                                "SelfCrossPromo: ",
                                                "updateMoreAppsPage",
                                                true,
                                                true,
                                                true,
                                                SpriteGuard::WholeChain};
inline constexpr PromoProfile nativeAdsProfile{"NativeAdsUtils",
                                               "Orvane_NativeAds.json",
                                               "NativeAds_",
                                               "NativeAds: ",
                                               "updateNativeAds",
                                               true,
                                               true,
                                               true,
                                               SpriteGuard::SpriteMaking};
inline constexpr PromoProfile moreAppsProfile{
    "Utils", "Orvane_MoreApps.json", "MoreAppIcon_", "MoreAppsPage: ", "updateMoreAppsPage", false, false,
    false,   SpriteGuard::Nothing};

} // namespace game
