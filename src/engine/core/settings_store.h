#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Log;

// The persistent settings: string keys to 32-bit integers in one SQLite file (WAL journal,
// synchronous=NORMAL). Every write is its own statement and is durable when setInt returns: a crash of
// the process right after it loses nothing, a crash during it leaves the old or the new value. Writes
// never checkpoint the log themselves: a thread of the store does that beside them.
class SettingsStore {
public:
    // Opens or creates the store. A file that is damaged or unreadable (garbage, truncated, a directory
    // in its place, another program's database) is moved aside under another name with a log line, and a
    // fresh store starts; a named pipe, socket or device in its place is set aside the same way without
    // being opened. A zero-length file is an empty store to SQLite and is kept.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log& log);
    // A store that lives only in memory, for tests and for runs without a data folder.
    static std::unique_ptr<SettingsStore> inMemory();

    virtual ~SettingsStore() = default;

    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // Every key and value, sorted by key.
    virtual std::vector<std::pair<std::string, int>> all() const = 0;
};

} // namespace eng
