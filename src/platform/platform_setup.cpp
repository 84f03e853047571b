/*
 * Hands one JSON object out to the platform services, each value falling back to a default or to
 * what the service already holds. The run mode decides whether pings are real, links are launched
 * and ads wait for the player. The ad overlay is attached last, after the ads' timing and closing
 * are set.
 */
#include "platform/platform_setup.h"

#include "platform/ads/ad_networks.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/network.h"
#include "platform/remote_config.h"
#include "platform/url_opener.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A missing key and a value of the wrong type both give the fallback, so a timeout written as
// "500" in quotes is ignored. Numbers are converted to T: 2.5 read as int becomes 2.
template <class T> T read(const nlohmann::json& config, const char* key, T fallback)
{
    auto found = config.find(key);
    if (found == config.end()) {
        return fallback;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return found->is_string() ? found->get<std::string>() : fallback;
    } else {
        return found->is_number() ? found->get<T>() : fallback;
    }
}

} // namespace

void configure(eng::Engine& engine, const nlohmann::json& config, RunMode mode)
{
    bool window = mode == RunMode::Window;

    Device::of(engine).setPackageId(read<std::string>(config, "packageId", ""));
    Device::of(engine).setStoreHost(read<std::string>(config, "storeHost", "127.0.0.1"));

    Network& network = Network::of(engine);
    network.setPingAddress(read<std::string>(config, "pingAddress", "127.0.0.1"));
    if (window) {
        RealPingOptions options;
        options.tcpPort = read<int>(config, "pingPort", options.tcpPort);
        options.timeoutMs = read<int>(config, "pingTimeoutMs", options.timeoutMs);
        network.useRealPing(options);
    }

    UrlOpener::of(engine).setLaunching(window);

    // Without "remote" nothing is loaded, so values from an earlier load stay.
    if (auto remote = config.find("remote"); remote != config.end()) {
        RemoteConfig::of(engine).load(*remote);
    } else {
        RemoteConfig::of(engine);
    }

    Http& http = Http::of(engine);
    // Starts from the limits in force, so a key left out keeps its present value.
    HttpLimits limits = http.limits();
    limits.connectTimeoutMs = read<long>(config, "httpConnectTimeoutMs", limits.connectTimeoutMs);
    limits.timeoutMs = read<long>(config, "httpTimeoutMs", limits.timeoutMs);
    limits.maxBodyBytes = read<std::size_t>(config, "httpMaxBodyBytes", limits.maxBodyBytes);
    http.setLimits(limits);

    AdNetworks& ads = AdNetworks::of(engine);
    ads.timing().loadSeconds = read<double>(config, "adLoadSeconds", ads.timing().loadSeconds);
    ads.timing().interstitialSeconds =
        read<double>(config, "adInterstitialSeconds", ads.timing().interstitialSeconds);
    ads.timing().rewardedSeconds = read<double>(config, "adRewardedSeconds", ads.timing().rewardedSeconds);
    ads.setAutoClose(!window);
    ads.attachOverlay();
}

} // namespace platform
