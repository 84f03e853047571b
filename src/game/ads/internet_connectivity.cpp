#include "game/ads/internet_connectivity.h"

#include "engine/core/engine.h"

namespace game {

void InternetConnectivity::onCreate()
{
    if (!_instance) {
        _instance = this;
    }
}

void InternetConnectivity::onDisable()
{
    // Deactivating the object ends a running check without its PingFinished; without this the
    // checker would stay busy and drop every later request.
    busy = false;
    tempTime = 0.0f;
}

void InternetConnectivity::CheckInternetConnection(Callback callback)
{
    if (busy) {
        return;
    }
    busy = true;
    start(StartPing(platform::Network::of(engine()).pingAddress(), std::move(callback)));
}

void InternetConnectivity::CheckPing(const std::string& address, Callback callback)
{
    start(StartPing(address, std::move(callback)));
}

eng::Sequence InternetConnectivity::StartPing(std::string address, Callback callback)
{
    std::shared_ptr<platform::Ping> ping = platform::Network::of(engine()).ping(address);
    // The counter grows by one frame's duration per 0.05 s wait, not by the time waited, so a check
    // against a timeOut of 1 lasts several seconds before it gives up.
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += engine().deltaTime();
        co_await eng::wait(0.05);
    }
    PingFinished(ping, callback);
}

void InternetConnectivity::PingFinished(const std::shared_ptr<platform::Ping>& ping, const Callback& callback)
{
    busy = false;
    engine().log().debug("Ping is : " + std::to_string(ping->time()));
    bool inTime = tempTime < timeOut;
    tempTime = 0.0f;
    // A ping that failed has no reply time (-1): it is no connection, however fast it failed.
    int reply = ping->time();
    bool connected = inTime && reply >= 0 && reply <= 79;
    if (callback) {
        callback(connected, ping);
    }
}

} // namespace game
