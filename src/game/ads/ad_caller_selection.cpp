/*
 * Runs the same start as AdCaller, with secondtime2 as its flag: onStart begins the connectivity
 * check and AdmobAd passes the answer to the waterfall.
 */
#include "game/ads/ad_caller_selection.h"

#include "engine/core/engine.h"
#include "game/ads/interstitial_waterfall.h"

namespace game {

void AdCaller_Selection::onStart()
{
    bool showAds = preference == Adspref2::ShowAds;
    // The handle keeps a late answer from reaching a component that no longer exists; it is
    // dropped instead.
    startTrigger(engine(), secondtime2, showAds,
                 [trigger = eng::Handle<AdCaller_Selection>(this)](bool connected,
                                                                   std::shared_ptr<platform::Ping> ping) {
                     if (AdCaller_Selection* self = trigger.get()) {
                         self->AdmobAd(connected, ping);
                     }
                 });
    if (!showAds) {
        preference = Adspref2::none;
    }
}

void AdCaller_Selection::AdmobAd(bool connected, const std::shared_ptr<platform::Ping>&)
{
    showInterstitialFromFirstReadySource(engine(), connected);
}

} // namespace game
