#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// Writes the whole file beside its final name and renames it into place, so a crash or a failed write
// leaves either the old file or the new one, never a part. Raises eng::Failure when it cannot.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFileAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace platform
