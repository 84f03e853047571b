#include "content/config.h"

#include <fstream>
#include <set>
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
// A configuration is a page of settings; anything larger is not one, and would be held whole in memory.
constexpr std::size_t maxBytes = 1 << 20;

// A first pass over the text before any value is built: how deep it nests, and which keys an object
// gives twice (the parser would keep the last one without a word).
class Scan : public nlohmann::json_sax<nlohmann::json> {
public:
    bool tooDeep = false;
    std::vector<std::string> repeatedKeys;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override
    {
        keys_.emplace_back();
        return enter();
    }
    bool key(string_t& name) override
    {
        if (!keys_.back().insert(name).second) {
            repeatedKeys.push_back(name);
        }
        return true;
    }
    bool end_object() override
    {
        keys_.pop_back();
        return leave();
    }
    bool start_array(std::size_t) override
    {
        keys_.emplace_back();
        return enter();
    }
    bool end_array() override
    {
        keys_.pop_back();
        return leave();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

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
    std::vector<std::set<std::string>> keys_; // per open object (arrays hold an unused set)
};

// The whole file, or a clear error when it cannot be read or is larger than maxBytes. Read in pieces
// rather than sized first, so a pipe or a file still growing is held to the same cap.
std::string readConfigurationFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw std::runtime_error("configuration file " + file.string() + " is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read configuration file " + file.string());
    }
    std::string text;
    char piece[65536];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            throw std::runtime_error("configuration file " + file.string() + " is larger than " +
                                     std::to_string(maxBytes) + " bytes, the most a configuration may hold");
        }
    }
    if (in.bad()) {
        throw std::runtime_error("cannot read configuration file " + file.string());
    }
    return text;
}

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
    std::string text = readConfigurationFile(file);
    // The parser takes a NUL for the end of the text: what follows one would be dropped unread.
    if (auto nul = text.find('\0'); nul != std::string::npos) {
        throw std::runtime_error("configuration file " + file.string() +
                                 " is not valid JSON: a NUL byte at offset " + std::to_string(nul));
    }
    Scan scan;
    nlohmann::json::sax_parse(text, &scan);
    if (scan.tooDeep) {
        throw std::runtime_error("configuration file " + file.string() + " nests values deeper than " +
                                 std::to_string(maxDepth) + " levels");
    }
    nlohmann::json overrides;
    try {
        // parse() wants the whole text to be one value: anything after the object is an error.
        overrides = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& parseError) {
        throw std::runtime_error("configuration file " + file.string() +
                                 " is not valid JSON: " + parseError.what());
    }
    if (!overrides.is_object()) {
        throw std::runtime_error("configuration file " + file.string() + " must hold a JSON object");
    }
    std::vector<std::string> warnings;
    for (const auto& key : scan.repeatedKeys) {
        warnings.push_back("configuration file " + file.string() + ": \"" + key +
                           "\" is given more than once; the last value is taken");
    }
    // A value of another kind than the default's would be read as 0 or empty later; keep the default.
    for (auto it = overrides.begin(); it != overrides.end();) {
        auto known = values_.find(it.key());
        if (known == values_.end()) {
            // Still taken, as before; most likely it is a misspelt setting.
            warnings.push_back("configuration file " + file.string() + ": \"" + it.key() +
                               "\" is not a setting the game knows");
        }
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
