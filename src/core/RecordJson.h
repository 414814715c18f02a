#pragma once
// The text form of the saved records: one compact JSON object per record, every field under its
// name in declaration order, floats with a decimal point, nothing else (no tags, no version).
#include <string>

#include "core/SaveRecords.h"

std::string ToJsonText(const DollDecoreData& doll);
std::string ToJsonText(const UserDollData& record);
std::string ToJsonText(const ImageDecoreData& photo);
std::string ToJsonText(const UserDecoreData& record);
std::string ToJsonText(const UserBackgroundDecoreData& record);
std::string ToJsonText(const UserItemManager& record);

enum class RecordTextStatus {
    Read,        // the text was read; the record was replaced by it
    Empty,       // no text; the record is unchanged
    Unreadable,  // the text is not this record; the record is unchanged
};

struct RecordTextResult {
    RecordTextStatus status = RecordTextStatus::Empty;
    std::string reason;  // for Unreadable: what was wrong, for a debug line (no player text in it)
};

// Reading replaces the whole record, lists included. A member that is absent keeps the value of a
// freshly constructed record; unknown members are ignored. A text is unreadable when it does not
// parse, is not an object, or holds a member of the wrong type, an integer outside 32 bits, a
// number outside the float range, or a fixed-size array of another length (18 categories).
RecordTextResult ReadRecordText(const std::string& text, UserDollData& out);
RecordTextResult ReadRecordText(const std::string& text, UserDecoreData& out);
RecordTextResult ReadRecordText(const std::string& text, UserBackgroundDecoreData& out);
RecordTextResult ReadRecordText(const std::string& text, UserItemManager& out);
