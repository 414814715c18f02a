/*
 * Works out which records the slot lists show, keeps the slot locks in the preference store and
 * builds a text that tells whether a list has changed. CellRecords may add to the caller's list,
 * and the cells share their record objects with it, so an edit through a cell reaches the stored
 * record.
 */
#include "decoration/SlotLists.h"

#include <algorithm>
#include <cstdint>

#include "core/RecordJson.h"
#include "platform/preferences.h"

namespace SlotLists {

std::vector<ImageDecoreDataPtr> CellRecords(std::vector<ImageDecoreDataPtr>& records, bool withCreated) {
    std::vector<ImageDecoreDataPtr> cells;
    auto find = [&](int id) {
        return std::find_if(records.begin(), records.end(), [id](const ImageDecoreDataPtr& r) { return r && r->imageId == id; });
    };
    for (int id = 0; id < SLOT_COUNT; ++id) {
        // Searched anew for each id, because an insert invalidates earlier iterators. With
        // duplicate ids the first record wins.
        auto it = find(id);
        if (it == records.end()) {
            // Right after the slot before it, so the slots stay first in the stored list.
            auto at = records.begin();
            for (int before = id - 1; before >= 0; --before)
                if (auto prev = find(before); prev != records.end()) {
                    // For example, stored ids 0, 3, 12 become 0, 1, 3, 12 and then 0, 1, 2, 3, 12.
                    // With no earlier slot present, the record goes to the very front.
                    at = prev + 1;
                    break;
                }
            it = records.insert(at, std::make_shared<ImageDecoreData>(id));
        }
        cells.push_back(*it);
    }
    if (withCreated)
        for (const ImageDecoreDataPtr& r : records)
            if (r && (r->imageId < 0 || r->imageId >= SLOT_COUNT)) cells.push_back(r);
    return cells;
}

std::string LockKey(const std::string& keyPrefix, int imageId) { return keyPrefix + std::to_string(imageId); }

bool IsLocked(const std::string& keyPrefix, int imageId) {
    if (imageId == 0 || imageId >= SLOT_COUNT) return false;
    platform::PreferenceStore* store = platform::CurrentPreferences();
    // Without a store the slot counts as locked; with one, a missing value reads as 1, which is
    // locked too.
    if (!store) return true;
    return store->GetInt(LockKey(keyPrefix, imageId), 1) == 1;
}

void Unlock(const std::string& keyPrefix, int imageId) {
    if (platform::PreferenceStore* store = platform::CurrentPreferences()) store->SetInt(LockKey(keyPrefix, imageId), 0);
}

std::string PhotoName(int imageId) { return "Picture " + std::to_string(imageId); }
std::string BackgroundName(int imageId) { return "背景 " + std::to_string(imageId); }

std::string BuiltFrom(const std::vector<ImageDecoreDataPtr>& shown, const UserDollData* dolls) {
    std::string out;
    for (const ImageDecoreDataPtr& r : shown) {
        // The address is part of the text, so a record replaced by another object with equal
        // contents still counts as a change.
        out += std::to_string(reinterpret_cast<uintptr_t>(r.get()));
        out += ':';
        if (r) out += ToJsonText(*r);
        out += '\n';
    }
    if (dolls) out += ToJsonText(*dolls);
    return out;
}

}  // namespace SlotLists
