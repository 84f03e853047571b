#include "platform/url_opener.h"

#include <emscripten.h>

// In the browser a link opens in a new tab; the page has no handler process to wait for.
namespace platform {

namespace {

// False when the browser refused the new tab (a pop-up blocker).
// With noopener the browser hands back null even when the tab opened; only a throw is a refusal.
EM_JS(int, tovisna_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (refused) {
        return 0;
    }
});

} // namespace

std::shared_ptr<const UrlOpener::LinkOpening> UrlOpener::request(const std::string& url)
{
    auto opening = std::make_shared<LinkOpening>(LinkOpening{url, LinkState::Failed});
    if (!isOpenableUrl(url)) {
        engine_.log().warning("URL not opened: only http, https and market links are allowed: " + url);
        return opening;
    }
    if (unavailable_) {
        engine_.log().warning("URL not opened: nothing on this device opens links: " + url);
        return opening;
    }
    opened_.push_back(url);
    if (launching_ && tovisna_open_tab(url.c_str()) == 0) {
        engine_.log().warning("URL not opened: the browser refused a new tab: " + url);
        return opening;
    }
    opening->state = LinkState::Opened;
    return opening;
}

void UrlOpener::sampleInput() {}

} // namespace platform
