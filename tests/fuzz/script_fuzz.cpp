// Fuzz target: the play-script reader. Every line is split into words and resolved against the
// command table; the arguments of the commands that take numbers go through their readers. Nothing
// may crash or hang; a refused line is a std::invalid_argument.
#include "harness/commands.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    const auto& table = harness::CommandTable::standard();
    bool started = false;
    for (std::string line; std::getline(text, line);) {
        try {
            auto words = harness::readLine(line);
            if (words.empty()) {
                continue;
            }
            auto [command, args] = table.resolve(words, started);
            started = started || command->name == "start";
            if (command->name == "wait" || command->name == "drag") {
                harness::parseDuration(args.back(), "SECONDS");
            } else if (command->name == "frames" || command->name == "seed" || command->name == "setting") {
                harness::parseInt(args.back(), "N");
            }
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
