/*
 * Tries sources in order: with A empty and B ready, A is asked, B shows, C stays untouched.
 */
#include "game/ads/ad_waterfall.h"

namespace game {

bool showFromFirstReady(const std::vector<AdWaterfallSource>& sources)
{
    for (const auto& source : sources) {
        if (source.ready()) {
            source.show();
            return true;
        }
        source.askForOne();
    }
    return false;
}

} // namespace game
