/*
 * Enters the promo and scroll components into the global type registry under string names. The
 * three descriptor components go through addPromoOperations, so a shared operation is added in one
 * place, and the panels gain their extras in addPanel. The remaining types are registered
 * directly.
 */
#include "engine/core/types.h"
#include "game/promo/more_apps_handler.h"
#include "game/promo/promo_panel.h"
#include "game/register_types.h"
#include "game/ui/scroll_position_animator.h"

namespace game {

namespace {

// The operations every promo component offers, with the apply step under its profile's name.
template <class T> void addPromoOperations(eng::TypeBuilder<T>& type, const PromoProfile& profile)
{
    // The apply step is one method under different names: "updateNativeAds" for the native panel,
    // "updateMoreAppsPage" for the other two. updateUI is virtual, so its member pointer reaches
    // the component's own override.
    type.op("loadConfig", &T::loadConfig)
        .op("checkForUpdates", &T::checkForUpdates)
        .op("DownloadJsonDescriptor", &T::DownloadJsonDescriptor)
        .op(profile.applyStep, &T::applyDescriptor)
        .op("downloadImage", &T::downloadImage)
        .op("updateUI", &T::updateUI)
        .field("logOn", &T::logOn)
        .field("configFileUrl", &T::configFileUrl);
}

// The profile must be the one that T::profile() returns, or the apply step is registered under a
// name that does not match the component.
template <class T> void addPanel(const char* name, const PromoProfile& profile)
{
    // Kept in a named variable because addPromoOperations takes the builder by non-const
    // reference, which cannot bind to a temporary.
    auto type = eng::TypeRegistry::global().add<T>(name);
    addPromoOperations(type, profile);
    type.op("GoToLink", &T::GoToLink).field("randomNumberofApps", &T::randomNumberofApps);
}

} // namespace

// Registers the promo descriptor's components, its panels, the more-apps page and the scroll
// position animators.
void registerPromoTypes()
{
    auto& types = eng::TypeRegistry::global();
    addPanel<SelfCrossPromotionHandler>("SelfCrossPromotionHandler", crossPromoProfile);
    addPanel<NativeAdsHandler>("NativeAdsHandler", nativeAdsProfile);
    auto moreApps = types.add<MoreAppsHandler>("MoreAppsHandler");
    // This page has no GoToLink or randomNumberofApps registration, so it calls the shared helper
    // directly and not addPanel.
    addPromoOperations(moreApps, moreAppsProfile);
    moreApps.op("loadStaticItems", &MoreAppsHandler::loadStaticItems);
    types.add<MoreAppsScrollController>("MoreAppsScrollController")
        .op("ClearList", &MoreAppsScrollController::ClearList)
        .field("_itemCount", &MoreAppsScrollController::_itemCount);
    // These two are registered by name alone, with no operations or fields.
    types.add<ItemView>("ItemView");
    types.add<ItemLoader>("ItemLoader");

    // Of the scroll types, this one exposes fields; the four after it add a name and nothing more.
    types.add<NormalizedPosition>("NormalizedPosition")
        .field("Speed", &NormalizedPosition::Speed)
        .field("startDelay", &NormalizedPosition::startDelay)
        .field("Target", &NormalizedPosition::Target);
    types.add<NormalizePosition>("NormalizePosition");
    types.add<HorizontalNormalized>("HorizontalNormalized");
    types.add<HorizontalNormalizedRight>("HorizontalNormalizedRight");
    types.add<normalize>("normalize");
}

} // namespace game
