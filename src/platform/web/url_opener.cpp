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

void UrlOpener::launch(const std::shared_ptr<LinkOpening>& opening)
{
    if (tovisna_open_tab(opening->url.c_str()) == 0) {
        engine_.log().warning("URL not opened: the browser refused a new tab: " + opening->url);
        return;
    }
    opening->state = LinkState::Opened;
}

void UrlOpener::sampleInput() {}

} // namespace platform
