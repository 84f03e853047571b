#include "harness/commands.h"
#include "harness/script.h"

#include <algorithm>

namespace harness {

namespace {

// The game reports a failure in two ways: a line on the error channel (guarded calls, sequences, the
// settings store, a bad saved look), or the start-up block of the level map, which writes
// "Error Occured" and the failure's message to the debug log.
bool reportsFailure(const eng::LogLine& line)
{
    return line.channel == eng::LogChannel::Error || line.text.starts_with("Error Occured");
}

// A script names the failures it expects by the start of their line. The promo components are the
// case in point: with no descriptor server on 127.0.0.1:8080 (none runs in tests) each one logs
// "NativeAds: WWW error: ..." and the like, every time its scene shows it. Allowing only those exact
// prefixes keeps every other promo failure (a bad cache file, a bad descriptor) counted.
void expectNoErrorLog(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto allowed = [&](const std::string& text) {
        return std::any_of(args.begin(), args.end(),
                           [&](const std::string& prefix) { return text.starts_with(prefix); });
    };
    std::vector<std::string> found;
    for (const eng::LogLine& line : runner.engine().log().lines()) {
        if (reportsFailure(line) && !allowed(line.text)) {
            found.push_back(line.text);
        }
    }
    if (found.empty()) {
        return;
    }
    std::string message = "expected no error in the log, found " + std::to_string(found.size()) + ":";
    constexpr std::size_t shown = 5;
    for (std::size_t i = 0; i < std::min(found.size(), shown); ++i) {
        message += "\n    " + found[i];
    }
    if (found.size() > shown) {
        message += "\n    ...";
    }
    runner.fail(message);
}

} // namespace

void addPlaythroughCommands(CommandTable& table)
{
    table.add(
        {"expect no-error-log", "expect no-error-log [ALLOWED_PREFIX...]",
         "no line reports a failure (error channel, or \"Error Occured\"), except lines starting with a "
         "prefix given",
         0, Command::anyArgs, CommandTime::AfterStart, expectNoErrorLog});
}

} // namespace harness
