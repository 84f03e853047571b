#include "platform/share_sheet.h"

#include <emscripten.h>

// A browser has no file manager: the picture itself is offered, through the browser's share where it
// takes files, else as a download.
namespace platform {

namespace {

EM_JS(int, tovisna_offer_file, (const char* path), {
    var page = window.tovisnaPage;
    return page && page.offerFile && page.offerFile(UTF8ToString(path)) ? 1 : 0;
});

} // namespace

bool ShareSheet::showFolder(const std::string&, const std::string& file)
{
    if (file.empty() || tovisna_offer_file(file.c_str()) == 0) {
        engine_.log().warning("Share sheet: the browser cannot offer " + file);
        return false;
    }
    return true;
}

void ShareSheet::sampleInput() {}

} // namespace platform
