#pragma once
// Strict, tolerant reading of record fields from a parsed JSON object: a missing member keeps the
// value the record was built with; a member of the wrong type (or an integer outside 32 bits) makes
// the read fail, so that a damaged text is never half-applied. Nothing here throws.
#include <array>
#include <string>
#include <vector>

#include "platform/json.h"

namespace jsonread {

using platform::Json;

// One value (not a member).
bool Int(const Json& v, int& out);
bool Float(const Json& v, float& out);

// A member of an object: absent keeps `out`, present must have the right type.
bool Member(const Json& obj, const char* name, int& out);
bool Member(const Json& obj, const char* name, float& out);
bool Member(const Json& obj, const char* name, std::string& out);

// A member that is an array of numbers; the fixed-size form requires exactly N entries.
bool IntArray(const Json& obj, const char* name, std::vector<int>& out);
bool FloatArray(const Json& obj, const char* name, std::vector<float>& out);
template <size_t N>
bool IntArray(const Json& obj, const char* name, std::array<int, N>& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != N) return false;
    std::array<int, N> tmp{};
    for (size_t i = 0; i < N; ++i)
        if (!Int((*it)[i], tmp[i])) return false;
    out = tmp;
    return true;
}

}  // namespace jsonread
