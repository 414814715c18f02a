#pragma once
// A direct writer of compact JSON text for the saved records. The records are written on the main
// thread between two frames, so this skips building a document tree and appends to one string.
// Floats are written in their shortest form that reads back to the same float, always with a
// decimal point (1.0); strings are escaped, and bytes that are not UTF-8 become U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter {
public:
    explicit JsonWriter(size_t reserve = 256) { out_.reserve(reserve); }

    void BeginObject() { Separate(), out_.push_back('{'), first_ = true; }
    void EndObject() { out_.push_back('}'), first_ = false; }
    void BeginArray() { Separate(), out_.push_back('['), first_ = true; }
    void EndArray() { out_.push_back(']'), first_ = false; }
    // The member name; the next value written is its value.
    void Key(std::string_view name);

    void Int(int64_t v);
    void Float(float v);
    void String(std::string_view s);

    std::string Take() { return std::move(out_); }
    const std::string& Text() const { return out_; }

    static void AppendEscaped(std::string& out, std::string_view s);
    static void AppendFloat(std::string& out, float v);

private:
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_) out_.push_back(',');
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};
