/*
 * Reads a flag from the settings and reports odd values without correcting them: a stored 7 is
 * logged and still returned as 7.
 */
#include "game/app/stored_flag.h"

#include "engine/core/engine.h"

#include <string>

namespace game {

int readStoredFlag(eng::Engine& engine, std::string_view key, std::string_view otherwise)
{
    int value = engine.settings().getInt(key, 0);
    if (value != 0 && value != 1) {
        engine.log().warning(std::string(key) + " = " + std::to_string(value) + " is neither 0 nor 1; " +
                             std::string(otherwise));
    }
    return value;
}

} // namespace game
