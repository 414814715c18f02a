/*
 * Reads and writes typed settings in whichever preference store is current at the time of the
 * call. Nothing is cached here, so a change of store shows at the next read. With no store, reads
 * give the default and writes are dropped, though the hooks of integer and boolean values still
 * run.
 */
#include "core/PrefProperty.h"

#include <algorithm>
#include <limits>

#include "platform/preferences.h"

namespace {
// Brings a 64-bit sum back into range: 2147483647 + 50 stays at 2147483647.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t IntPref::get() const {
    auto* store = platform::CurrentPreferences();
    return store ? store->GetInt(key_, default_) : default_;
}

void IntPref::set(int32_t value) const {
    // Runs while the store still holds the old value, so this hook can compare old and new; after_
    // runs once the new one is stored.
    if (before_) before_(value);
    if (auto* store = platform::CurrentPreferences()) store->SetInt(key_, value);
    if (after_) after_(value);
}

// Saturates instead of wrapping: a huge balance must never turn negative.
const IntPref& IntPref::operator+=(int32_t delta) const {
    set(Clamp32(static_cast<int64_t>(get()) + delta));
    return *this;
}

bool IntPref::exists() const {
    auto* store = platform::CurrentPreferences();
    // True for a stored value even if it equals the default, which get alone cannot tell apart.
    return store && store->HasKey(key_);
}

bool BoolPref::get() const {
    auto* store = platform::CurrentPreferences();
    if (!store) return default_;
    return store->GetInt(key_, default_ ? 1 : 0) == 1;
}

void BoolPref::set(bool value) const {
    if (before_) before_(value);
    if (auto* store = platform::CurrentPreferences()) store->SetInt(key_, value ? 1 : 0);
    if (after_) after_(value);
}

bool BoolPref::exists() const {
    auto* store = platform::CurrentPreferences();
    return store && store->HasKey(key_);
}

std::string StringPref::get() const {
    auto* store = platform::CurrentPreferences();
    // The default is built on every read, even when the key is stored, so a default function
    // should stay cheap.
    return store ? store->GetString(key_, defaultValue()) : defaultValue();
}

void StringPref::set(const std::string& value) const {
    if (auto* store = platform::CurrentPreferences()) store->SetString(key_, value);
}

bool StringPref::exists() const {
    auto* store = platform::CurrentPreferences();
    return store && store->HasKey(key_);
}

int32_t QuestCountPref::get() const {
    auto* store = platform::CurrentPreferences();
    // A counter that was never written starts at 0; the target plays no part in reading.
    return store ? store->GetInt(key_, 0) : 0;
}
