#include "content/config.h"

#include <fstream>
#include <stdexcept>

namespace content {

nlohmann::json Config::defaults()
{
    return nlohmann::json{
        {"packageId", "com.tovisna.salon"},
        {"appTitle", "Tovisna"},
        {"pingAddress", "127.0.0.1"},
        {"storeHost", "127.0.0.1"},
        {"moreGamesUrl", "http://127.0.0.1:8080/store/developer?id=Tovisna"},
        {"privacyPolicyUrl", "http://127.0.0.1:8080/privacy"},
        {"storeUrlPrefix", "market://details?id="},
        {"crossPromoUrl", "http://127.0.0.1:8080/promo/cross_promo.json"},
        {"nativeAdsUrl", "http://127.0.0.1:8080/promo/native_ads.json"},
        {"moreAppsUrl", "http://127.0.0.1:8080/promo/more_apps.json"},
        {"promoLogOn", false},
        {"remote", nlohmann::json::object()},
        {"pingPort", 80},
        {"pingTimeoutMs", 2000},
        {"connectivityTimeOut", 1.0},
        {"admobBanner", "sim-banner-0001"},
        {"admobInterstial", "sim-interstitial-0001"},
        {"admobRewarded", "sim-rewarded-0001"},
        {"videoAdsId", "1000001"},
        {"ironSourceId", "sim-mediation-0001"},
        {"secondSdkKey", "TovisnaSimulatedSecondSdkKey_ahovCJQX4ahovCJQX4"
                         "ahovCJQX4ahovCJQX4ahovCJQX4ahovCJQX4aho"},
        {"adLoadSeconds", 0.5},
        {"adInterstitialSeconds", 3.0},
        {"adRewardedSeconds", 6.0},
        {"httpConnectTimeoutMs", 5000},
        {"httpTimeoutMs", 20000},
        {"httpMaxBodyBytes", 8388608},
    };
}

Config::Config() : values_(defaults()) {}

void Config::mergeFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read configuration file " + file.string());
    }
    nlohmann::json overrides;
    try {
        in >> overrides;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("configuration file " + file.string() + " is not valid JSON: " + error.what());
    }
    if (!overrides.is_object()) {
        throw std::runtime_error("configuration file " + file.string() + " must hold a JSON object");
    }
    merge(overrides);
}

void Config::merge(const nlohmann::json& overrides)
{
    values_.merge_patch(overrides);
}

void Config::set(const std::string& key, const std::string& text)
{
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    values_[key] = value.is_discarded() ? nlohmann::json(text) : value;
}

bool Config::has(std::string_view key) const
{
    return values_.contains(std::string(key));
}

std::string Config::text(std::string_view key) const
{
    auto found = values_.find(std::string(key));
    if (found == values_.end()) {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

bool Config::flag(std::string_view key) const
{
    auto found = values_.find(std::string(key));
    return found != values_.end() && found->is_boolean() && found->get<bool>();
}

int Config::number(std::string_view key) const
{
    auto found = values_.find(std::string(key));
    return found != values_.end() && found->is_number() ? found->get<int>() : 0;
}

} // namespace content
