#pragma once

#include <functional>
#include <vector>

namespace game {

// One ad source of a waterfall: whether it has an ad ready, how to show it, and how to ask it for
// the next one when it has none (some sources ask on their own when asked whether they are ready).
struct AdWaterfallSource {
    std::function<bool()> ready;
    std::function<void()> show;
    std::function<void()> askForOne = [] {};
};

// Shows an ad from the first ready source, in the list's order; each source before it that had none
// is asked for one. Returns whether an ad was shown.
bool showFromFirstReady(const std::vector<AdWaterfallSource>& sources);

} // namespace game
