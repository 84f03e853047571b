#include "content/config.h"

#include <fstream>
#include <iterator>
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

namespace {

// Deeper documents are refused before they are built: nlohmann's values are freed and merged
// recursively, so a file of thousands of nested arrays would overflow the stack.
constexpr std::size_t maxDepth = 16;

class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool enter()
    {
        tooDeep = ++depth_ > maxDepth;
        return !tooDeep;
    }
    bool leave()
    {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
};

const char* kindName(const nlohmann::json& value)
{
    if (value.is_number()) {
        return "a number";
    }
    if (value.is_boolean()) {
        return "true or false";
    }
    if (value.is_string()) {
        return "a text";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "a list";
    }
    return "null";
}

bool sameKind(const nlohmann::json& a, const nlohmann::json& b)
{
    return std::string_view(kindName(a)) == kindName(b);
}

} // namespace

std::vector<std::string> Config::mergeFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw std::runtime_error("configuration file " + file.string() + " is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        throw std::runtime_error("cannot read configuration file " + file.string());
    }
    DepthCheck depth;
    nlohmann::json::sax_parse(text, &depth);
    if (depth.tooDeep) {
        throw std::runtime_error("configuration file " + file.string() + " nests values deeper than " +
                                 std::to_string(maxDepth) + " levels");
    }
    nlohmann::json overrides;
    try {
        // parse() wants the whole text to be one value: anything after the object is an error.
        overrides = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& parseError) {
        throw std::runtime_error("configuration file " + file.string() + " is not valid JSON: " + parseError.what());
    }
    if (!overrides.is_object()) {
        throw std::runtime_error("configuration file " + file.string() + " must hold a JSON object");
    }
    // A value of another kind than the default's would be read as 0 or empty later; keep the default.
    std::vector<std::string> warnings;
    for (auto it = overrides.begin(); it != overrides.end();) {
        auto known = values_.find(it.key());
        if (known != values_.end() && !sameKind(*known, it.value())) {
            warnings.push_back("configuration file " + file.string() + ": \"" + it.key() + "\" must be " +
                               kindName(*known) + ", not " + kindName(it.value()) + "; the default is kept");
            it = overrides.erase(it);
        } else {
            ++it;
        }
    }
    merge(overrides);
    return warnings;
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
