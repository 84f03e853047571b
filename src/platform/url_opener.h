#pragma once

#include "engine/core/engine.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// Percent-encodes everything but the unreserved characters (letters, digits, '-', '.', '_', '~'), for
// pieces of a URL that come from downloaded or stored data.
std::string percentEncode(std::string_view text);

// True for the schemes the game opens: http and https (with a host) and market (store links).
bool isOpenableUrl(std::string_view url);

// Opens links in the system's handler. A URL is never handed to a shell: the handler is started with
// an argument vector (xdg-open URL). Only http, https and market links are opened; any other is refused
// with a log line. Every URL that passes is recorded; it is launched only when launching is on (the
// window mode), so headless runs and tests see what would have been opened.
class UrlOpener : public eng::Subsystem {
public:
    static UrlOpener& of(eng::Engine& engine);
    explicit UrlOpener(eng::Engine& engine) : engine_(engine) {}

    // False when the URL was refused or the handler could not be started.
    bool open(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    bool launching() const { return launching_; }
    void setLaunching(bool launching) { launching_ = launching; }
    // Scripted runs: behave as a device with no handler for links (every open fails, with its log line).
    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }

    // Reaps handler processes that have finished.
    void sampleInput() override;

private:
    eng::Engine& engine_;
    bool launching_ = false;
    bool unavailable_ = false;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

} // namespace platform
