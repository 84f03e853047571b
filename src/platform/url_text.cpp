/*
 * Decides which links may be opened and keeps the record of each attempt. open() is request()
 * reduced to yes or no, and request() tests the URL, the unavailable switch and the launching
 * switch in that order, so a refused URL never reaches the list of opened ones. The record is
 * shared with launch(), which can still change it after the caller has its read-only pointer.
 */
#include "platform/url_opener.h"

#include <algorithm>
#include <cctype>

// What links the game opens and how their pieces are written, the same on every platform.
namespace platform {

std::string percentEncode(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0f];
        }
    }
    return encoded;
}

bool isOpenableUrl(std::string_view url)
{
    // Whitespace and control characters never belong in a link; refusing them keeps the handler
    // from seeing anything but one plain URL.
    if (url.empty() || std::any_of(url.begin(), url.end(), [](char c) {
            auto byte = static_cast<unsigned char>(c);
            // The unsigned cast matters here: where char is signed, bytes from 0x80 up would be
            // negative and count as control characters.
            return byte <= 0x20 || byte == 0x7f;
        })) {
        return false;
    }
    auto colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return scheme == "market" && !rest.empty();
}

UrlOpener& UrlOpener::of(eng::Engine& engine)
{
    return engine.use<UrlOpener>();
}

std::shared_ptr<const UrlOpener::LinkOpening> UrlOpener::request(const std::string& url)
{
    // Starts as Failed, so the early returns below need not set it.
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
    if (!launching_) {
        opening->state = LinkState::Opened;
        return opening;
    }
    launch(opening);
    return opening;
}

bool UrlOpener::open(const std::string& url)
{
    // Pending counts as success, since the handler may still fail later.
    return request(url)->state != LinkState::Failed;
}

} // namespace platform
