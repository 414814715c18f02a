#include "platform/preferences.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <variant>

namespace platform {

namespace {

// Same rules as the SQLite store, kept in a map: a key holds an int or a string, never both.
class MemoryPreferences final : public PreferenceStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
        return defaultValue;
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
        return defaultValue;
    }

    void SetInt(const std::string& key, int32_t value) override {
        std::lock_guard lock(mutex_);
        values_[key] = value;
    }

    void SetString(const std::string& key, const std::string& value) override {
        std::lock_guard lock(mutex_);
        values_[key] = value;
    }

    bool HasKey(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        return values_.count(key) != 0;
    }

    void DeleteKeyForTests(const std::string& key) override {
        std::lock_guard lock(mutex_);
        values_.erase(key);
    }

    void CommitFrame() override {}
    void Sync() override {}

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::variant<int32_t, std::string>> values_;
};

// Until the app or a harness sets a store, reads and writes land in a throwaway in-memory one
// rather than on a null pointer.
PreferenceStore* FallbackStore() {
    static MemoryPreferences fallback;
    return &fallback;
}

std::atomic<PreferenceStore*> g_current{nullptr};

}  // namespace

PreferenceStore* CurrentPreferences() {
    PreferenceStore* store = g_current.load(std::memory_order_acquire);
    return store != nullptr ? store : FallbackStore();
}

void SetCurrentPreferences(PreferenceStore* store) { g_current.store(store, std::memory_order_release); }

std::unique_ptr<PreferenceStore> MakeMemoryPreferences() { return std::make_unique<MemoryPreferences>(); }

}  // namespace platform
