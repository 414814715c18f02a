/*
 * Turns parsed JSON values into typed fields and reports an unusable value by returning false. The
 * number and array readers look up the member and pass each value through Int or Float, so the
 * range rules sit in one place. An output is written only once its value has been accepted. That
 * holds per call: when a record is read member by member, the fields read before a failure keep
 * their new values.
 */
#include "core/JsonRead.h"

#include <cstdint>
#include <limits>

namespace jsonread {

bool Int(const Json& v, int& out) {
    // Tested first because an unsigned value also counts as an integer: 18446744073709551615 read
    // as int64_t would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

bool Float(const Json& v, float& out) {
    // Integers are accepted too, so a stored 3 reads as 3.0f.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Beyond the float range the number cannot be what the game wrote.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool Member(const Json& obj, const char* name, int& out) {
    auto it = obj.find(name);
    return it == obj.end() || Int(*it, out);
}

bool Member(const Json& obj, const char* name, float& out) {
    auto it = obj.find(name);
    return it == obj.end() || Float(*it, out);
}

bool Member(const Json& obj, const char* name, std::string& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool IntArray(const Json& obj, const char* name, std::vector<int>& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_array()) return false;
    // Filled aside so that a bad entry leaves out as it was: [1, 2, "x"] changes nothing. An empty
    // array is valid and empties the list.
    std::vector<int> tmp(it->size());
    for (size_t i = 0; i < tmp.size(); ++i)
        if (!Int((*it)[i], tmp[i])) return false;
    out = std::move(tmp);
    return true;
}

bool FloatArray(const Json& obj, const char* name, std::vector<float>& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_array()) return false;
    std::vector<float> tmp(it->size());
    for (size_t i = 0; i < tmp.size(); ++i)
        if (!Float((*it)[i], tmp[i])) return false;
    out = std::move(tmp);
    return true;
}

}  // namespace jsonread
