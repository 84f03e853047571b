// Fuzz target: the configuration reader. Any file either merges (with warnings for values of the wrong
// kind, unknown and repeated keys) or is refused with a std::runtime_error; nothing may crash or overflow
// the stack.
#include "content/config.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("tovisna-config-fuzz-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    content::Config config;
    try {
        config.mergeFile(file);
        // A NUL ends the parser's text early: a file holding one must never be taken.
        if (std::memchr(data, 0, size) != nullptr) {
            __builtin_trap();
        }
        (void)config.text("appTitle");
        (void)config.number("pingPort");
        (void)config.flag("logOn");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
