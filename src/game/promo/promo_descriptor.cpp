/*
 * Turns the JSON text of a promo document into a descriptor. parseResponse sends the version
 * through readVersion and each list element through parseItem, and both rely on textOf to decide
 * which values count as text. Odd values become absent fields or version 0 and do not fail the
 * whole document.
 */
#include "game/promo/promo_descriptor.h"

#include "engine/core/log.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

namespace {

std::optional<std::string> textOf(const nlohmann::json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        // The number 42 becomes "42" and true becomes "true", so an unquoted id still matches its
        // text form.
        return value.dump();
    }
    return std::nullopt;
}

std::optional<std::string> field(const nlohmann::json& node, const char* key)
{
    if (!node.is_object()) {
        return std::nullopt;
    }
    auto found = node.find(key);
    return found == node.end() ? std::nullopt : textOf(*found);
}

} // namespace

void AppItem::Print(eng::Log& log) const
{
    log.debug("Title: " + AppTitle.value_or("") + ", icon url: " + IconUrl.value_or("") +
              ", id: " + Id.value_or(""));
}

void CrossPromoDescriptor::Print(eng::Log& log) const
{
    log.debug("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

std::int32_t readVersion(const nlohmann::json& value)
{
    std::optional<std::string> text = textOf(value);
    if (!text || text->empty()) {
        return 0;
    }
    std::string_view digits = *text;
    // from_chars accepts a minus sign but not a plus, so a leading plus is dropped: "+7" reads 7.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int32_t version = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version, 10);
    // The end test refuses trailing text: "7.5" stops at the dot with 7 already read, and the
    // result is 0.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return version;
}

AppItem parseItem(const nlohmann::json& node)
{
    return AppItem{field(node, "AppTitle"), field(node, "IconUrl"), field(node, "Id")};
}

std::optional<CrossPromoDescriptor> parseResponse(std::string_view text,
                                                  const std::optional<std::string>& runningAppId)
{
    // The false argument turns parse exceptions off; a failure comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return std::nullopt;
    }
    CrossPromoDescriptor descriptor;
    if (!root.is_object()) {
        return descriptor;
    }
    if (auto version = root.find(KEY_VERSION); version != root.end()) {
        descriptor.Version = readVersion(*version);
    }
    auto list = root.find(std::string(KEY_APPLIST) + KEY_ANDROID);
    if (list == root.end()) {
        return descriptor;
    }
    if (!list->is_array()) {
        return std::nullopt;
    }
    descriptor.AppsCount = static_cast<std::int32_t>(list->size());
    for (const auto& element : *list) {
        AppItem item = parseItem(element);
        // Two absent optionals compare equal, so without the first test an item lacking an Id
        // would be dropped whenever no running id is given.
        if (runningAppId && item.Id == runningAppId) {
            continue;
        }
        descriptor.Items.push_back(std::move(item));
    }
    return descriptor;
}

} // namespace game
