#pragma once

#include "engine/core/engine.h"

#include <memory>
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
//
// Whether a launched link really opened is known only later: the handler may fail (no browser, no
// store). request() says how it went, as soon as that is known.
class UrlOpener : public eng::Subsystem {
public:
    enum class LinkState { Pending, Opened, Failed };
    struct LinkOpening {
        std::string url;
        LinkState state = LinkState::Pending;
    };
    // A handler still running this long after its start (a browser kept in the foreground) has
    // opened the link.
    static constexpr double handlerGrace = 3.0;

    static UrlOpener& of(eng::Engine& engine);
    explicit UrlOpener(eng::Engine& engine) : engine_(engine) {}

    // Opened at once when not launching; Failed at once when refused or the handler could not be
    // started; otherwise Pending until the handler ends (Opened on exit status 0, Failed with a log
    // line on any other end) or has run for handlerGrace seconds (Opened).
    std::shared_ptr<const LinkOpening> request(const std::string& url);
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
    // Hands a checked URL to what opens links on this form of the game (a handler process on the
    // desktop, a new tab in the browser) and sets the opening's state; a failure has its log line.
    void launch(const std::shared_ptr<LinkOpening>& opening);

    eng::Engine& engine_;
    bool launching_ = false;
    bool unavailable_ = false;
    std::vector<std::string> opened_;
    struct Child {
        pid_t pid;
        std::shared_ptr<LinkOpening> opening;
        double startedAt;
    };
    std::vector<Child> children_;
};

} // namespace platform
