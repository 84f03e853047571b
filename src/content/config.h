#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The values an editor would hold and a deployment changes: ad unit ids, keys, links, the promo
// descriptor addresses, the ping address, the store hosts, the app's package id, the log switches.
// Defaults live here and point every network address at loopback; --config FILE and the harness's
// `config KEY VALUE` override them.
class Config {
public:
    Config();

    // Overrides from a file holding one JSON object. Raises std::runtime_error with a clear text when the
    // file cannot be read, is larger than 1 MB, is not one JSON object (a NUL byte included), or nests too
    // deep. A value whose kind differs from the default's (a text where a number belongs) is skipped; a
    // key given twice (the last is taken) and a key the defaults do not have (taken) are warned about.
    // The returned lines are those warnings.
    std::vector<std::string> mergeFile(const std::filesystem::path& file);
    void merge(const nlohmann::json& overrides);
    // A value from text: JSON when it parses (true, 12, "x"), else the text as a string.
    void set(const std::string& key, const std::string& text);

    std::string text(std::string_view key) const;
    bool flag(std::string_view key) const;
    int number(std::string_view key) const;
    bool has(std::string_view key) const;
    const nlohmann::json& values() const { return values_; }

    static nlohmann::json defaults();

private:
    nlohmann::json values_;
};

} // namespace content
