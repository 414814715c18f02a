#include "platform/json.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace platform {

int JsonNestingDepth(const std::string& text) {
    // A plain scan: brackets inside strings do not count, and an escaped quote does not end a string.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                ++depth;
                if (depth > deepest) deepest = depth;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::optional<Json> ParseJson(const std::string& text, int maxDepth) {
    // The depth is checked before parsing so that hostile input never reaches the recursive parts
    // of the library (building and destroying the tree).
    if (JsonNestingDepth(text) > maxDepth) return std::nullopt;
    try {
        Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;  // bad_alloc and anything else the library might still throw
    }
}

namespace {

// nlohmann writes 1.0 for a whole double, but large and tiny ones come out as 1e+16 with no
// point. Readers that tell floats from ints by the point would take those for ints, so a ".0" goes
// in front of the exponent. Ints are always written out in full, so an 'e' marks a float.
std::string AddPointToExponents(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool inString = false;
    bool escaped = false;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (inString) {
            out.push_back(c);
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            bool hasPoint = false;
            size_t exponentAt = std::string::npos;
            while (end < text.size()) {
                char d = text[end];
                if (d == '.') {
                    hasPoint = true;
                } else if (d == 'e' || d == 'E') {
                    if (exponentAt == std::string::npos) exponentAt = end;
                } else if (!(d == '-' || d == '+' || (d >= '0' && d <= '9'))) {
                    break;
                }
                ++end;
            }
            if (!hasPoint && exponentAt != std::string::npos) {
                out.append(text, i, exponentAt - i);
                out.append(".0");
                out.append(text, exponentAt, end - exponentAt);
            } else {
                out.append(text, i, end - i);
            }
            i = end;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace

std::string DumpJson(const Json& value) {
    try {
        return AddPointToExponents(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (...) {
        return "null";
    }
}

namespace {

const Json* FindField(const Json& obj, const char* name) {
    if (name == nullptr || !obj.is_object()) return nullptr;
    auto it = obj.find(name);
    if (it == obj.end()) return nullptr;
    return &*it;
}

}  // namespace

bool ReadField(const Json& obj, const char* name, int& out) {
    const Json* field = FindField(obj, name);
    if (field == nullptr) return true;
    // get<int>() wraps a big number silently, so the range is checked on the 64-bit value.
    if (field->is_number_unsigned()) {
        uint64_t v = field->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (field->is_number_integer()) {
        int64_t v = field->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool ReadField(const Json& obj, const char* name, float& out) {
    const Json* field = FindField(obj, name);
    if (field == nullptr) return true;
    if (!field->is_number()) return false;
    double v = field->get<double>();
    // Narrowing a double beyond the float range is undefined; such a value is refused instead.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadField(const Json& obj, const char* name, bool& out) {
    const Json* field = FindField(obj, name);
    if (field == nullptr) return true;
    if (!field->is_boolean()) return false;
    out = field->get<bool>();
    return true;
}

bool ReadField(const Json& obj, const char* name, std::string& out) {
    const Json* field = FindField(obj, name);
    if (field == nullptr) return true;
    if (!field->is_string()) return false;
    out = field->get_ref<const std::string&>();
    return true;
}

}  // namespace platform
