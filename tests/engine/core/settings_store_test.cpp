#include "engine/core/log.h"
#include "engine/core/settings_store.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::Log;
using eng::LogChannel;
using eng::SettingsStore;

class TempDir {
public:
    TempDir()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("tovisna-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> errorLines(const Log& log)
{
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
        if (line.channel == LogChannel::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Each entry of a folder by name: a file's size and hash, or a directory's entry names.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string content = "directory:";
        const auto type = entry.symlink_status().type();
        if (type == fs::file_type::symlink) {
            content = "link to " + fs::read_symlink(entry.path()).string();
        } else if (type == fs::file_type::fifo || type == fs::file_type::socket) {
            content = type == fs::file_type::fifo ? "named pipe" : "socket"; // reading would block
        } else if (entry.is_directory()) {
            for (const auto& inside : fs::directory_iterator(entry.path())) {
                content += " " + inside.path().filename().string();
            }
        } else {
            const std::string bytes = readFile(entry.path());
            content =
                std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
        }
        entries[entry.path().filename().string()] = content;
    }
    return entries;
}

TEST(SettingsStore, RoundTripsValuesInMemoryAndAcrossReopen)
{
    TempDir dir;
    const fs::path file = dir.path() / "not" / "yet" / "there" / "settings.db";
    Log log;
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<SettingsStore>()> open;
        bool persistent;
    };
    const Kind kinds[] = {{"in memory", [] { return SettingsStore::inMemory(); }, false},
                          {"file", [&] { return SettingsStore::open(file, log); }, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto store = kind.open();
        EXPECT_EQ(store->getInt("Volume", 7), 7);
        EXPECT_EQ(store->getInt("Volume"), 0);
        EXPECT_FALSE(store->hasKey("Volume"));

        store->setInt("zeta", INT_MIN);
        store->setInt("Volume", 3);
        store->setInt("Volume", 5);
        store->setInt("alpha", INT_MAX);
        store->setInt("gone", 1);
        store->deleteKey("gone");
        store->deleteKey("never set");
        const std::vector<std::pair<std::string, int>> expected{
            {"Volume", 5}, {"alpha", INT_MAX}, {"zeta", INT_MIN}};
        EXPECT_EQ(store->all(), expected);
        EXPECT_TRUE(store->hasKey("Volume"));
        EXPECT_FALSE(store->hasKey("gone"));
        EXPECT_EQ(store->getInt("gone", -1), -1);

        if (kind.persistent) {
            store.reset();
            store = kind.open();
            EXPECT_EQ(store->all(), expected) << "after reopen";
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

using Acks = std::vector<std::pair<std::string, int>>;

// Runs the writer on `file` and kills it with SIGKILL once `runFor` has passed, counted from its first
// acknowledged write or, when `fromStart`, from the fork. Returns every complete ack line it sent.
Acks runAndKill(const fs::path& file, bool fromStart, std::chrono::milliseconds runFor)
{
    using Clock = std::chrono::steady_clock;
    const std::string writer = std::string(TOVISNA_TEST_HELPER_DIR) + "/settings_writer";
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(writer.c_str(), writer.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);

    std::string received;
    std::optional<Clock::time_point> killAt;
    if (fromStart) {
        killAt = Clock::now() + runFor;
    }
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    char buffer[4096];
    for (;;) {
        if (!killAt && received.find('\n') != std::string::npos) {
            killAt = Clock::now() + runFor;
        }
        const auto until = killAt.value_or(giveUp);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left)) > 0) {
            const auto got = ::read(out[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::kill(pid, SIGKILL);
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;

    Acks acks;
    std::istringstream lines(received.substr(0, received.rfind('\n') + 1));
    for (std::string word, key; lines >> word >> key;) {
        int value = 0;
        lines >> value;
        EXPECT_EQ(word, "ack");
        acks.emplace_back(key, value);
    }
    return acks;
}

// The writer sets "k<i % 50>" = i and then "count" = i for i = 1, 2, ... going on from the stored count,
// so the only states a sound store can be in are the writes up to "count" plus at most the next one.
TEST(SettingsStore, KeepsEveryAcknowledgedWriteWhenTheWriterIsKilled)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    std::set<std::string> writerKeys{"count"};
    for (int j = 0; j < 50; ++j) {
        writerKeys.insert("k" + std::to_string(j));
    }
    std::mt19937 random(20240611);
    std::map<std::string, int> promised;
    std::size_t acked = 0;
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Every fourth kill is timed from the fork, so some land while the store is being opened or created.
        const bool fromStart = run % 4 == 0;
        const auto runFor =
            std::chrono::milliseconds(std::uniform_int_distribution(1, fromStart ? 15 : 30)(random));
        const Acks acks = runAndKill(file, fromStart, runFor);
        EXPECT_TRUE(fromStart || !acks.empty()) << "the writer never acknowledged a write";
        acked += acks.size();
        for (const auto& [key, value] : acks) {
            promised[key] = std::max(promised[key], value);
        }

        Log log;
        auto store = SettingsStore::open(file, log);
        EXPECT_TRUE(log.lines().empty()) << "the store was damaged: " << log.lines().front().text;
        for (const auto& [key, least] : promised) {
            EXPECT_GE(store->getInt(key, 0), least) << key << " lost an acknowledged write";
        }
        const int count = store->getInt("count", 0);
        for (int j = 0; j < 50; ++j) {
            const int done = std::max(0, count - ((count - j) % 50 + 50) % 50);
            const int value = store->getInt("k" + std::to_string(j), 0);
            EXPECT_TRUE(value == done || ((count + 1) % 50 == j && value == count + 1))
                << "k" << j << " = " << value << " with count " << count;
        }
        for (const auto& [key, value] : store->all()) {
            EXPECT_TRUE(writerKeys.count(key) == 1) << "unexpected key " << key;
            promised[key] = value;
        }
    }
    EXPECT_GT(acked, 60u);
    EXPECT_EQ(snapshot(dir.path()).count("settings.db.damaged-1"), 0u);
}

std::string garbage(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

std::function<void(const fs::path&)> withSql(std::string sql)
{
    return [sql](const fs::path& file) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
}

// A store of many pages, most of them freed again, so the table alone reads fine over damaged free pages.
void writeLargeStore(const fs::path& file)
{
    Log log;
    auto store = SettingsStore::open(file, log);
    for (int i = 0; i < 400; ++i) {
        store->setInt(std::string(100, 'a') + std::to_string(i), i);
    }
    for (int i = 10; i < 400; ++i) {
        store->deleteKey(std::string(100, 'a') + std::to_string(i));
    }
}

void writeTruncatedStore(const fs::path& file)
{
    writeLargeStore(file);
    const auto size = fs::file_size(file);
    ASSERT_GT(size, 8u * 4096u) << "too small to cut in the middle";
    fs::resize_file(file, size / 2 + 1000);
}

// Only a check of the whole file finds this at open; the table reads fine until a write reuses a free page.
void writeStoreWithGarbageFreePages(const fs::path& file)
{
    writeLargeStore(file);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[36];
    bytes.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned firstFreePage = header[32] << 24 | header[33] << 16 | header[34] << 8 | header[35];
    const unsigned pageSize = header[16] << 8 | header[17];
    ASSERT_GT(firstFreePage, 1u);
    bytes.seekp((firstFreePage - 1) * pageSize);
    bytes << garbage(pageSize, 3);
}

void bindSocket(const fs::path& file)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = file.string();
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket); // the socket's entry in the folder stays
}

TEST(SettingsStore, SetsADamagedFileAsideAndStartsFresh)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool setAside;
    };
    const Case cases[] = {
        {"garbage bytes with a wal beside",
         [](const fs::path& file) {
             writeFile(file, garbage(8192, 1));
             writeFile(fs::path(file) += "-wal", garbage(5000, 2));
         },
         true},
        {"a store cut in the middle", writeTruncatedStore, true},
        {"a store with garbage over its free pages", writeStoreWithGarbageFreePages, true},
        // An empty file is what a store killed while being created leaves; it is used as it is.
        {"zero length", [](const fs::path& file) { writeFile(file, ""); }, false},
        {"a directory", [](const fs::path& file) { fs::create_directories(file / "inside"); }, true},
        {"a settings table with other columns",
         withSql(
             "CREATE TABLE settings (name TEXT, amount REAL); INSERT INTO settings VALUES ('Volume', 0.5)"),
         true},
        {"another program's database", withSql("CREATE TABLE scores (player TEXT, points INTEGER)"), true},
        // Opening a named pipe would wait for a writer for ever; none of these is opened at all.
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, true},
        {"a store whose wal is a named pipe",
         [](const fs::path& file) {
             withSql("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")(file);
             ASSERT_EQ(::mkfifo((fs::path(file) += "-wal").c_str(), 0600), 0);
         },
         true},
        {"a socket", bindSocket, true},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }, true},
    };
    TempDir dir;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / std::to_string(index++);
        const fs::path file = folder / "settings.db";
        fs::create_directories(folder);
        c.make(file);
        // An earlier damaged copy must survive: the new one takes the next free name.
        writeFile(folder / "settings.db.damaged-1", "earlier");
        auto expected = snapshot(folder);
        {
            Log log;
            auto store = SettingsStore::open(file, log);
            EXPECT_EQ(store->getInt("Volume", 7), 7);
            EXPECT_TRUE(store->all().empty());
            store->setInt("Volume", 3);
            const auto errors = errorLines(log);
            if (c.setAside) {
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            } else {
                EXPECT_TRUE(log.lines().empty());
            }
        }
        {
            Log log;
            auto store = SettingsStore::open(file, log);
            EXPECT_EQ(store->getInt("Volume", 7), 3);
            EXPECT_TRUE(log.lines().empty());
        }

        // Each file the case made now sits under the next damaged name, unchanged.
        if (c.setAside) {
            for (const auto& name : {std::string("settings.db"), std::string("settings.db-wal")}) {
                if (auto found = expected.find(name); found != expected.end()) {
                    expected["settings.db.damaged-2" + name.substr(11)] = found->second;
                    expected.erase(found);
                }
            }
        }
        auto found = snapshot(folder);
        expected.erase("settings.db");
        found.erase("settings.db");
        // Companions SQLite made while looking at the file may go along; they hold nothing of it.
        for (const auto* companion : {"settings.db.damaged-2-wal", "settings.db.damaged-2-shm"}) {
            if (expected.count(companion) == 0) {
                found.erase(companion);
            }
        }
        EXPECT_EQ(found, expected);
    }
}

// How many of the keys "key0".."key<count-1>" the database file holds without its log, read from a copy
// (the copy may catch the file mid-write, which reads as not yet).
int keysInTheFileAlone(const fs::path& file, const fs::path& copy, int count)
{
    std::error_code error;
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    fs::remove(fs::path(copy) += "-wal", error);
    fs::remove(fs::path(copy) += "-shm", error);
    sqlite3* db = nullptr;
    int found = 0;
    if (sqlite3_open_v2(("file:" + copy.string() + "?immutable=1").c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM settings WHERE key LIKE 'key%' AND value < ?1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(statement, 1, count);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                found = sqlite3_column_int(statement, 0);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
}

// Writes never checkpoint on the caller's thread; the store's own thread folds the log into the file,
// and the log is then reused from its start instead of growing with every write.
TEST(SettingsStore, FoldsTheLogIntoTheFileOnItsOwnThreadAndReusesTheLog)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    const fs::path wal = fs::path(file) += "-wal";
    constexpr int batch = 600;
    constexpr int rounds = 6;
    // A fold is asked for once the log holds 256 pages, so the last writes of a batch may stay in the
    // log (until the next fold or the close) when the log started over during the batch.
    constexpr int unfoldedAtMost = 256;
    Log log;
    auto store = SettingsStore::open(file, log);
    auto waitUntilFolded = [&](int count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (keysInTheFileAlone(file, dir.path() / "copy.db", count) < count &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return keysInTheFileAlone(file, dir.path() / "copy.db", count);
    };
    // The log starts over at a write that finds it folded and unread; a write that meets the folding
    // connection still reading appends instead, which a busy machine may make happen to a batch now
    // and then, but not to five in a row. A log that never starts over holds a page (4 KB) for every
    // one of the writes.
    for (int i = 0; i < rounds * batch; ++i) {
        store->setInt("key" + std::to_string(i), i);
        if ((i + 1) % batch == 0) {
            EXPECT_GE(waitUntilFolded(i + 1), i + 1 - unfoldedAtMost)
                << "the log was never folded into the file";
        }
    }
    EXPECT_LT(fs::file_size(wal), std::uintmax_t(rounds) * batch * 4096 * 3 / 4)
        << "the log grows instead of starting over";
    EXPECT_TRUE(log.lines().empty());

    store.reset();
    auto reopened = SettingsStore::open(file, log);
    EXPECT_EQ(reopened->all().size(), std::size_t(rounds * batch));
    EXPECT_EQ(reopened->getInt("key3599", -1), 3599);
}

TEST(SettingsStore, FallsBackToMemoryWhenNoStoreCanBeCreated)
{
    TempDir dir;
    writeFile(dir.path() / "a file", "not a folder");
    const fs::path file = dir.path() / "a file" / "settings.db";
    Log log;
    auto store = SettingsStore::open(file, log);
    ASSERT_NE(store, nullptr);
    store->setInt("Volume", 3);
    EXPECT_EQ(store->getInt("Volume", 7), 3);
    const auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
}

TEST(SettingsStore, LogsAWriteTheFileRefusesAndKeepsTheValue)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    Log log;
    auto store = SettingsStore::open(file, log);
    withSql("DROP TABLE settings")(file);
    store->setInt("Volume", 4);
    EXPECT_EQ(store->getInt("Volume", 7), 4);
    const auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Volume"), std::string::npos) << errors[0];
}

} // namespace

namespace {

// Runs `body` in a child process that cannot override file permissions (root drops to nobody), and
// returns what it printed when it failed, or an empty text.
std::string inUnprivilegedChild(const std::function<std::string()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string problem;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            problem = "cannot drop to an unprivileged user";
        } else {
            problem = body();
        }
        (void)!::write(pipeEnds[1], problem.data(), problem.size());
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return said.empty() ? "the child failed" : said;
    }
    return {};
}

} // namespace

// A store the game may only read is still the player's: its values are used, nothing is set aside,
// and the run's changes stay in memory.
TEST(SettingsStore, UsesAStoreThatCanOnlyBeRead)
{
    struct Case {
        const char* name;
        fs::perms folder, file;
    };
    const Case cases[] = {
        {"a read-only file in a writable folder", fs::perms::all, fs::perms(0444)},
        {"a writable file in a read-only folder", fs::perms(0555), fs::perms(0666)},
        {"both read-only", fs::perms(0555), fs::perms(0444)},
    };
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / std::to_string(index++);
        const fs::path file = folder / "settings.db";
        fs::create_directories(folder);
        {
            Log log;
            auto store = SettingsStore::open(file, log);
            store->setInt("LevelUnlocks", 4);
            store->setInt("hairid", 2);
        }
        const auto before = snapshot(folder);
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        std::string problem = inUnprivilegedChild([&]() -> std::string {
            Log log;
            auto store = SettingsStore::open(file, log);
            if (store->getInt("LevelUnlocks") != 4 || store->getInt("hairid") != 2) {
                return "the stored values were not read";
            }
            store->setInt("LevelUnlocks", 5);
            if (store->getInt("LevelUnlocks") != 5) {
                return "a change is not kept in memory";
            }
            if (!errorLines(log).empty()) {
                return "error: " + errorLines(log)[0];
            }
            int warnings = 0;
            for (const auto& line : log.lines()) {
                warnings += line.text.find("will not be saved") != std::string::npos ? 1 : 0;
            }
            return warnings == 1 ? "" : "expected one line saying changes will not be saved";
        });
        fs::permissions(folder, fs::perms::all);
        fs::permissions(file, fs::perms(0644));
        EXPECT_EQ(problem, "");
        // Reading may leave empty journal companions beside the file; the store itself is untouched.
        auto after = snapshot(folder);
        after.erase("settings.db-wal");
        after.erase("settings.db-shm");
        EXPECT_EQ(after, before);
    }
}

TEST(SettingsStore, NamesTheKeyOfEachValueThatIsNotAnInteger)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    {
        Log log;
        SettingsStore::open(file, log)->setInt("LevelUnlocks", 3);
    }
    withSql("INSERT INTO settings VALUES ('hairid', 'two'); INSERT INTO settings VALUES ('dressid', x'01');"
            "INSERT INTO settings VALUES ('neckid', 5000000000)")(file);
    Log log;
    auto store = SettingsStore::open(file, log);
    EXPECT_EQ(store->getInt("LevelUnlocks"), 3);
    std::vector<std::string> warnings;
    for (const auto& line : log.lines()) {
        warnings.push_back(line.text);
    }
    ASSERT_EQ(warnings.size(), 3u);
    for (const char* key :
         {"\"hairid\" holds a text", "\"dressid\" holds binary data", "\"neckid\" holds a number"}) {
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(key) != std::string::npos;
        })) << key;
    }
}
