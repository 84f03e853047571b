#include "harness/platform_commands.h"

#include "harness/commands.h"
#include "harness/script.h"

#include "platform/ads/ad_networks.h"
#include "platform/network.h"
#include "platform/remote_config.h"
#include "platform/url_opener.h"

#include <charconv>
#include <stdexcept>

namespace harness {

namespace {

void requireCount(const std::vector<std::string>& words, std::size_t count, const char* usage)
{
    if (words.size() != count) {
        throw std::invalid_argument(std::string("usage: ") + usage);
    }
}

platform::AdSource parseSource(const std::string& word)
{
    for (auto source : {platform::AdSource::Primary, platform::AdSource::Video, platform::AdSource::Mediation,
                        platform::AdSource::Second}) {
        if (word == platform::adSourceName(source)) {
            return source;
        }
    }
    throw std::invalid_argument("the ad source must be primary, video, mediation or second, not '" + word +
                                "'");
}

platform::AdFormat parseFormat(const std::string& word)
{
    for (auto format :
         {platform::AdFormat::Banner, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded}) {
        if (word == platform::adFormatName(format)) {
            return format;
        }
    }
    throw std::invalid_argument("the ad format must be banner, interstitial or rewarded, not '" + word + "'");
}

const char* bannerName(platform::AdNetworks::BannerState state)
{
    switch (state) {
    case platform::AdNetworks::BannerState::Absent:
        return "absent";
    case platform::AdNetworks::BannerState::Hidden:
        return "hidden";
    case platform::AdNetworks::BannerState::Shown:
        return "shown";
    }
    return "?";
}

void platformCommand(eng::Engine& engine, const std::vector<std::string>& words)
{
    if (words.size() < 2) {
        throw std::invalid_argument("usage: platform ads|reachable|ping|remote ...");
    }
    const std::string& what = words[1];
    if (what == "ads") {
        requireCount(words, 5, "platform ads SOURCE FORMAT fill|nofill|skip");
        platform::AdSource source = parseSource(words[2]);
        platform::AdFormat format = parseFormat(words[3]);
        platform::AdFill fill = platform::AdFill::Fill;
        if (words[4] == "nofill") {
            fill = platform::AdFill::NoFill;
        } else if (words[4] == "skip") {
            fill = platform::AdFill::Skip;
        } else if (words[4] != "fill") {
            throw std::invalid_argument("the ad answer must be fill, nofill or skip, not '" + words[4] + "'");
        }
        platform::AdNetworks::of(engine).setFill(source, format, fill);
    } else if (what == "reachable") {
        requireCount(words, 3, "platform reachable on|off");
        if (words[2] != "on" && words[2] != "off") {
            throw std::invalid_argument("usage: platform reachable on|off");
        }
        platform::Network::of(engine).setReachable(words[2] == "on");
    } else if (what == "ping") {
        requireCount(words, 3, "platform ping MS|none|fail");
        auto& network = platform::Network::of(engine);
        if (words[2] == "none") {
            network.simulatePing(std::nullopt);
        } else if (words[2] == "fail") {
            network.simulatePingFailure();
        } else {
            int ms = 0;
            const std::string& text = words[2];
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            if (error != std::errc() || end != text.data() + text.size() || ms < 0) {
                throw std::invalid_argument("the ping reply must be whole milliseconds, none or fail, not '" +
                                            text + "'");
            }
            network.simulatePing(ms);
        }
    } else if (what == "remote") {
        requireCount(words, 4, "platform remote KEY true|false");
        if (words[3] != "true" && words[3] != "false") {
            throw std::invalid_argument("usage: platform remote KEY true|false");
        }
        platform::RemoteConfig::of(engine).setBool(words[2], words[3] == "true");
    } else {
        throw std::invalid_argument("unknown platform control '" + what + "' (ads, reachable, ping, remote)");
    }
}

bool expectation(eng::Engine& engine, const std::vector<std::string>& words, std::string& failure)
{
    const std::string& what = words[1];
    auto& ads = platform::AdNetworks::of(engine);
    if (what == "opened-url") {
        requireCount(words, 3, "expect opened-url URL");
        const auto& opened = platform::UrlOpener::of(engine).openedUrls();
        for (const auto& url : opened) {
            if (url == words[2]) {
                return true;
            }
        }
        failure = "expected the link " + words[2] + " to be opened; ";
        if (opened.empty()) {
            failure += "no link was opened";
        } else {
            failure += "opened:";
            for (const auto& url : opened) {
                failure += " " + url;
            }
        }
        return false;
    }
    if (what == "banner") {
        requireCount(words, 3, "expect banner shown|hidden|absent");
        if (words[2] != "shown" && words[2] != "hidden" && words[2] != "absent") {
            throw std::invalid_argument("usage: expect banner shown|hidden|absent");
        }
        std::string state = bannerName(ads.banner().state);
        if (state != words[2]) {
            failure = "expected the banner " + words[2] + ", it is " + state;
            return false;
        }
        return true;
    }
    // expect ad none | expect ad SOURCE FORMAT
    const auto* shown = ads.shownAd();
    std::string seen = shown == nullptr ? std::string("none")
                                        : std::string(platform::adSourceName(shown->source)) + " " +
                                              platform::adFormatName(shown->format);
    std::string expected;
    if (words.size() == 3 && words[2] == "none") {
        expected = "none";
    } else if (words.size() == 4) {
        expected = std::string(platform::adSourceName(parseSource(words[2]))) + " " +
                   platform::adFormatName(parseFormat(words[3]));
    } else {
        throw std::invalid_argument("usage: expect ad none|SOURCE FORMAT");
    }
    if (seen != expected) {
        failure = "expected the ad on screen to be " + expected + ", it is " + seen;
        return false;
    }
    return true;
}

} // namespace

bool isPlatformCommand(const std::vector<std::string>& words)
{
    if (words.empty()) {
        return false;
    }
    if (words[0] == "platform") {
        return true;
    }
    return words[0] == "expect" && words.size() >= 2 &&
           (words[1] == "opened-url" || words[1] == "banner" || words[1] == "ad");
}

bool runPlatformCommand(eng::Engine& engine, const std::vector<std::string>& words, std::string& failure)
{
    if (!isPlatformCommand(words)) {
        throw std::invalid_argument("not a platform command: '" + (words.empty() ? std::string() : words[0]) +
                                    "'");
    }
    if (words[0] == "platform") {
        platformCommand(engine, words);
        return true;
    }
    return expectation(engine, words, failure);
}

} // namespace harness

namespace harness {

void addPlatformCommands(CommandTable& table)
{
    using T = CommandTime;
    constexpr auto any = Command::anyArgs;
    // Each entry hands the whole line to runPlatformCommand, which reads its own words.
    auto entry = [&table](std::string name, std::string usage, std::string help, std::size_t minArgs,
                          std::size_t maxArgs) {
        std::string first = name.substr(0, name.find(' '));
        std::string second = name.substr(name.find(' ') + 1);
        table.add({std::move(name), std::move(usage), std::move(help), minArgs, maxArgs, T::Anytime,
                   [first, second](ScriptRunner& runner, const std::vector<std::string>& args) {
                       std::vector<std::string> words{first, second};
                       words.insert(words.end(), args.begin(), args.end());
                       std::string failure;
                       if (!runPlatformCommand(runner.engine(), words, failure)) {
                           runner.fail(failure);
                       }
                   }});
    };
    entry("platform ads", "platform ads SOURCE FORMAT fill|nofill|skip",
          "how an ad source answers (SOURCE primary|video|mediation|second, FORMAT banner|interstitial|rewarded)", 0,
          any);
    entry("platform reachable", "platform reachable on|off", "whether the network is reachable", 0, any);
    entry("platform ping", "platform ping MS|none|fail", "the ping's reply time, never answered, or failed", 0, any);
    entry("platform remote", "platform remote KEY true|false", "a remote configuration switch", 0, any);
    entry("expect opened-url", "expect opened-url URL", "some link opened so far was exactly URL", 0, any);
    entry("expect banner", "expect banner shown|hidden|absent", "the banner's state", 0, any);
    entry("expect ad", "expect ad none|SOURCE FORMAT", "the full-screen ad on screen now", 0, any);
    table.add({"platform", "platform ads|reachable|ping|remote ...", "", 0, any, T::Anytime,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   std::vector<std::string> words{"platform"};
                   words.insert(words.end(), args.begin(), args.end());
                   std::string ignored;
                   runPlatformCommand(runner.engine(), words, ignored);
               }});
}

} // namespace harness
