// Fuzz target: the promo descriptor reader (built and run by scripts/fuzz.sh as promo_fuzz).
#include "game/promo/promo_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto kept = game::parseResponse(text, std::string("com.tovisna.salon"));
    auto all = game::parseResponse(text, std::nullopt);
    // Both readings accept and reject the same texts; dropping the running app only shortens Items.
    if (kept.has_value() != all.has_value()) {
        __builtin_trap();
    }
    if (kept && (kept->AppsCount != all->AppsCount || kept->Version != all->Version ||
                 kept->Items.size() > all->Items.size() ||
                 all->Items.size() != static_cast<std::size_t>(all->AppsCount))) {
        __builtin_trap();
    }
    return 0;
}
