// The plain rules of the slot lists: which record each cell shows, locks, names, and what a list
// is built from.
#include <gtest/gtest.h>

#include "../core/StoreFixture.h"
#include "decoration/SlotLists.h"

#include <algorithm>

namespace {

// Checks the rules behind the lists on plain vectors, with no screen or manager. Records turns ids
// into new record objects and Ids turns them back, so the tables can be written as numbers.
// CellRecords does two things at once: it returns the records to show and adds missing slots to
// the vector passed in, so tests look at both. Lock tests run on a store fixture, because locks
// are store keys and not part of a record.
std::vector<ImageDecoreDataPtr> Records(const std::vector<int>& ids) {
    std::vector<ImageDecoreDataPtr> out;
    for (int id : ids) out.push_back(std::make_shared<ImageDecoreData>(id));
    return out;
}

std::vector<int> Ids(const std::vector<ImageDecoreDataPtr>& records) {
    std::vector<int> out;
    // A null entry becomes -99, an id that no table uses, so it shows up as a mismatch instead of
    // a crash.
    for (const auto& r : records) out.push_back(r ? r->imageId : -99);
    return out;
}

TEST(SlotRules, EveryCellHasARecordAndCreatedPhotosComeAfterTheSlots) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        bool withCreated;
        std::vector<int> cells;
        // The ids expected in the passed vector after the call, in ascending order because the
        // test sorts them before comparing.
        std::vector<int> storedAfter;
    };
    const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // For stored ids 0, 1 and 10, both settings leave eleven records in the vector, with 2 to 9
    // added. With created photos there are eleven cells; without them there are ten, and record 10
    // stays stored but is not shown.
    const Case cases[] = {
        {"a full list", ten, true, ten, ten},
        {"a default text of three records", {0, 1, 2}, false, ten, ten},
        {"an empty list", {}, true, ten, ten},
        {"gaps are filled in their place", {0, 2, 5}, true, ten, ten},
        {"created photos after the slots", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"a short list with a created photo", {0, 1, 10}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"backgrounds show only their slots", {0, 1, 10}, false, ten, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"out of order stays where it was", {3, 0, 12}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since the call adds records to it.
        auto stored = Records(c.stored);
        const auto cells = SlotLists::CellRecords(stored, c.withCreated);
        EXPECT_EQ(Ids(cells), c.cells) << c.what;
        // The cells show the records the editor holds, so what it opens and saves is listed.
        for (const auto& cell : cells)
            EXPECT_NE(std::find(stored.begin(), stored.end(), cell), stored.end()) << c.what;
        auto after = Ids(stored);
        // Sorted because this part checks which records are there, not where the new ones were
        // put.
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, c.storedAfter) << c.what;
    }
}

TEST(SlotRules, TheSameRecordsGiveTheSameCellsAgain) {
    auto stored = Records({0, 1, 2});
    const auto first = SlotLists::CellRecords(stored, true);
    const auto second = SlotLists::CellRecords(stored, true);
    // Compares pointers. The first call adds seven records to the three, and the second must find
    // those same objects and not make new ones.
    EXPECT_EQ(first, second);
    EXPECT_EQ(stored.size(), 10u);
}

TEST(SlotRules, EmptyEntriesAreSkipped) {
    // The one real record fills slot 0, the null entries give no cell, and slots 1 to 9 get new
    // records.
    std::vector<ImageDecoreDataPtr> stored = {nullptr, std::make_shared<ImageDecoreData>(0), nullptr};
    const auto cells = SlotLists::CellRecords(stored, true);
    EXPECT_EQ(cells.size(), 10u);
    for (const auto& c : cells) EXPECT_TRUE(c);
}

class SlotLocks : public StoreTest {};

TEST_F(SlotLocks, SlotZeroAndCreatedPhotosAreNeverLocked) {
    struct Case {
        int id;
        int stored;  // -1: nothing stored
        bool locked;
    };
    // Only slots 1 to 9 can be locked, and they are unless 0 is stored. For ids 0 and 23 a stored
    // 1 changes nothing.
    for (const Case& c : {Case{0, -1, false}, Case{0, 1, false}, Case{1, -1, true}, Case{1, 1, true},
                          Case{1, 0, false}, Case{9, -1, true}, Case{10, -1, false}, Case{23, 1, false}}) {
        const std::string key = SlotLists::LockKey("keynameDataLockedPhoto", c.id);
        if (c.stored >= 0) store().SetInt(key, c.stored);
        else store().DeleteKeyForTests(key);
        EXPECT_EQ(SlotLists::IsLocked("keynameDataLockedPhoto", c.id), c.locked) << c.id << " " << c.stored;
    }
    SlotLists::Unlock("keynameDataLockedBackground", 4);
    // Read with 1 as the fallback, so 0 shows that Unlock really wrote the key.
    EXPECT_EQ(store().GetInt("keynameDataLockedBackground4", 1), 0);
    EXPECT_FALSE(SlotLists::IsLocked("keynameDataLockedBackground", 4));
    EXPECT_TRUE(SlotLists::IsLocked("keynameDataLockedPhoto", 4));  // each list its own keys
}

TEST(SlotRules, Names) {
    EXPECT_EQ(SlotLists::PhotoName(3), "Picture 3");
    EXPECT_EQ(SlotLists::PhotoName(12), "Picture 12");
    EXPECT_EQ(SlotLists::BackgroundName(0), "背景 0");
}

TEST(SlotRules, WhatAListIsBuiltFromFollowsRecordsTheirContentsAndDolls) {
    auto photos = Records({0, 1});
    UserDollData dolls;
    const std::string before = SlotLists::BuiltFrom(photos, &dolls);
    // Asking again with nothing changed must give the same text, or lists would rebuild at every
    // showing.
    EXPECT_EQ(SlotLists::BuiltFrom(photos, &dolls), before);
    // Another object with the same contents (a reload) is another list.
    auto reloaded = Records({0, 1});
    EXPECT_NE(SlotLists::BuiltFrom(reloaded, &dolls), before);
    // A sticker moved.
    photos[1]->listImageDecoreItems.push_back(std::make_shared<ImageDecoreItemData>());
    const std::string moved = SlotLists::BuiltFrom(photos, &dolls);
    EXPECT_NE(moved, before);
    // A doll dressed anew changes the thumbnails that draw it.
    dolls.listCharacters.front()->hairR = 0.2f;
    // Compared with the text taken after the sticker change, so only the doll's hair can make the
    // difference.
    EXPECT_NE(SlotLists::BuiltFrom(photos, &dolls), moved);
}

}  // namespace
