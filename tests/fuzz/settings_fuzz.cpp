// Fuzz target: the settings store read at start-up. The input is a settings file as a broken disk or a
// careless hand might leave it; opening must give a usable store (the file's values, or defaults after
// setting it aside) and the game's start-up reads must not fail.
#include "engine/core/log.h"
#include "engine/core/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("tovisna-settings-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "settings.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Log log;
    auto store = eng::SettingsStore::open(folder / "settings.db", log);
    for (const char* key : {"LevelUnlocks", "MuteGame", "hairid", "dressid", "privacy", "rateus"}) {
        (void)store->getInt(key, -1);
    }
    store->setInt("LevelUnlocks", 1);
    if (store->getInt("LevelUnlocks") != 1) {
        __builtin_trap();
    }
    return 0;
}
