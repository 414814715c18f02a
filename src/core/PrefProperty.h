#pragma once
// One stored value of the preference store, used like a plain variable:
//   UserData::coin = UserData::coin + 50;   if (UserData::soundOn) ...
// Every read goes to the current store with the value's default; hooks run around writes for the
// values whose change the screens must see (coin label, badges, sound player).
#include <cstdint>
#include <string>

class IntPref {
public:
    using Hook = void (*)(int32_t value);
    constexpr IntPref(const char* key, int32_t defaultValue, Hook beforeWrite = nullptr, Hook afterWrite = nullptr)
        : key_(key), default_(defaultValue), before_(beforeWrite), after_(afterWrite) {}
    IntPref(const IntPref&) = delete;
    IntPref& operator=(const IntPref&) = delete;

    int32_t get() const;
    void set(int32_t value) const;
    operator int32_t() const { return get(); }
    const IntPref& operator=(int32_t value) const {
        set(value);
        return *this;
    }
    const IntPref& operator+=(int32_t delta) const;
    const IntPref& operator-=(int32_t delta) const { return *this += -delta; }
    bool exists() const;
    const char* key() const { return key_; }
    int32_t defaultValue() const { return default_; }

private:
    const char* key_;
    int32_t default_;
    Hook before_;
    Hook after_;
};

// Stored as 1 or 0; only a stored 1 reads as true.
class BoolPref {
public:
    using Hook = void (*)(bool value);
    constexpr BoolPref(const char* key, bool defaultValue, Hook beforeWrite = nullptr, Hook afterWrite = nullptr)
        : key_(key), default_(defaultValue), before_(beforeWrite), after_(afterWrite) {}
    BoolPref(const BoolPref&) = delete;
    BoolPref& operator=(const BoolPref&) = delete;

    bool get() const;
    void set(bool value) const;
    operator bool() const { return get(); }
    const BoolPref& operator=(bool value) const {
        set(value);
        return *this;
    }
    bool exists() const;
    const char* key() const { return key_; }

private:
    const char* key_;
    bool default_;
    Hook before_;
    Hook after_;
};

class StringPref {
public:
    using DefaultFn = std::string (*)();
    constexpr StringPref(const char* key, const char* defaultValue) : key_(key), default_(defaultValue) {}
    // For a default that is configuration rather than a literal.
    constexpr StringPref(const char* key, DefaultFn defaultFn) : key_(key), defaultFn_(defaultFn) {}
    StringPref(const StringPref&) = delete;
    StringPref& operator=(const StringPref&) = delete;

    std::string get() const;
    void set(const std::string& value) const;
    operator std::string() const { return get(); }
    const StringPref& operator=(const std::string& value) const {
        set(value);
        return *this;
    }
    bool operator==(const std::string& other) const { return get() == other; }
    bool exists() const;
    const char* key() const { return key_; }
    std::string defaultValue() const { return defaultFn_ ? defaultFn_() : std::string(default_ ? default_ : ""); }

private:
    const char* key_;
    const char* default_ = "";
    DefaultFn defaultFn_ = nullptr;
};

// A daily quest counter: a value above the target is not stored, so the counter never passes it;
// reaching the target lights the quest badge.
class QuestCountPref {
public:
    constexpr QuestCountPref(const char* key, int32_t target) : key_(key), target_(target) {}
    QuestCountPref(const QuestCountPref&) = delete;
    QuestCountPref& operator=(const QuestCountPref&) = delete;

    int32_t get() const;
    void set(int32_t value) const;
    operator int32_t() const { return get(); }
    const QuestCountPref& operator=(int32_t value) const {
        set(value);
        return *this;
    }
    const QuestCountPref& operator+=(int32_t delta) const {
        set(get() + delta);
        return *this;
    }
    int32_t target() const { return target_; }
    const char* key() const { return key_; }

private:
    const char* key_;
    int32_t target_;
};
