/*
 * Starts the connectivity check for one interstitial when the component starts, and passes the
 * answer through AdmobAd to the waterfall.
 */
#include "game/ads/ad_caller.h"

#include "engine/core/engine.h"
#include "game/ads/interstitial_waterfall.h"

namespace game {

void AdCaller::onStart()
{
    bool showAds = preference == Adspref::ShowAds;
    // The callback holds a handle, so an answer arriving after this component is gone is dropped.
    startTrigger(
        engine(), secondtime, showAds,
        [trigger = eng::Handle<AdCaller>(this)](bool connected, std::shared_ptr<platform::Ping> ping) {
            if (AdCaller* self = trigger.get()) {
                self->AdmobAd(connected, ping);
            }
        });
    if (!showAds) {
        preference = Adspref::none;
    }
}

void AdCaller::AdmobAd(bool connected, const std::shared_ptr<platform::Ping>&)
{
    showInterstitialFromFirstReadySource(engine(), connected);
}

} // namespace game
