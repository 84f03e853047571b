#pragma once

#include "engine/core/component.h"
#include "platform/network.h"

#include <memory>

namespace game {

enum class Adspref2 { none = 0, ShowAds = 1 };

// The same placement as AdCaller with a first-time flag of its own.
class AdCaller_Selection : public eng::Component {
public:
    static inline bool secondtime2 = false; // set by the first AdCaller_Selection that starts

    Adspref2 preference = Adspref2::ShowAds;

    void AdmobAd(bool connected, const std::shared_ptr<platform::Ping>& ping);

protected:
    void onStart() override;
};

} // namespace game
