#pragma once
// The plain rules of the photo and background slot lists, apart from any screen: which record each
// cell shows, whether a slot is locked, the names under the cells, and what a list was built from
// (so each list knows by itself when it must be built again).
#include <string>
#include <vector>

#include "core/SaveRecords.h"

namespace SlotLists {

inline constexpr int SLOT_COUNT = 10;

// The records a list shows, in cell order: the record of each slot id 0..9 (a missing one is made,
// empty, and put into `records` after the slots before it, so every cell has a record the editor
// can open and save), then, when `withCreated`, every other record in its list order (the photos
// made with the new-photo action). Empty entries of `records` are skipped.
std::vector<ImageDecoreDataPtr> CellRecords(std::vector<ImageDecoreDataPtr>& records, bool withCreated);

// Slot 0 is always open; the others by their stored value (1 locked, the default); a created photo
// (an id from SLOT_COUNT up) is never locked.
bool IsLocked(const std::string& keyPrefix, int imageId);
void Unlock(const std::string& keyPrefix, int imageId);
std::string LockKey(const std::string& keyPrefix, int imageId);

std::string PhotoName(int imageId);       // "Picture 3"
std::string BackgroundName(int imageId);  // "背景 3"

// What a list shows, as a text to compare: the records themselves (which objects, as the editor
// holds them) and their contents, and the dolls their thumbnails draw.
std::string BuiltFrom(const std::vector<ImageDecoreDataPtr>& shown, const UserDollData* dolls);

}  // namespace SlotLists
