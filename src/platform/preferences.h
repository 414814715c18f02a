#pragma once
// The key-value preference store: typed 32-bit ints and strings, a default on every read.
// Every durable value of the game lives here. Writes are visible to the next read at once; the
// engine calls CommitFrame() at the end of every frame and Sync() at pause and quit.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A key that was never written, or that holds the other type, reads as the default.
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // The game never deletes a key; only test harnesses do.
    virtual void DeleteKeyForTests(const std::string& key) = 0;

    // Makes this frame's writes durable as one transaction (end of every frame).
    virtual void CommitFrame() = 0;
    // Commits and forces everything to stable storage (pause, quit).
    virtual void Sync() = 0;
};

// The store used by the running game (set by the app or a test harness). Never null once set.
PreferenceStore* CurrentPreferences();
void SetCurrentPreferences(PreferenceStore* store);

// An in-memory store for tests.
std::unique_ptr<PreferenceStore> MakeMemoryPreferences();

// The SQLite store in `path` (the file is created when missing; when `path` is a directory the
// file is `prefs.sqlite3` inside it). A file that is not a readable database is moved aside (its
// new name says so), a fresh store is started and one line goes to standard error. Returns null
// only when no store can be opened at all; `error` then says why.
std::unique_ptr<PreferenceStore> OpenSqlitePreferences(const std::string& path, std::string* error = nullptr);

}  // namespace platform
