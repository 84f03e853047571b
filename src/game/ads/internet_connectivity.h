#pragma once

#include "engine/core/component.h"
#include "platform/network.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// Decides before an interstitial or a rewarded video whether the network is really usable: a ping to
// the configured address must be answered within 79 ms. One check runs at a time; a request made while
// one runs is dropped and its callback never called.
class InternetConnectivity : public eng::Component {
public:
    // connected, and the ping of the check (its reply time in whole milliseconds, -1 when none).
    // A callback that belongs to a component should capture a handle to it, not `this`.
    using Callback = std::function<void(bool connected, std::shared_ptr<platform::Ping> ping)>;

    static inline eng::Handle<InternetConnectivity> _instance; // the first checker of the run

    float timeOut = 1.0f;  // limit of tempTime
    float tempTime = 0.0f; // frame durations summed while the check runs: one per 0.05 s wait
    bool busy = false;

    void CheckInternetConnection(Callback callback);
    // Pings `address` at once, without the busy guard.
    void CheckPing(const std::string& address, Callback callback);
    eng::Sequence StartPing(std::string address, Callback callback);
    void PingFinished(const std::shared_ptr<platform::Ping>& ping, const Callback& callback);

protected:
    void onCreate() override;
    void onDisable() override;
};

} // namespace game
