/*
 * Answers boolean lookups from two maps, where overrides_ is searched before configured_ and
 * survives a new load.
 */
#include "platform/remote_config.h"

#include <nlohmann/json.hpp>

namespace platform {

RemoteConfig& RemoteConfig::of(eng::Engine& engine)
{
    return engine.use<RemoteConfig>();
}

void RemoteConfig::load(const nlohmann::json& remote)
{
    // Cleared before the check, so a value that is not an object empties the configured set.
    configured_.clear();
    if (!remote.is_object()) {
        return;
    }
    for (auto it = remote.begin(); it != remote.end(); ++it) {
        // Numbers are not converted: a member set to 1 is skipped and reads false.
        if (it->is_boolean()) {
            configured_[it.key()] = it->get<bool>();
        }
    }
}

bool RemoteConfig::getBool(std::string_view key) const
{
    if (auto found = overrides_.find(key); found != overrides_.end()) {
        return found->second;
    }
    auto found = configured_.find(key);
    return found != configured_.end() && found->second;
}

bool RemoteConfig::has(std::string_view key) const
{
    return overrides_.find(key) != overrides_.end() || configured_.find(key) != configured_.end();
}

} // namespace platform
