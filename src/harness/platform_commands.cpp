/*
 * Turns the words of a platform command into calls on the engine's ad, network, remote
 * configuration and link services. One static array ties each command name to its usage, argument
 * counts and handler. The script runner reaches the handlers through the command table, while
 * callers holding only an engine go through a private table and then back to the array. Handlers
 * share one convention: an empty string means success, text means a failed expectation, and an
 * exception means a malformed command.
 */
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

using Args = std::vector<std::string>;

// Compares the word with the names the ad code itself gives its sources, so scripts and failure
// messages use the same spelling. A source must be in this list to be accepted, and the error text
// repeats the choices by hand, so both change together.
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

// Works as parseSource does, matching case-sensitively against adFormatName over a fixed list.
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

platform::AdFill parseFill(const std::string& word)
{
    if (word == "fill") {
        return platform::AdFill::Fill;
    }
    if (word == "nofill") {
        return platform::AdFill::NoFill;
    }
    if (word == "skip") {
        return platform::AdFill::Skip;
    }
    throw std::invalid_argument("the ad answer must be fill, nofill or skip, not '" + word + "'");
}

// True for `yes`, false for `no`; anything else is a script error showing the usage.
bool parseSwitch(const std::string& word, const char* yes, const char* no, const std::string& usage)
{
    if (word != yes && word != no) {
        throw std::invalid_argument("usage: " + usage);
    }
    return word == yes;
}

// The returned words must equal those expectBanner accepts, because the two are compared as text.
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
    // Reached only by a value outside the enumerators. It equals no word expectBanner accepts, so
    // such a state fails the expectation.
    return "?";
}

// Each handler gets the words after the command's name, already counted. A control returns an empty
// string; an expectation returns what was seen instead when it does not hold.
using Handler = std::string (*)(eng::Engine& engine, const Args& args);

// One row per command. Handlers index args without checking its size, so minArgs must cover every
// argument a handler reads unconditionally.
struct Control {
    const char* name;
    const char* usage;
    const char* help;
    std::size_t minArgs;
    std::size_t maxArgs;
    Handler run;
};

// All three words are parsed before setFill is entered, so a bad word throws without changing any
// answer. With several bad words, which one is reported depends on the compiler's evaluation
// order.
std::string setAdFill(eng::Engine& engine, const Args& args)
{
    platform::AdNetworks::of(engine).setFill(parseSource(args[0]), parseFormat(args[1]), parseFill(args[2]));
    return {};
}

std::string setReachable(eng::Engine& engine, const Args& args)
{
    platform::Network::of(engine).setReachable(
        parseSwitch(args[0], "on", "off", "platform reachable on|off"));
    return {};
}

std::string setPing(eng::Engine& engine, const Args& args)
{
    auto& network = platform::Network::of(engine);
    const std::string& reply = args[0];
    if (reply == "none") {
        // An empty optional stands for a ping that is never answered, which is distinct from the
        // failure simulated below.
        network.simulatePing(std::nullopt);
    } else if (reply == "fail") {
        network.simulatePingFailure();
    } else {
        int ms = 0;
        auto [end, error] = std::from_chars(reply.data(), reply.data() + reply.size(), ms);
        // The whole word must be a number: "12ms" parses as 12 but stops at the "m", "-5" parses
        // but is negative, and an empty or overflowing word sets the error. "0" is accepted.
        if (error != std::errc() || end != reply.data() + reply.size() || ms < 0) {
            throw std::invalid_argument("the ping reply must be whole milliseconds, none or fail, not '" +
                                        reply + "'");
        }
        network.simulatePing(ms);
    }
    return {};
}

std::string setRemote(eng::Engine& engine, const Args& args)
{
    // Parsed before the set, so a word other than true or false leaves the configuration
    // untouched. The key is passed on unchecked.
    bool on = parseSwitch(args[1], "true", "false", "platform remote KEY true|false");
    platform::RemoteConfig::of(engine).setBool(args[0], on);
    return {};
}

std::string expectOpenedUrl(eng::Engine& engine, const Args& args)
{
    // Searches everything opened so far, so neither order nor repeats matter, and one exact match
    // is enough.
    const auto& opened = platform::UrlOpener::of(engine).openedUrls();
    for (const auto& url : opened) {
        if (url == args[0]) {
            return {};
        }
    }
    std::string failure = "expected the link " + args[0] + " to be opened; ";
    if (opened.empty()) {
        return failure + "no link was opened";
    }
    failure += "opened:";
    for (const auto& url : opened) {
        failure += " " + url;
    }
    return failure;
}

std::string expectBanner(eng::Engine& engine, const Args& args)
{
    const std::string& expected = args[0];
    // A misspelt state is a script error here; otherwise it would look like an expectation that
    // did not hold.
    if (expected != "shown" && expected != "hidden" && expected != "absent") {
        throw std::invalid_argument("usage: expect banner shown|hidden|absent");
    }
    std::string state = bannerName(platform::AdNetworks::of(engine).banner().state);
    return state == expected ? std::string() : "expected the banner " + expected + ", it is " + state;
}

// `expect ad none` or `expect ad SOURCE FORMAT`.
std::string expectAd(eng::Engine& engine, const Args& args)
{
    std::string expected;
    // The table lets one or two words through, so a lone word other than "none" falls to the usage
    // error, while "none banner" goes on to parseSource and is refused there.
    if (args.size() == 1 && args[0] == "none") {
        expected = "none";
    } else if (args.size() == 2) {
        expected = std::string(platform::adSourceName(parseSource(args[0]))) + " " +
                   platform::adFormatName(parseFormat(args[1]));
    } else {
        throw std::invalid_argument("usage: expect ad none|SOURCE FORMAT");
    }
    // Null means no ad is on screen. Both sides become text, so expecting "video rewarded" while
    // mediation shows one reports "it is mediation rewarded".
    const auto* shown = platform::AdNetworks::of(engine).shownAd();
    std::string seen = shown == nullptr ? std::string("none")
                                        : std::string(platform::adSourceName(shown->source)) + " " +
                                              platform::adFormatName(shown->format);
    return seen == expected ? std::string()
                            : "expected the ad on screen to be " + expected + ", it is " + seen;
}

// Names must stay unique, since controlNamed returns the first match.
const Control controls[] = {
    {"platform ads", "platform ads SOURCE FORMAT fill|nofill|skip",
     "how an ad source answers (SOURCE primary|video|mediation|second, FORMAT banner|interstitial|rewarded)",
     3, 3, setAdFill},
    {"platform reachable", "platform reachable on|off", "whether the network is reachable", 1, 1,
     setReachable},
    {"platform ping", "platform ping MS|none|fail", "the ping's reply time, never answered, or failed", 1, 1,
     setPing},
    {"platform remote", "platform remote KEY true|false", "a remote configuration switch", 2, 2, setRemote},
    {"expect opened-url", "expect opened-url URL", "some link opened so far was exactly URL", 1, 1,
     expectOpenedUrl},
    {"expect banner", "expect banner shown|hidden|absent", "the banner's state", 1, 1, expectBanner},
    {"expect ad", "expect ad none|SOURCE FORMAT", "the full-screen ad on screen now", 1, 2, expectAd},
};

// The names looked up come from a table built from the same array, so a miss is a programming
// error and raises logic_error, not the invalid_argument used for script mistakes.
const Control& controlNamed(const std::string& name)
{
    for (const auto& control : controls) {
        if (name == control.name) {
            return control;
        }
    }
    throw std::logic_error("no platform control '" + name + "'");
}

// The platform entries alone, for callers that hold an engine but run no script.
const CommandTable& platformTable()
{
    // Built on the first call and kept for the rest of the program.
    static const CommandTable table = [] {
        CommandTable built;
        addPlatformCommands(built);
        return built;
    }();
    return table;
}

} // namespace

bool isPlatformCommand(const std::vector<std::string>& words)
{
    return platformTable().find(words) != nullptr;
}

bool runPlatformCommand(eng::Engine& engine, const std::vector<std::string>& words, std::string& failure)
{
    if (!isPlatformCommand(words)) {
        throw std::invalid_argument("not a platform command: '" + joinWords(words) + "'");
    }
    auto resolved = platformTable().resolve(words, true);
    // Calls the handler directly, since the table's own callback needs a ScriptRunner. On success
    // this clears whatever failure held; if the handler throws, failure keeps its old value.
    failure = controlNamed(resolved.command->name).run(engine, resolved.args);
    return failure.empty();
}

void addPlatformCommands(CommandTable& table)
{
    for (const Control& control : controls) {
        // The lambda copies this pointer, so the stored callback does not depend on the loop's
        // reference.
        Handler run = control.run;
        table.add({control.name, control.usage, control.help, control.minArgs, control.maxArgs,
                   CommandTime::Anytime, [run](ScriptRunner& runner, const Args& args) {
                       std::string failure = run(runner.engine(), args);
                       // Only unmet expectations are passed to fail; exceptions from a handler
                       // leave the callback and are the caller's to handle.
                       if (!failure.empty()) {
                           runner.fail(failure);
                       }
                   }});
    }
}

} // namespace harness
