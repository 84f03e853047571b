/*
 * Saves bytes or text by writing a temporary file beside the target and renaming it over the
 * target only once the write, flush and close have succeeded, so a failed save leaves the previous
 * file in place and throws eng::Failure.
 */
#include "platform/atomic_file.h"

#include "engine/core/failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    // The process id keeps two runs sharing a folder from writing the same temporary file.
    std::filesystem::path temporary = path;
    temporary += ".part-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        throw eng::Failure("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands left of &&, so the flush, and likewise the close, runs even after a failed
    // write.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, path, error);
    }
    if (!written || error) {
        // Taken before the cleanup below, which overwrites `error`.
        std::string why = error ? error.message() : std::string(std::strerror(errno));
        std::filesystem::remove(temporary, error);
        throw eng::Failure("cannot write " + path.string() + ": " + why);
    }
}

void writeFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace platform
