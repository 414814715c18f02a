/*
 * Checks how SavePipeline moves dolls, photos, backgrounds and unlocked items between its records
 * in memory and the JSON texts in the store. Its hooks are replaced by counters and the events go
 * to a recorder, so a save can be judged by its records, its stored text, its notices and its
 * events. The records hold shared pointers: a selected doll or photo can be the very object in the
 * list, which matters for edits and reloads. To prove that something was really stored, tests load
 * it into a second pipeline or compare the text. The last part covers stored texts that can't be
 * read and must be kept under a backup key.
 */
#include <gtest/gtest.h>

#include "core/RecordJson.h"
#include "flow/SavePipeline.h"
#include "platform/analytics.h"
#include "services/FirebaseEventController.h"
#include "../core/StoreFixture.h"

namespace {

class SavePipelineTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        pipeline.firebaseEvent = &logger;
        pipeline.hooks.showSavedNoti = [this] { ++saved; };
        pipeline.hooks.showSaveFailedNoti = [this] { ++failed; };
        // Counts how often a photo save clears the screen's changed flag, which also happens when
        // the photo is refused.
        pipeline.hooks.clearChangedFlag = [this] { ++cleared; };
    }
    void TearDown() override {
        services_.reset();
        StoreTest::TearDown();
    }

    // What the dress-up screen does for a new doll: the next id, then save.
    DollDecoreDataPtr SaveFreshDoll() {
        // The id is taken from the counter, but the counter itself moves on only in
        // SaveNewCharacter. In a fresh store it stands at 1, so the first doll gets 2.
        auto doll = std::make_shared<DollDecoreData>(UserData::currentCharacterIdCount + 1, "d");
        pipeline.SaveNewCharacter(doll);
        return doll;
    }

    static PlacedObjectState Sticker(int itemId, float x = 0, float y = 0) {
        PlacedObjectState o;
        o.decoreId = 1;
        o.itemId = itemId;
        o.localPosition = {x, y, 0};
        return o;
    }
    // A placed object is a doll when characterId is set; the item fields keep their defaults.
    static PlacedObjectState Doll(int characterId) {
        PlacedObjectState o;
        o.characterId = characterId;
        return o;
    }

    platform::MemoryEventList events;
    // Declared before pipeline, which holds a pointer to it, so it outlives the pipeline.
    FirebaseEventController logger;
    SavePipeline pipeline;
    int saved = 0, failed = 0, cleared = 0;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
};

TEST_F(SavePipelineTest, FirstNewDollGetsIdTwoAndSendsTheFirstCampaignEvent) {
    auto doll = SaveFreshDoll();
    EXPECT_EQ(doll->characterId, 2);
    EXPECT_EQ(UserData::currentCharacterIdCount, 2);
    ASSERT_EQ(pipeline.m_userData.listCharacters.size(), 2u);
    // Compares pointers: the list holds the caller's object and not a copy, so later changes to
    // the doll show up in the list at once.
    EXPECT_EQ(pipeline.m_userData.listCharacters[1], doll);
    for (const char* service : {"analytics", "social", "attribution"})
        EXPECT_EQ(events.Count(service, "campaign_doll_save_1"), 1) << service;
    EXPECT_TRUE(UserData::hasNewImageData);
    // The stored text must equal the record in memory, which proves that the save also wrote it.
    EXPECT_EQ(UserData::userData.get(), ToJsonText(pipeline.m_userData));
}

TEST_F(SavePipelineTest, SixthNewDollSendsNoCampaignEvent) {
    for (int i = 0; i < 6; ++i) SaveFreshDoll();
    // The event number is one below the doll's id: ids 2 to 6 send 1 to 5, and id 7 would be
    // number 6, which is not sent.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(events.Count("analytics", "campaign_doll_save_" + std::to_string(c)), 1);
    EXPECT_EQ(events.Count("analytics", "campaign_doll_save_6"), 0);
    EXPECT_EQ(events.Count("social", "campaign_doll_save_6"), 0);
    EXPECT_EQ(UserData::currentCharacterIdCount, 7);
    EXPECT_EQ(pipeline.m_userData.listCharacters.back()->characterId, 7);
}

TEST_F(SavePipelineTest, SavingTheSameDollTwiceAddsItOnceAndWritesBothTimes) {
    auto doll = SaveFreshDoll();
    // Replaces the stored text, so finding the new name afterwards proves that the second save
    // wrote the record although no doll was added.
    UserData::userData = std::string("stale");
    doll->characterName = "renamed";
    pipeline.SaveNewCharacter(doll);
    EXPECT_EQ(pipeline.m_userData.listCharacters.size(), 2u);
    EXPECT_EQ(UserData::currentCharacterIdCount, 2);
    EXPECT_NE(UserData::userData.get().find("renamed"), std::string::npos);
}

TEST_F(SavePipelineTest, DeletedDollIdIsNotHandedOutAgain) {
    auto a = SaveFreshDoll();
    // Removal changes the list in memory; the check below reads the store after SaveData has
    // written it.
    pipeline.RemoveCharacter(a);
    pipeline.SaveData();
    EXPECT_EQ(UserData::userData.get().find("\"characterId\":2"), std::string::npos);
    auto b = SaveFreshDoll();
    // The id counter is not lowered on removal. Handing out 2 again would let leftover references
    // to the deleted doll point at the new one.
    EXPECT_EQ(b->characterId, 3);
}

TEST_F(SavePipelineTest, DeclinedEditDoesNotComeBackAfterReload) {
    auto doll = SaveFreshDoll();
    // The doll is the listed object, so this edit is already in the list in memory but not in the
    // store.
    doll->listSelectedItemId[11] = 4;
    pipeline.m_selectedCharacter = doll;
    // The player leaves the dress-up screen without saving: the list is reloaded from the store.
    pipeline.LoadData();
    // Reloading builds new objects. The selection is moved to the new object with the same id;
    // left on the old one, it would still show the declined edit.
    ASSERT_NE(pipeline.m_selectedCharacter, doll);
    EXPECT_EQ(pipeline.m_selectedCharacter, pipeline.GetCharacterDataWithId(2));
    EXPECT_EQ(pipeline.m_selectedCharacter->listSelectedItemId[11], -1);

    // Even the old copy, saved later, takes its own place instead of adding a second doll 2.
    pipeline.SaveNewCharacter(doll);
    int withId2 = 0;
    for (const auto& d : pipeline.m_userData.listCharacters) withId2 += d->characterId == 2;
    // SaveNewCharacter finds the place by id and not by pointer, so an outdated copy replaces its
    // entry and counts as no new doll.
    EXPECT_EQ(withId2, 1);
    EXPECT_EQ(pipeline.m_userData.listCharacters.size(), 2u);
    EXPECT_EQ(UserData::currentCharacterIdCount, 2);
    EXPECT_EQ(events.Count("analytics", "campaign_doll_save_2"), 0);
}

TEST_F(SavePipelineTest, ReloadLeavesAnUnlistedSelectedDollAlone) {
    auto tried = std::make_shared<DollDecoreData>();  // a try-on doll, never listed
    pipeline.m_selectedCharacter = tried;
    pipeline.LoadData();
    // No listed doll has its id, so there is nothing to move the selection to and the pointer
    // stays.
    EXPECT_EQ(pipeline.m_selectedCharacter, tried);
}

TEST_F(SavePipelineTest, NewEmptyPhotoIsRefusedAndCountUnchanged) {
    // The ten built photos leave the count at 10, so a photo with id 10 is not in the list yet and
    // is treated as new.
    pipeline.m_selectedPhoto = std::make_shared<ImageDecoreData>(UserData::currentPhotoCount);
    pipeline.SaveDataWithImageDecore({}, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(UserData::currentPhotoCount, 10);
    EXPECT_EQ(pipeline.m_userDecoreData.listImageDatas.size(), 10u);
    // Refusing the photo does not skip the write: the store receives the untouched record, and the
    // changed flag is cleared all the same.
    EXPECT_EQ(UserData::userDecoreImageData.get(), ToJsonText(UserDecoreData{}));  // written unchanged
    EXPECT_EQ(cleared, 1);
}

TEST_F(SavePipelineTest, NewPhotoWithOneStickerIsAdded) {
    pipeline.m_selectedPhoto = std::make_shared<ImageDecoreData>(UserData::currentPhotoCount);
    pipeline.SaveDataWithImageDecore({Sticker(4, 10.7f, -3.2f)}, 6);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(UserData::currentPhotoCount, 11);
    EXPECT_EQ(UserData::questCountPhoto, 1);
    EXPECT_EQ(UserData::selectedPhoto, 10);
    ASSERT_EQ(pipeline.m_userDecoreData.listImageDatas.size(), 11u);
    // A reference into the vector, used again after the second save. It stays valid because that
    // save replaces the items of the listed photo and leaves the list at 11 entries.
    const auto& photo = pipeline.m_userDecoreData.listImageDatas.back();
    EXPECT_EQ(photo->idBackground, 6);
    // Positions are cut to whole numbers towards zero: 10.7 becomes 10, where rounding would give
    // 11, and -3.2 becomes -3, where rounding down would give -4.
    EXPECT_EQ(photo->listImageDecoreItems[0]->posX, 10);
    EXPECT_EQ(photo->listImageDecoreItems[0]->posY, -3);

    // Saving it again edits in place.
    pipeline.SaveDataWithImageDecore({Sticker(4), Sticker(5)}, 6);
    EXPECT_EQ(UserData::currentPhotoCount, 11);
    EXPECT_EQ(pipeline.m_userDecoreData.listImageDatas.size(), 11u);
    EXPECT_EQ(photo->listImageDecoreItems.size(), 2u);
}

TEST_F(SavePipelineTest, BackgroundSaveDropsDollsAndKeepsTheRest) {
    pipeline.m_selectedBackground = pipeline.m_userBackgroundData.listBackgroundDatas[3];
    // The doll sits between two stickers, so the result shows both that it is dropped and that the
    // others keep their order.
    pipeline.SaveBackgroundDecoreData({Sticker(1), Doll(2), Sticker(7)}, 4);
    const auto& bg = *pipeline.m_userBackgroundData.listBackgroundDatas[3];
    ASSERT_EQ(bg.listImageDecoreItems.size(), 2u);
    EXPECT_EQ(bg.listImageDecoreItems[0]->itemId, 1);
    EXPECT_EQ(bg.listImageDecoreItems[1]->itemId, 7);
    EXPECT_EQ(UserData::questCountPhoto, 1);
    EXPECT_EQ(UserData::userBackgroundData.get().find("\"characterId\":2"), std::string::npos);
    EXPECT_NE(UserData::userBackgroundData.get().find("\"itemId\":7"), std::string::npos);
}

TEST_F(SavePipelineTest, StackingOrderSurvivesSaveAndReload) {
    pipeline.m_selectedPhoto = pipeline.m_userDecoreData.listImageDatas[0];
    // The item ids are out of order on purpose: sorting anywhere on the way would show up. The
    // doll stays in, as photos keep dolls while backgrounds drop them.
    std::vector<PlacedObjectState> frontToBack = {Sticker(9), Doll(1), Sticker(3), Sticker(5)};
    pipeline.SaveDataWithImageDecore(frontToBack, 0);

    // A second pipeline has only the store to read from, so the check can't pass on what the first
    // still holds in memory.
    SavePipeline next;
    next.LoadImageDecoreData();
    const auto& items = next.m_userDecoreData.listImageDatas[0]->listImageDecoreItems;
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->itemId, frontToBack[i].itemId) << i;
        EXPECT_EQ(items[i]->characterId, frontToBack[i].characterId) << i;
    }
}

TEST_F(SavePipelineTest, SameItemUnlockedTwiceIsListedTwice) {
    pipeline.AddUnlockedItemData(11, 4);
    pipeline.AddUnlockedItemData(11, 4);
    // There are 18 categories, numbered 0 to 17, so 18 is the first index past the end and -1 lies
    // before the start.
    pipeline.AddUnlockedItemData(18, 0);  // not a category: skipped
    pipeline.AddUnlockedItemData(-1, 0);
    pipeline.SaveItemsData();
    SavePipeline next;
    next.LoadUserItemData();
    ASSERT_EQ(next.m_userItemManager.listUnlockedItems.size(), 18u);
    // Unlocking does not look for duplicates, so the same pair is listed twice and both entries
    // survive the reload.
    EXPECT_EQ(next.m_userItemManager.listUnlockedItems[11].listItemsInfo,
              (std::vector<ItemInfo>{{11, 4}, {11, 4}}));
}

TEST_F(SavePipelineTest, EmptyKeysKeepTheBuiltRecords) {
    pipeline.LoadData();
    pipeline.LoadImageDecoreData();
    EXPECT_EQ(pipeline.m_userData.listCharacters.size(), 1u);
    EXPECT_EQ(pipeline.m_userDecoreData.listImageDatas.size(), 10u);
    EXPECT_EQ(pipeline.m_userBackgroundData.listBackgroundDatas.size(), 10u);
    EXPECT_EQ(pipeline.m_userItemManager.listUnlockedItems.size(), 18u);
    // An empty key means nothing has been saved yet. It is not treated as damaged text, so no
    // backup appears.
    EXPECT_FALSE(store().HasKey("keyUserData.unreadable"));
}

TEST_F(SavePipelineTest, BackgroundDefaultTextIsReadWhenTheKeyIsEmpty) {
    UserDataHooks::backgroundDecoreDefault = R"({"listBackgroundDatas":[{"imageId":4,"idBackground":2}]})";
    pipeline.LoadBackgroundDecoreData();
    // One background instead of the ten built ones shows that the default text replaced the
    // record.
    ASSERT_EQ(pipeline.m_userBackgroundData.listBackgroundDatas.size(), 1u);
    EXPECT_EQ(pipeline.m_userBackgroundData.listBackgroundDatas[0]->idBackground, 2);

    UserDataHooks::backgroundDecoreDefault = "{broken";
    SavePipeline other;
    other.LoadBackgroundDecoreData();
    EXPECT_EQ(other.m_userBackgroundData.listBackgroundDatas.size(), 10u);
    EXPECT_FALSE(store().HasKey("keyUserBackgroundData.unreadable"));  // a default is not the player's
}

// A store key and a text for it that the loader has to reject.
struct UnreadableCase {
    const char* key;
    const char* text;
};

class UnreadableStoredText : public SavePipelineTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoredText, IsKeptOnceUnderItsBackupKeyAndTheRecordStays) {
    const auto& c = GetParam();
    // Written behind the pipeline's back, before any load. All records are then loaded, so the
    // counts below also show that one bad key leaves the others alone.
    store().SetString(c.key, c.text);
    pipeline.LoadData();
    pipeline.LoadImageDecoreData();
    EXPECT_EQ(pipeline.m_userData.listCharacters.size(), 1u);
    EXPECT_EQ(pipeline.m_userDecoreData.listImageDatas.size(), 10u);
    EXPECT_EQ(pipeline.m_userItemManager.listUnlockedItems.size(), 18u);
    EXPECT_EQ(pipeline.m_userBackgroundData.listBackgroundDatas.size(), 10u);
    const std::string backup = std::string(c.key) + ".unreadable";
    EXPECT_EQ(store().GetString(backup, "<none>"), c.text);

    // The next save overwrites the key, the backup stays; loading the same text again adds nothing.
    pipeline.SaveData();
    pipeline.SaveImageDecoreData(false);
    pipeline.SaveItemsData();
    // Puts the same bad text back after a save has overwritten it. The backup already holds this
    // text, so no second key may be made.
    store().SetString(c.key, c.text);
    pipeline.LoadData();
    pipeline.LoadImageDecoreData();
    EXPECT_EQ(store().GetString(backup, "<none>"), c.text);
    EXPECT_FALSE(store().HasKey(std::string(c.key) + ".unreadable2"));
}

// One row is no JSON at all. The others parse but don't fit the record: an id too large for a
// 32-bit int, a word as colour, a list with no categories instead of 18, and an id given as text.
INSTANTIATE_TEST_SUITE_P(
    Keys, UnreadableStoredText,
    ::testing::Values(UnreadableCase{"keyUserData", R"({"listCharacters":[{"characterId":99999999999}]})"},
                      UnreadableCase{"keyUserData", "{not json"},
                      UnreadableCase{"keyUserDecoreImageData", R"({"listImageDatas":[{"bgColor":"white"}]})"},
                      UnreadableCase{"keyUserItemData", R"({"listUnlockedItems":[]})"},
                      UnreadableCase{"keyUserBackgroundData", R"({"listBackgroundDatas":[{"imageId":"3"}]})"}));

// Both texts are valid JSON but arrays, not the expected object. Since they differ, the second
// goes to its own key and leaves the first backup as it was.
TEST_F(SavePipelineTest, DifferentUnreadableTextsGetTheirOwnBackups) {
    store().SetString("keyUserData", "[1]");
    pipeline.LoadData();
    store().SetString("keyUserData", "[2]");
    pipeline.LoadData();
    EXPECT_EQ(store().GetString("keyUserData.unreadable", ""), "[1]");
    EXPECT_EQ(store().GetString("keyUserData.unreadable2", ""), "[2]");
}
}  // namespace
