#pragma once

#include "engine/core/engine.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// The app's persistent data folder: the per-app writable folder that survives restarts (the data
// directory of the run). Empty until the content installs it; game code that finds it empty keeps
// no files.
class DataFolder : public eng::Subsystem {
public:
    static DataFolder& of(eng::Engine& engine);

    const std::filesystem::path& path() const { return path_; }
    void setPath(std::filesystem::path path) { path_ = std::move(path); }

private:
    std::filesystem::path path_;
};

// Writes the whole file beside its final name and renames it into place, so a crash or a failed write
// leaves either the old file or the new one, never a part. Raises eng::Failure when it cannot.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFileAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace platform
