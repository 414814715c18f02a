#pragma once
// JSON helpers over nlohmann::ordered_json: records to and from text by field name, in declaration
// order. Nothing here throws to the caller.
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Parses `text`; a text that does not parse (or is nested deeper than `maxDepth`) yields none.
std::optional<Json> ParseJson(const std::string& text, int maxDepth = 512);

// Compact text; floats always carry a decimal point (1.0), invalid UTF-8 is replaced, never thrown.
std::string DumpJson(const Json& value);

// Depth of nesting of a text without building it (arrays and objects), for refusing hostile input.
int JsonNestingDepth(const std::string& text);

// Typed field reads for record parsers: true when the field is absent (out keeps its value) or
// present with the right type and in range (out takes it); false on a wrong type or an int that
// does not fit 32 bits.
bool ReadField(const Json& obj, const char* name, int& out);
bool ReadField(const Json& obj, const char* name, float& out);
bool ReadField(const Json& obj, const char* name, bool& out);
bool ReadField(const Json& obj, const char* name, std::string& out);

}  // namespace platform
