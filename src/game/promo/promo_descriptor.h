#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
}

namespace game {

// One promoted app. A field missing from the document stays absent (distinct from an empty string).
struct AppItem {
    std::optional<std::string> AppTitle;
    std::optional<std::string> IconUrl;
    std::optional<std::string> Id;

    // Writes "Title: ..., icon url: ..., id: ..." to the debug log (an absent field prints empty).
    void Print(eng::Log& log) const;
};

// A promo descriptor as read: AppsCount counts every element of the document's list, Items holds the
// kept ones in document order, and an item's position in Items is its icon number everywhere.
// The more-apps page knows the same record as MoreAppsDescriptor.
struct CrossPromoDescriptor {
    std::int32_t AppsCount = 0;
    std::int32_t Version = 0;
    std::vector<AppItem> Items;

    void Print(eng::Log& log) const;
};
using MoreAppsDescriptor = CrossPromoDescriptor;

inline constexpr const char* KEY_VERSION = "Version";
inline constexpr const char* KEY_APPLIST = "AppsList";
inline constexpr const char* KEY_ANDROID = "-Android";
inline constexpr const char* KEY_IOS = "-iOS";

// Reads one app object. A string field reads as its string; a number or boolean as its JSON text;
// anything else, or an element that is not an object, leaves the field absent.
AppItem parseItem(const nlohmann::json& node);

// Reads a whole document. "Version" is read from its text as a base-10 32-bit integer (3 and "3" both
// read 3; 7.5, "x", an out-of-range number or a missing key read 0); a missing "AppsList-Android"
// reads as an empty list; a root that is not an object reads as version 0 with no apps. None when the
// text holds no JSON value or fails to parse, or when "AppsList-Android" is there but not an array.
// When `runningAppId` is given, an element whose Id equals it exactly is counted but not kept.
std::optional<CrossPromoDescriptor> parseResponse(std::string_view text,
                                                  const std::optional<std::string>& runningAppId);

// The version rule's reading of a value's text.
std::int32_t readVersion(const nlohmann::json& value);

} // namespace game
