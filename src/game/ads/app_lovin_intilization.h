#pragma once

#include "engine/core/component.h"

#include <string>

namespace game {

// Starts the second ad SDK, asks it for a first rewarded interstitial and a first interstitial, and
// receives its text events as the named message onAppLovinEventReceived. The SDK finds the receiver
// by this object's name, so the object keeps its name and lives as long as events can arrive.
class AppLovinIntilization : public eng::Component {
public:
    // The app's key for the SDK, from the app's configuration.
    std::string sdkKey;

    // An approved reward ("REWARDAPPROVEDINFO|amount|currency") asks for the next rewarded interstitial
    // and sends "VideoWatches" to the rewarded-video callback object; "LOADFAILED" asks for a rewarded
    // interstitial again. Every other text is ignored.
    void onAppLovinEventReceived(std::string text);

protected:
    void onStart() override;
};

} // namespace game
