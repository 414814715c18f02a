#pragma once
// The desktop preference store: one SQLite file in WAL mode with an in-memory cache in front.
// Reads come from the cache; a frame's writes go to disk as one transaction at CommitFrame();
// checkpoints run on a worker thread with its own connection so the main thread never waits on
// them. Safe to call from any thread (one lock around the cache and the main connection).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences final : public PreferenceStore {
public:
    // How one open attempt ended: a store, a file that is not a readable store (to be moved
    // aside), or a failure that moving the file would not cure (no permission, disk error, ...).
    enum class OpenStatus { Ok, Unreadable, Failed };

    static std::unique_ptr<SqlitePreferences> TryOpen(const std::string& file, OpenStatus* status,
                                                      std::string* reason);
    ~SqlitePreferences() override;

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKeyForTests(const std::string& key) override;
    void CommitFrame() override;
    void Sync() override;

    const std::string& FilePath() const { return file_; }

private:
    struct Entry {
        // Unusable: a row written by someone else that fits neither type (a text under 'int', a
        // number beyond 32 bits). It exists but reads as the default until overwritten.
        enum class Kind { Int, String, Unusable } kind = Kind::Unusable;
        int32_t intValue = 0;
        std::string text;
    };

    explicit SqlitePreferences(std::string file);
    bool CommitLocked(bool durable);
    bool FullCheckpointLocked();
    void SyncDirectoryOnce();
    void StartCheckpointer(sqlite3* connection);
    void CheckpointLoop();
    static int OnWalCommit(void* self, sqlite3* db, const char* dbName, int walPages);

    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* syncFull_ = nullptr;
    sqlite3_stmt* syncNormal_ = nullptr;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_set<std::string> dirty_;  // keys written (or deleted) since the last commit
    bool unsynced_ = false;                  // committed, but not yet forced to stable storage
    bool directorySynced_ = false;
    bool reportedCommitFailure_ = false;

    // Checkpoint worker.
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    bool stopWorker_ = false;
    bool checkpointUrgent_ = false;
    std::atomic<uint64_t> commitCount_{0};
};

}  // namespace platform
