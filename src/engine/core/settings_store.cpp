#include "engine/core/settings_store.h"

#include "engine/core/log.h"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <thread>

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                                    "value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* upsertSql = "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                                  "UPDATE SET value = excluded.value";
constexpr const char* deleteSql = "DELETE FROM settings WHERE key = ?1";

// Busy and full are conditions of the moment, not of the file: a file that fails with them is left
// where it is rather than set aside.
bool meansDamaged(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
        return false;
    default:
        return true;
    }
}

struct OpenFailure {
    std::string reason;
    bool damaged = true;
};

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    int prepare(sqlite3* db, const char* sql)
    {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

struct Database {
    sqlite3* db = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { sqlite3_close_v2(db); }
};

// One open connection with its kept statements; everything here is already checked to be our store.
// The database comes first so that it is closed after the statements are finalized.
struct Connection {
    Database database;
    Statement upsert;
    Statement remove;
    std::map<std::string, int, std::less<>> values;
    std::vector<std::string> skipped; // why each unusable row was left out
    bool readOnly = false;            // opened only to read: writes stay in memory
};

std::string errorText(sqlite3* db, int code)
{
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// Runs a statement that returns at most a single text, as the pragmas below do.
std::optional<std::string> singleText(sqlite3* db, const char* sql, OpenFailure& failure)
{
    Statement statement;
    int code = statement.prepare(db, sql);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement.get());
    }
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        return std::string(text != nullptr ? text : "");
    }
    if (code == SQLITE_DONE) {
        return std::string();
    }
    failure = OpenFailure{errorText(db, code), meansDamaged(code)};
    return std::nullopt;
}

// Our table must be there with our columns; a database that holds only other tables belongs to
// something else. Extra tables beside ours are allowed so a later version may add some.
std::optional<std::string> schemaProblem(sqlite3* db, bool& needsTable)
{
    Statement statement;
    if (statement.prepare(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid") !=
        SQLITE_OK) {
        return std::string(sqlite3_errmsg(db));
    }
    std::vector<std::pair<std::string, int>> columns;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        columns.emplace_back(name != nullptr ? name : "", sqlite3_column_int(statement.get(), 1));
    }
    if (code != SQLITE_DONE) {
        return std::string(sqlite3_errmsg(db));
    }
    if (columns.empty()) {
        Statement tables;
        if (tables.prepare(db, "SELECT count(*) FROM sqlite_schema") != SQLITE_OK ||
            sqlite3_step(tables.get()) != SQLITE_ROW) {
            return std::string(sqlite3_errmsg(db));
        }
        if (sqlite3_column_int(tables.get(), 0) != 0) {
            return std::string("it holds other tables but no settings table");
        }
        needsTable = true;
        return std::nullopt;
    }
    const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"value", 0}};
    if (columns != expected) {
        return std::string("its settings table has other columns");
    }
    return std::nullopt;
}

// How a connection opens the file: to read and write (the normal case), only to read, or only to read
// a file whose folder refuses the WAL's companion files (immutable: no locks, no -shm).
enum class Access { ReadWrite, ReadOnly, Immutable };

std::string describeRow(sqlite3_stmt* rows)
{
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
        return "an entry whose key is not a text";
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
    switch (sqlite3_column_type(rows, 1)) {
    case SQLITE_INTEGER:
        return "\"" + name + "\" holds a number outside 32 bits";
    case SQLITE_FLOAT:
        return "\"" + name + "\" holds a fraction";
    case SQLITE_TEXT:
        return "\"" + name + "\" holds a text";
    case SQLITE_BLOB:
        return "\"" + name + "\" holds binary data";
    default:
        return "\"" + name + "\" holds no value";
    }
}

// The name SQLite opens: the path itself, or for an immutable read a URI with the path escaped.
std::string databaseName(const fs::path& file, Access access)
{
    std::string name = file.string();
    if (access != Access::Immutable) {
        return name;
    }
    std::string escaped;
    for (char c : name) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return "file:" + escaped + "?immutable=1";
}

bool openDatabase(const fs::path& file, Access access, Connection& connection, OpenFailure& failure)
{
    int flags =
        access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (access == Access::Immutable) {
        flags |= SQLITE_OPEN_URI;
    }
    // A file that may only be read opens read-only without an error, hence the check right after.
    int code = sqlite3_open_v2(databaseName(file, access).c_str(), &connection.database.db, flags, nullptr);
    if (code != SQLITE_OK) {
        failure = OpenFailure{errorText(connection.database.db, code), meansDamaged(code)};
        return false;
    }
    sqlite3* db = connection.database.db;
    // A file set aside keeps its -wal as it was; a checkpoint on close would fold it in or delete it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
        failure = OpenFailure{"the file cannot be written", true};
        return false;
    }
    return true;
}

// quick_check reads every page, which is cheap for a file this small and finds a garbage header or a
// truncated file now rather than at the first write. Then the file must be ours (schemaProblem).
bool checkStore(sqlite3* db, bool& needsTable, OpenFailure& failure)
{
    auto check = singleText(db, "PRAGMA quick_check", failure);
    if (!check) {
        return false;
    }
    if (*check != "ok") {
        failure = OpenFailure{"integrity check: " + *check, true};
        return false;
    }
    if (auto problem = schemaProblem(db, needsTable)) {
        failure = OpenFailure{*problem, true};
        return false;
    }
    return true;
}

// The journal changes only now, so a file that turned out not to be ours is set aside untouched.
bool prepareForWrites(sqlite3* db, bool needsTable, OpenFailure& failure)
{
    auto mode = singleText(db, "PRAGMA journal_mode=WAL", failure);
    if (!mode) {
        return false;
    }
    if (*mode != "wal") {
        failure = OpenFailure{"the journal cannot be switched to WAL (" + *mode + ")", false};
        return false;
    }
    if (!singleText(db, "PRAGMA synchronous=NORMAL", failure)) {
        return false;
    }
    int code;
    if (needsTable && (code = sqlite3_exec(db, createTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        failure = OpenFailure{errorText(db, code), meansDamaged(code)};
        return false;
    }
    return true;
}

// Every row that is a text key with a 32-bit integer goes into the values; the others are named in
// `skipped`. Returns SQLite's code.
int readRows(Connection& connection)
{
    Statement rows;
    int code = rows.prepare(connection.database.db, "SELECT key, value FROM settings");
    if (code != SQLITE_OK) {
        return code;
    }
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            connection.skipped.push_back(describeRow(rows.get()));
            continue;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        connection.values.emplace(
            std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0))),
            static_cast<int>(value));
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::unique_ptr<Connection> connect(const fs::path& file, OpenFailure& failure,
                                    Access access = Access::ReadWrite)
{
    auto connection = std::make_unique<Connection>();
    connection->readOnly = access != Access::ReadWrite;
    if (!openDatabase(file, access, *connection, failure)) {
        return nullptr;
    }
    sqlite3* db = connection->database.db;
    bool needsTable = false;
    if (!checkStore(db, needsTable, failure)) {
        return nullptr;
    }
    if (access != Access::ReadWrite) {
        // Only the rows are wanted; a file without our table yet reads as an empty store.
        if (needsTable) {
            return connection;
        }
    } else if (!prepareForWrites(db, needsTable, failure)) {
        return nullptr;
    }
    int code = readRows(*connection);
    if (code == SQLITE_OK && access == Access::ReadWrite) {
        code = connection->upsert.prepare(db, upsertSql);
    }
    if (code == SQLITE_OK && access == Access::ReadWrite) {
        code = connection->remove.prepare(db, deleteSql);
    }
    if (code != SQLITE_OK) {
        failure = OpenFailure{errorText(db, code), meansDamaged(code)};
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

// Only a regular file (or none yet) can hold the store. Opening a FIFO blocks until a writer comes,
// and a device or socket never reads as a store: such an entry at the file or at one of its companions
// is refused before SQLite opens anything. A symbolic link counts as what it points at.
std::optional<std::string> notARegularFile(const fs::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        fs::path path = fs::path(file) += suffix;
        const char* kind = nullptr;
        switch (fs::status(path, error).type()) {
        case fs::file_type::fifo:
            kind = "a named pipe";
            break;
        case fs::file_type::socket:
            kind = "a socket";
            break;
        case fs::file_type::character:
        case fs::file_type::block:
            kind = "a device";
            break;
        default:
            continue;
        }
        std::string where = *suffix == '\0' ? std::string("it") : "its " + std::string(suffix + 1) + " file";
        return where + " is " + kind + ", not a regular file";
    }
    return std::nullopt;
}

bool pathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Moves the file and its -wal/-shm companions to "<name>.damaged-<n>" with the first n free for all
// three, so an earlier damaged copy is never overwritten. A companion left behind would be replayed
// into the fresh store, so one that cannot be moved is removed; returns the new name of the main file.
std::optional<fs::path> moveAside(const fs::path& file, std::string& reason)
{
    const std::string suffixes[] = {"", "-wal", "-shm"};
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
        bool free = true;
        for (const auto& suffix : suffixes) {
            free = free && !pathExists(fs::path(aside) += suffix);
        }
        if (free) {
            break;
        }
    }
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        reason = "it cannot be moved aside: " + error.message();
        return std::nullopt;
    }
    for (const auto& suffix : {suffixes[1], suffixes[2]}) {
        fs::path companion = fs::path(file) += suffix;
        if (!pathExists(companion)) {
            continue;
        }
        fs::rename(companion, fs::path(aside) += suffix, error);
        if (error) {
            fs::remove_all(companion, error);
        }
        if (pathExists(companion)) {
            reason = "its " + suffix.substr(1) + " file cannot be moved aside";
            return std::nullopt;
        }
    }
    return aside;
}

// Folds the write-ahead log back into the database file on a thread and connection of its own. A
// checkpoint copies and syncs pages, which takes milliseconds: on the writing thread it would stall the
// frame that happened to cross the threshold. Writes do not depend on it to be durable: a committed
// write is in the log, and whoever opens the file next replays it. A passive checkpoint never takes the
// writer's lock; when it has to wait for a reader, it is the one that waits.
// The thread starts at the first request: most runs never write enough to ask for one, and a store
// opened and closed without it costs no thread start and join.
class Checkpointer {
public:
    explicit Checkpointer(fs::path file) : file_(std::move(file)) {}
    ~Checkpointer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
        sqlite3_close_v2(db_);
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Cheap enough to call after every commit that leaves the log long.
    void request()
    {
        if (requested_.exchange(true)) {
            return;
        }
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    // A failure the thread met, handed to the writing thread for the log (once).
    std::optional<std::string> takeFailure()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(failure_, std::nullopt);
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || requested_.load(); });
            if (stopping_) {
                return;
            }
            requested_ = false;
            lock.unlock();
            std::optional<std::string> failed = checkpoint();
            lock.lock();
            if (failed && !reported_) {
                reported_ = true;
                failure_ = std::move(failed);
            }
        }
    }

    std::optional<std::string> checkpoint()
    {
        if (db_ == nullptr) {
            int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
            if (code != SQLITE_OK) {
                std::string reason = errorText(db_, code);
                sqlite3_close_v2(db_);
                db_ = nullptr;
                return reason;
            }
            sqlite3_busy_timeout(db_, 2000);
            // A connection finds the file's log only at its first read; until then it has none to fold.
            code = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) {
                std::string reason = errorText(db_, code);
                sqlite3_close_v2(db_);
                db_ = nullptr;
                return reason;
            }
        }
        int code = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY) {
            return errorText(db_, code);
        }
        return std::nullopt;
    }

    fs::path file_;
    sqlite3* db_ = nullptr; // used only on the thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> requested_{false};
    bool stopping_ = false;
    bool reported_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

// Log pages after which a commit asks for a checkpoint (SQLite's own automatic one waits for 1000).
constexpr int checkpointPages = 256;

class SqliteSettingsStore final : public SettingsStore {
public:
    // The log must outlive the store: write failures after open are reported there.
    SqliteSettingsStore(std::unique_ptr<Connection> connection, fs::path file, Log* log)
        : connection_(std::move(connection)), file_(std::move(file)), log_(log)
    {
        if (connection_) {
            values_ = std::move(connection_->values);
            checkpointer_ = std::make_unique<Checkpointer>(file_);
            sqlite3* db = connection_->database.db;
            // No checkpoint on the writing thread: the automatic one would run inside a commit.
            sqlite3_wal_autocheckpoint(db, 0);
            sqlite3_wal_hook(db, &SqliteSettingsStore::committed, checkpointer_.get());
        }
    }

    ~SqliteSettingsStore() override
    {
        // The thread's connection goes first, so closing ours (the last one) folds the log in.
        if (connection_) {
            sqlite3_wal_hook(connection_->database.db, nullptr, nullptr);
        }
        checkpointer_.reset();
    }

    int getInt(std::string_view key, int fallback) const override
    {
        auto found = values_.find(key);
        return found != values_.end() ? found->second : fallback;
    }

    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    // The in-memory copy takes the value even when the file refuses it, so the game goes on.
    void setInt(std::string_view key, int value) override
    {
        values_.insert_or_assign(std::string(key), value);
        if (connection_ && !connection_->readOnly) {
            sqlite3_stmt* statement = connection_->upsert.get();
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, value);
            finish(statement, "save", key);
        }
    }

    void deleteKey(std::string_view key) override
    {
        if (auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
        }
        if (connection_ && !connection_->readOnly) {
            sqlite3_stmt* statement = connection_->remove.get();
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            finish(statement, "delete", key);
        }
    }

    std::vector<std::pair<std::string, int>> all() const override { return {values_.begin(), values_.end()}; }

private:
    static int committed(void* checkpointer, sqlite3*, const char*, int logPages)
    {
        if (logPages >= checkpointPages) {
            static_cast<Checkpointer*>(checkpointer)->request();
        }
        return SQLITE_OK;
    }

    void finish(sqlite3_stmt* statement, const char* action, std::string_view key)
    {
        int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE && log_ != nullptr) {
            log_->error("Settings store " + file_.string() + ": could not " + action + " \"" +
                        std::string(key) + "\": " + sqlite3_errmsg(connection_->database.db));
        }
        if (auto failure = checkpointer_->takeFailure(); failure && log_ != nullptr) {
            log_->warning("Settings store " + file_.string() +
                          ": the log could not be folded into the file (" + *failure +
                          "); writes still keep");
        }
    }

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Checkpointer> checkpointer_;
    fs::path file_;
    Log* log_;
    std::map<std::string, int, std::less<>> values_;
};

std::unique_ptr<SettingsStore> memoryFallback(const fs::path& file, Log& log, const std::string& reason)
{
    log.error("Settings store " + file.string() + " cannot be used (" + reason +
              "); settings are kept in memory for this run");
    return std::make_unique<SqliteSettingsStore>(nullptr, file, &log);
}

} // namespace

// A zero-length file is used as an empty store, not set aside: it is what a store killed while being
// created leaves (the file exists before its first page is written), it holds nothing worth keeping, and
// SQLite reads it as a valid empty database, so an error line for it would only alarm.
std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, Log& log)
{
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    OpenFailure failure;
    std::unique_ptr<Connection> connection;
    auto refused = notARegularFile(file);
    if (refused) {
        failure = OpenFailure{*refused, true};
    } else {
        connection = connect(file, failure);
    }
    if (!connection && !refused && pathExists(file)) {
        // A store that may only be read (its file or its folder) is still the player's: use what it
        // holds. Only a file that does not even read as a store is set aside below.
        OpenFailure readFailure;
        connection = connect(file, readFailure, Access::ReadOnly);
        if (!connection) {
            connection = connect(file, readFailure, Access::Immutable);
        }
        if (connection) {
            log.warning("Settings store " + file.string() + " can only be read (" + failure.reason +
                        "); this run's changes will not be saved");
        } else if (readFailure.damaged) {
            failure = readFailure;
        }
    }
    if (!connection && failure.damaged && pathExists(file)) {
        std::string moveProblem;
        auto aside = moveAside(file, moveProblem);
        if (!aside) {
            return memoryFallback(file, log, failure.reason + "; " + moveProblem);
        }
        log.error("Settings store " + file.string() + " is damaged or unreadable (" + failure.reason +
                  "); moved it to " + aside->string() + " and started a fresh store");
        connection = connect(file, failure);
    }
    if (!connection) {
        return memoryFallback(file, log, failure.reason);
    }
    for (const auto& row : connection->skipped) {
        log.warning("Settings store " + file.string() + ": " + row + ", not a 32-bit integer; skipped");
    }
    return std::make_unique<SqliteSettingsStore>(std::move(connection), file, &log);
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory()
{
    return std::make_unique<SqliteSettingsStore>(nullptr, fs::path(), nullptr);
}

} // namespace eng
