#pragma once

#include "engine/core/component.h"
#include "platform/network.h"

#include <memory>

namespace game {

enum class Adspref { none = 0, ShowAds = 1 };

// A placement: on its first frame it asks for one interstitial, after a connectivity check. The first
// AdCaller of the run never shows one; AdCaller_Selection keeps a flag of its own.
class AdCaller : public eng::Component {
public:
    static inline bool secondtime = false; // set by the first AdCaller that starts; never cleared

    Adspref preference = Adspref::ShowAds;

    // The connectivity check's answer: the interstitial waterfall.
    void AdmobAd(bool connected, const std::shared_ptr<platform::Ping>& ping);

protected:
    void onStart() override;
};

} // namespace game
