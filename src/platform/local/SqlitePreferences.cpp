#include "platform/local/SqlitePreferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The worker checkpoints this often when anything was committed, and at once when the WAL holds
// this many pages (SQLite's own automatic threshold), so the log stays small between periods.
constexpr auto kCheckpointPeriod = std::chrono::milliseconds(1000);
constexpr int kUrgentWalPages = 1000;
// A WAL that once grew large (a burst of big records) is cut back to this after a checkpoint.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";
constexpr int kBusyTimeoutMs = 1000;

bool IsUnreadableCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* detail = sqlite3_errmsg(db);
        if (detail != nullptr && text != detail) {
            text += ": ";
            text += detail;
        }
    }
    return text;
}

// Runs one statement to the end, ignoring any rows.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Steps a prepared statement with no result rows and leaves it ready for the next use.
int StepReset(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec) ||
           fs::exists(base + "-journal", ec);
}

// The first 16 bytes of every SQLite database. An empty file is a new database.
bool HeaderLooksLikeSqlite(const std::string& file, std::string* reason) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    const auto size = fs::file_size(file, ec);
    if (ec) return true;  // left to SQLite to report
    if (size == 0) {
        // SQLite would delete a log found next to an empty file.
        std::error_code walEc;
        const auto walSize = fs::file_size(file + "-wal", walEc);
        if (!walEc && walSize > 0) {
            *reason = "empty file with a log next to it";
            return false;
        }
        return true;
    }
    if (size < 100) {
        *reason = "file too short for a database header";
        return false;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return true;
    char head[sizeof kMagic] = {};
    const size_t got = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    if (got != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        *reason = "file is not a database";
        return false;
    }
    return true;
}

// Moves the unreadable file and its companions to a fresh name that says what happened; an
// earlier moved-aside file is never overwritten and nothing is deleted.
bool MoveAside(const std::string& file, std::string* movedTo, std::string* error) {
    const std::string base = file + ".unreadable-" + LocalStamp();
    std::string target = base;
    for (int n = 1; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        *error = "could not move " + file + " aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code existsEc;
        if (!fs::exists(file + suffix, existsEc)) continue;
        std::error_code moveEc;
        fs::rename(file + suffix, target + suffix, moveEc);
        if (moveEc && std::string(suffix) != "-shm") {
            // A log left behind would be replayed into the fresh store, which must not happen.
            *error = "could not move " + file + suffix + " aside: " + moveEc.message();
            return false;
        }
    }
    *movedTo = target;
    return true;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string file) : file_(std::move(file)) {}

std::unique_ptr<SqlitePreferences> SqlitePreferences::TryOpen(const std::string& file, OpenStatus* status,
                                                              std::string* reason) {
    *status = OpenStatus::Failed;
    // Garbage and a cut-off header are caught before SQLite touches the file: SQLite would take a
    // -wal next to it for its own log and delete that log on close.
    if (!HeaderLooksLikeSqlite(file, reason)) {
        *status = OpenStatus::Unreadable;
        return nullptr;
    }

    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(file));
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    store->db_ = db;  // closed by the destructor on every early return
    if (rc != SQLITE_OK) {
        *reason = ErrorText(db, rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has proved readable, closing must not checkpoint into it or drop its log:
    // a file that goes aside keeps its bytes. Switched back on once the store is open.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code, const std::string& what) -> std::unique_ptr<SqlitePreferences> {
        *status = IsUnreadableCode(code) ? OpenStatus::Unreadable : OpenStatus::Failed;
        *reason = what + ErrorText(db, code);
        return nullptr;
    };

    // The first read of the file happens here: damaged pages show up as CORRUPT or as a report
    // other than "ok".
    {
        Statement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "");
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "");
        const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
        std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
        if (text != "ok") {
            // The report can run to many lines; its first one is enough for the single log line.
            *status = OpenStatus::Unreadable;
            *reason = "quick_check: " + text.substr(0, text.find('\n'));
            return nullptr;
        }
    }

    // Nothing is written before the file is known to be ours: an empty database, or one whose
    // prefs table takes our statements. Another program's database, or a prefs table of another
    // layout, goes aside untouched.
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    };
    // Our statements do not compile against the table (missing column, no unique key): not ours.
    auto failTable = [&](int code) -> std::unique_ptr<SqlitePreferences> {
        if ((code & 0xff) != SQLITE_ERROR) return fail(code, "prefs table: ");
        *status = OpenStatus::Unreadable;
        *reason = std::string("prefs table of another layout: ") + sqlite3_errmsg(db);
        return nullptr;
    };
    Statement load;
    auto prepareTableStatements = [&]() {
        int prc;
        if ((prc = prepare("SELECT key, type, value FROM prefs", &load.stmt)) != SQLITE_OK) return prc;
        if ((prc = prepare(kUpsert, &store->upsert_)) != SQLITE_OK) return prc;
        return prepare("DELETE FROM prefs WHERE key = ?1", &store->delete_);
    };
    bool hasTable = false;
    {
        Statement schema;
        rc = sqlite3_prepare_v2(db, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'prefs' THEN 1 END) "
                                    "FROM sqlite_master", -1, &schema.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(schema.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "schema: ");
        const int objects = sqlite3_column_int(schema.stmt, 0);
        hasTable = sqlite3_column_int(schema.stmt, 1) > 0;
        if (!hasTable && objects > 0) {
            *status = OpenStatus::Unreadable;
            *reason = "a database without a prefs table";
            return nullptr;
        }
    }
    if (hasTable && (rc = prepareTableStatements()) != SQLITE_OK) return failTable(rc);

    {
        Statement mode;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, "journal_mode: ");
        // A file system without WAL support keeps its rollback journal; the store still works,
        // only commits get dearer.
    }
    // Automatic checkpoints off: the worker does them, off the main thread. This must come before
    // the WAL hook below, since the pragma replaces whatever hook is set.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "synchronous: ");
    if ((rc = Exec(db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return fail(rc, "wal_autocheckpoint: ");
    if ((rc = Exec(db, kJournalSizeLimit)) != SQLITE_OK) return fail(rc, "journal_size_limit: ");
    if (!hasTable) {
        if ((rc = Exec(db, kCreateTable)) != SQLITE_OK) return fail(rc, "create table: ");
        if ((rc = prepareTableStatements()) != SQLITE_OK) return fail(rc, "prefs table: ");
    }
    if ((rc = prepare("BEGIN IMMEDIATE", &store->begin_)) != SQLITE_OK) return fail(rc, "");
    if ((rc = prepare("COMMIT", &store->commit_)) != SQLITE_OK) return fail(rc, "");
    if ((rc = prepare("ROLLBACK", &store->rollback_)) != SQLITE_OK) return fail(rc, "");
    if ((rc = prepare("PRAGMA synchronous=FULL", &store->syncFull_)) != SQLITE_OK) return fail(rc, "");
    if ((rc = prepare("PRAGMA synchronous=NORMAL", &store->syncNormal_)) != SQLITE_OK) return fail(rc, "");

    while ((rc = sqlite3_step(load.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(load.stmt, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(load.stmt, 0)));
        const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(load.stmt, 1));
        std::string type = typeText != nullptr ? typeText : "";
        Entry entry;
        const int valueType = sqlite3_column_type(load.stmt, 2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(load.stmt, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                entry.kind = Entry::Kind::Int;
                entry.intValue = static_cast<int32_t>(v);
            }
        } else if (type == "string" && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
            const void* bytes = valueType == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(load.stmt, 2))
                                                         : sqlite3_column_blob(load.stmt, 2);
            int size = sqlite3_column_bytes(load.stmt, 2);
            entry.kind = Entry::Kind::String;
            if (bytes != nullptr) entry.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
        }
        store->cache_[std::move(key)] = std::move(entry);
    }
    if (rc != SQLITE_DONE) return fail(rc, "load: ");

    // The checkpointer gets its own connection; without one, SQLite's automatic checkpoints
    // come back on (on the main thread, but the log never grows without bound).
    sqlite3* worker = nullptr;
    int wrc = sqlite3_open_v2(file.c_str(), &worker, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (wrc == SQLITE_OK) {
        sqlite3_extended_result_codes(worker, 1);
        sqlite3_wal_hook(db, &SqlitePreferences::OnWalCommit, store.get());
        store->StartCheckpointer(worker);
    } else {
        sqlite3_close_v2(worker);
        sqlite3_wal_autocheckpoint(db, kUrgentWalPages);
        std::fprintf(stderr, "prefs: no checkpoint connection (%s); checkpoints run on the main thread\n",
                     sqlite3_errstr(wrc));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    *status = OpenStatus::Ok;
    return store;
}

SqlitePreferences::~SqlitePreferences() {
    {
        std::lock_guard lock(mutex_);
        if (db_ != nullptr && begin_ != nullptr && !dirty_.empty()) CommitLocked(false);
    }
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(workerMutex_);
            stopWorker_ = true;
        }
        workerWake_.notify_one();
        checkpointer_.join();
    }
    sqlite3_close_v2(checkpointDb_);
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_, syncFull_, syncNormal_}) {
        sqlite3_finalize(stmt);
    }
    // Closing the last connection checkpoints the log into the file and removes it.
    sqlite3_close_v2(db_);
}

// Every entry point catches what the standard library may throw (allocation failures): the game
// gets the default or a write that is retried, never an exception.

int32_t SqlitePreferences::GetInt(const std::string& key, int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.kind != Entry::Kind::Int) return defaultValue;
    return it->second.intValue;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    try {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        if (it == cache_.end() || it->second.kind != Entry::Kind::String) return defaultValue;
        return it->second.text;
    } catch (...) {
        return {};
    }
}

// A value that is already on disk is not written again: screens save whole records that often
// have not changed, and such a frame then needs no transaction at all.
void SqlitePreferences::SetInt(const std::string& key, int32_t value) {
    try {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        if (it != cache_.end() && it->second.kind == Entry::Kind::Int && it->second.intValue == value &&
            dirty_.count(key) == 0) {
            return;
        }
        dirty_.insert(key);
        Entry& entry = it != cache_.end() ? it->second : cache_[key];
        entry.intValue = value;
        entry.kind = Entry::Kind::Int;
        std::string().swap(entry.text);
    } catch (...) {
        std::fprintf(stderr, "prefs: out of memory writing an int\n");
    }
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    try {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        if (it != cache_.end() && it->second.kind == Entry::Kind::String && it->second.text == value &&
            dirty_.count(key) == 0) {
            return;
        }
        dirty_.insert(key);
        Entry& entry = it != cache_.end() ? it->second : cache_[key];
        entry.text = value;
        entry.intValue = 0;
        entry.kind = Entry::Kind::String;
    } catch (...) {
        std::fprintf(stderr, "prefs: out of memory writing a string of %zu bytes\n", value.size());
    }
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return cache_.count(key) != 0;
}

void SqlitePreferences::DeleteKeyForTests(const std::string& key) {
    try {
        std::lock_guard lock(mutex_);
        dirty_.insert(key);
        cache_.erase(key);
    } catch (...) {
    }
}

void SqlitePreferences::CommitFrame() {
    try {
        std::lock_guard lock(mutex_);
        if (dirty_.empty()) return;  // nothing written: no transaction at all
        CommitLocked(false);
    } catch (...) {
    }
}

void SqlitePreferences::Sync() {
    try {
        std::lock_guard lock(mutex_);
        if (!dirty_.empty()) {
            CommitLocked(true);
        } else if (unsynced_) {
            FullCheckpointLocked();
        }
        SyncDirectoryOnce();
    } catch (...) {
    }
}

bool SqlitePreferences::CommitLocked(bool durable) {
    // A durable commit syncs the log, which also covers every earlier commit still in it.
    if (durable) StepReset(syncFull_);
    int rc = StepReset(begin_);
    bool ok = rc == SQLITE_DONE;
    // Read at the failure itself: the rollback and the pragma below overwrite the connection's
    // message with "not an error".
    std::string why;
    if (!ok) why = ErrorText(db_, rc);
    if (ok) {
        for (const std::string& key : dirty_) {
            auto it = cache_.find(key);
            sqlite3_stmt* stmt = nullptr;
            if (it == cache_.end()) {
                stmt = delete_;
                sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            } else if (it->second.kind == Entry::Kind::Int) {
                stmt = upsert_;
                sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
                sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, it->second.intValue);
            } else if (it->second.kind == Entry::Kind::String) {
                stmt = upsert_;
                const std::string& text = it->second.text;
                sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
                sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
                // The cache owns the bytes and stays untouched under the lock while this runs.
                sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            } else {
                continue;  // an unusable row is only ever loaded, never written back
            }
            rc = StepReset(stmt);
            if (rc != SQLITE_DONE) {
                why = ErrorText(db_, rc);
                sqlite3_clear_bindings(stmt);
                ok = false;
                break;
            }
            sqlite3_clear_bindings(stmt);
        }
        if (ok) {
            rc = StepReset(commit_);
            ok = rc == SQLITE_DONE;
            if (!ok) why = ErrorText(db_, rc);
        }
        if (!ok && !sqlite3_get_autocommit(db_)) StepReset(rollback_);
    }
    if (durable) StepReset(syncNormal_);

    if (ok) {
        dirty_.clear();
        unsynced_ = !durable;
        reportedCommitFailure_ = false;
        return true;
    }
    // The values stay in the cache and stay dirty, so the next frame tries again; one line per
    // run of failures, not one per frame.
    if (!reportedCommitFailure_) {
        std::fprintf(stderr, "prefs: could not save to %s (%s); retrying every frame\n", file_.c_str(),
                     why.c_str());
        reportedCommitFailure_ = true;
    }
    return false;
}

bool SqlitePreferences::FullCheckpointLocked() {
    // Everything is committed but may sit unsynced in the log; a full checkpoint syncs the log
    // before copying and the database after. The worker may hold the checkpoint lock for a moment.
    for (int attempt = 0; attempt < 200; ++attempt) {
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            unsynced_ = false;
            return true;
        }
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
            std::fprintf(stderr, "prefs: could not sync %s (%s)\n", file_.c_str(), ErrorText(db_, rc).c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "prefs: could not sync %s (checkpoint stayed busy)\n", file_.c_str());
    return false;
}

void SqlitePreferences::SyncDirectoryOnce() {
    // A freshly created file (first start, or after a move-aside) needs its directory entry on
    // disk too, or a power loss could take the whole file away.
    if (directorySynced_) return;
    directorySynced_ = true;
#if defined(__unix__) || defined(__APPLE__)
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(file_), ec).parent_path();
    if (ec) return;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

void SqlitePreferences::StartCheckpointer(sqlite3* connection) {
    checkpointDb_ = connection;
    try {
        checkpointer_ = std::thread([this] { CheckpointLoop(); });
    } catch (...) {
        // No thread to be had: SQLite checkpoints on the main thread rather than never.
        sqlite3_wal_hook(db_, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(db_, kUrgentWalPages);
    }
}

int SqlitePreferences::OnWalCommit(void* self, sqlite3*, const char*, int walPages) {
    auto* store = static_cast<SqlitePreferences*>(self);
    store->commitCount_.fetch_add(1, std::memory_order_relaxed);
    if (walPages >= kUrgentWalPages) {
        {
            std::lock_guard lock(store->workerMutex_);
            store->checkpointUrgent_ = true;
        }
        store->workerWake_.notify_one();
    }
    return SQLITE_OK;
}

void SqlitePreferences::CheckpointLoop() {
    uint64_t checkpointedAt = 0;
    std::unique_lock lock(workerMutex_);
    while (!stopWorker_) {
        workerWake_.wait_for(lock, kCheckpointPeriod, [this] { return stopWorker_ || checkpointUrgent_; });
        if (stopWorker_) break;
        checkpointUrgent_ = false;
        uint64_t commits = commitCount_.load(std::memory_order_relaxed);
        if (commits == checkpointedAt) continue;
        checkpointedAt = commits;
        lock.unlock();
        // PASSIVE never waits for the writer; a busy or partial pass just leaves work for the next.
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferences(const std::string& path, std::string* error) {
    try {
        std::string file = path;
        std::error_code ec;
        if (fs::is_directory(file, ec)) file = (fs::path(file) / "prefs.sqlite3").string();
        fs::path parent = fs::path(file).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);

        SqlitePreferences::OpenStatus status;
        std::string reason;
        auto store = SqlitePreferences::TryOpen(file, &status, &reason);
        if (status == SqlitePreferences::OpenStatus::Unreadable) {
            store.reset();
            std::string movedTo;
            std::string moveError;
            if (!MoveAside(file, &movedTo, &moveError)) {
                if (error != nullptr) *error = file + " is not a readable database (" + reason + "); " + moveError;
                return nullptr;
            }
            std::fprintf(stderr, "prefs: %s is not a readable database (%s); moved it to %s and started a fresh store\n",
                         file.c_str(), reason.c_str(), movedTo.c_str());
            store = SqlitePreferences::TryOpen(file, &status, &reason);
        }
        if (status != SqlitePreferences::OpenStatus::Ok || store == nullptr) {
            if (error != nullptr) *error = "could not open " + file + ": " + reason;
            return nullptr;
        }
        return store;
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return nullptr;
    } catch (...) {
        if (error != nullptr) *error = "unknown error";
        return nullptr;
    }
}

}  // namespace platform
