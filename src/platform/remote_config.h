#pragma once

#include "engine/core/engine.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

// The remote configuration, read by key. Its booleans come from the configuration's "remote" object;
// a value set by a test or the harness wins over the configured one. A key that is absent reads false.
class RemoteConfig : public eng::Subsystem {
public:
    static RemoteConfig& of(eng::Engine& engine);

    // Takes the boolean members of `remote` (a JSON object); other members are ignored.
    void load(const nlohmann::json& remote);
    bool getBool(std::string_view key) const;
    bool has(std::string_view key) const;
    void setBool(const std::string& key, bool value) { overrides_[key] = value; }

private:
    std::map<std::string, bool, std::less<>> configured_;
    std::map<std::string, bool, std::less<>> overrides_;
};

} // namespace platform
