/*
 * Pins the values that fresh save records start with, what the copy methods carry over, and the
 * JSON text the records turn into and are read from. The first group builds records directly and
 * checks their fields, so it needs no text at all. The second group passes records through
 * ToJsonText and ReadRecordText, comparing either exact text or the fields that come back. Reading
 * is treated as all or nothing: a good text replaces the lists it names, while an empty or
 * unreadable one leaves the target record untouched and says so in the status.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/RecordJson.h"
#include "core/SaveRecords.h"

TEST(SaveRecords, NewDollWearsTheSevenDefaultItems) {
    DollDecoreData doll;
    EXPECT_EQ(doll.characterId, -1);
    EXPECT_EQ(doll.characterName, "");
    std::vector<int> worn;
    // Slots holding 0 are collected by index and the others must hold -1, so 0 is a real item id
    // and -1 means nothing is worn.
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c)
        if (doll.listSelectedItemId[c] == 0) worn.push_back(c);
        else EXPECT_EQ(doll.listSelectedItemId[c], -1) << c;
    EXPECT_EQ(worn, (std::vector<int>{0, 1, 3, 4, 5, 7, 9}));
    EXPECT_EQ(doll.GetHairColor(), glm::vec4(1, 1, 1, 1));
}

// CopyValue takes over id, name, selected items and hair colour, but the receiver's sort order and
// paint path stay its own.
TEST(SaveRecords, CopyValueKeepsTheReceiversLayerOrderAndPaint) {
    DollDecoreData source(7, "Mia");
    source.listSelectedItemId[11] = 3;
    // 99 does not occur in the default order, so a sort order copied by mistake would show up in
    // the comparison below.
    source.listSortOrderIndex[0] = 99;
    source.paintImagePath = "p.png";
    // The alpha of 0.1 is dropped: a doll keeps only red, green and blue, and GetHairColor reports
    // alpha as 1.
    source.SetHairColor({0.5f, 0.25f, 0.0f, 0.1f});

    DollDecoreData receiver;
    receiver.CopyValue(source);
    EXPECT_EQ(receiver.characterId, 7);
    EXPECT_EQ(receiver.characterName, "Mia");
    EXPECT_EQ(receiver.listSelectedItemId[11], 3);
    EXPECT_EQ(receiver.listSortOrderIndex, DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    EXPECT_EQ(receiver.paintImagePath, "");
    EXPECT_EQ(receiver.GetHairColor(), glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));

    receiver.listSelectedItemId[11] = 5;  // the copy is a new array
    EXPECT_EQ(source.listSelectedItemId[11], 3);
}

TEST(SaveRecords, CopySkinLeavesIdAndName) {
    DollDecoreData source(7, "Mia");
    source.listSelectedItemId[2] = 4;
    source.hairG = 0.5f;
    DollDecoreData receiver(3, "Ann");
    receiver.CopySkin(source);
    EXPECT_EQ(receiver.characterId, 3);
    EXPECT_EQ(receiver.characterName, "Ann");
    EXPECT_EQ(receiver.listSelectedItemId[2], 4);
    EXPECT_EQ(receiver.hairG, 0.5f);
    // Changing the source after the copy proves that the receiver holds its own array and does not
    // share the source's.
    source.listSelectedItemId[2] = 9;
    EXPECT_EQ(receiver.listSelectedItemId[2], 4);
}

TEST(SaveRecords, ResetSortOrderRestoresTheDefaultStack) {
    DollDecoreData doll;
    // Filling the array with 3 makes each slot but those whose default is 3 wrong, so a reset that
    // skipped part of the array would fail.
    doll.listSortOrderIndex.fill(3);
    doll.ResetSortOrder();
    EXPECT_EQ(doll.listSortOrderIndex, DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
}

TEST(SaveRecords, FreshListsHaveTheirStarterEntries) {
    UserItemManager items;
    ASSERT_EQ(items.listUnlockedItems.size(), 18u);
    for (const auto& e : items.listUnlockedItems) EXPECT_TRUE(e.listItemsInfo.empty());

    UserDecoreData photos;
    ASSERT_EQ(photos.listImageDatas.size(), 10u);
    // The ten starter photos are numbered by their place in the list, 0 to 9, and are white with
    // nothing on them.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(photos.listImageDatas[i]->imageId, i);
        EXPECT_EQ(photos.listImageDatas[i]->bgColor, glm::vec4(1, 1, 1, 1));
        EXPECT_TRUE(photos.listImageDatas[i]->listImageDecoreItems.empty());
    }
    UserBackgroundDecoreData backgrounds;
    ASSERT_EQ(backgrounds.listBackgroundDatas.size(), 10u);
    EXPECT_EQ(backgrounds.listBackgroundDatas[9]->imageId, 9);

    // The starter doll gets id 1 and a name from the list's constructor. A doll built on its own
    // has id -1 and an empty name.
    UserDollData dolls;
    ASSERT_EQ(dolls.listCharacters.size(), 1u);
    EXPECT_EQ(dolls.listCharacters[0]->characterId, 1);
    EXPECT_EQ(dolls.listCharacters[0]->characterName, "character1");
}

// The fraction is cut off, not floored: 12.9 gives 12 and -7.6 gives -7, where flooring would give
// -8. The z position is not kept and comes back as 0, while a negative x scale survives with its
// sign.
TEST(SaveRecords, SetDataTruncatesPositionsTowardZero) {
    PlacedObjectState placed;
    placed.localPosition = {12.9f, -7.6f, 3.0f};
    placed.localScale = {-1.5f, 2.0f, 1.0f};
    placed.messageText = "Hi";
    placed.decoreId = 2;
    placed.itemId = 5;
    ImageDecoreItemData item;
    item.SetData(placed);
    EXPECT_EQ(item.posX, 12);
    EXPECT_EQ(item.posY, -7);
    EXPECT_EQ(item.GetLocalPosition(), glm::vec3(12, -7, 0));
    EXPECT_EQ(item.GetScale(), glm::vec3(-1.5f, 2.0f, 1.0f));
    EXPECT_EQ(item.messageText, "Hi");

    // Converting these floats straight to int is undefined in C++, so SetData has to catch them
    // first. Infinity becomes 0, and a finite value that is too large, such as 1e20, is held at
    // the largest int.
    placed.localPosition = {std::numeric_limits<float>::infinity(), 1e20f, 0};
    item.SetData(placed);
    EXPECT_EQ(item.posX, 0);
    EXPECT_EQ(item.posY, std::numeric_limits<int>::max());
}

// The whole string is compared, so the order of members, the missing spaces and the ".0" on whole
// floats are all part of the format. Renaming or moving a member fails here.
TEST(RecordJson, StarterDollTextIsExact) {
    EXPECT_EQ(ToJsonText(UserDollData{}),
              R"({"listCharacters":[{"characterId":1,"characterName":"character1","listSelectedItemId":[0,0,-1,0,0,0,-1,0,-1,0,-1,-1,-1,-1,-1,-1,-1,-1],"listSortOrderIndex":[2,17,0,3,4,5,19,11,12,8,9,13,6,7,18,16,15,1],"hairR":1.0,"hairG":1.0,"hairB":1.0,"paintImagePath":"","iconImageName":""}]})");
}

TEST(RecordJson, PhotoWithOneBubbleHasTheDocumentedShape) {
    UserDecoreData photos;
    // Removes the ten starter photos so that the text holds just the one built here.
    photos.listImageDatas.clear();
    auto photo = std::make_shared<ImageDecoreData>(10);
    photo->idBackground = 3;
    auto bubble = std::make_shared<ImageDecoreItemData>();
    bubble->messageText = "Hi";
    bubble->decoreId = 2;
    // Fields that are not set here show their defaults in the text: characterId -1, scale 1 and a
    // rotation of x, y, z 0 and w 1. Unlike a doll's hair, the background colour is written with
    // its alpha.
    bubble->itemId = 5;
    bubble->posY = 390;
    photo->listImageDecoreItems.push_back(bubble);
    photos.listImageDatas.push_back(photo);
    EXPECT_EQ(ToJsonText(photos),
              R"({"listImageDatas":[{"imageId":10,"idBackground":3,"bgColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"listImageDecoreItems":[{"messageText":"Hi","characterId":-1,"decoreId":2,"itemId":5,"posX":0,"posY":390,"scaleX":1.0,"scaleY":1.0,"localRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"paintImagePath":"","iconImageName":""}]}]})");
}

TEST(RecordJson, UnlockedItemsHaveEighteenEntries) {
    UserItemManager items;
    items.listUnlockedItems[0].listItemsInfo.emplace_back(0, 3);
    const std::string text = ToJsonText(items);
    // rfind with start position 0 can only match at the very beginning, which makes this a prefix
    // test. The second entry shows that an empty list is written as [] and not left out.
    EXPECT_EQ(text.rfind(R"({"listUnlockedItems":[{"listItemsInfo":[{"decoreId":0,"itemId":3}]},{"listItemsInfo":[]},)", 0),
              0u);
    size_t entries = 0;
    // Searching again from p + 1 steps past the match just counted, so the loop ends once no
    // further occurrence is found.
    for (size_t p = text.find("listItemsInfo"); p != std::string::npos; p = text.find("listItemsInfo", p + 1)) ++entries;
    EXPECT_EQ(entries, 18u);
}

TEST(RecordJson, RoundTripKeepsEveryFieldAndTheStackingOrder) {
    UserDecoreData photos;
    auto photo = std::make_shared<ImageDecoreData>(12);
    photo->bgColor = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<ImageDecoreItemData>();
        item->itemId = i;
        item->posX = -i * 7;
        // A float such as 0.1f is not exactly 0.1, so writing too few digits would bring back a
        // different value.
        item->scaleX = 0.1f * static_cast<float>(i + 1);
        // glm::quat takes w first, so this is a turn of 45 degrees about z: cos and sin of 22.5
        // degrees.
        item->localRotation = glm::quat(0.9238795f, 0.0f, 0.0f, 0.3826834f);
        // Mixes multi-byte characters with a quote, a newline and a backslash, which JSON must
        // escape inside a string.
        item->messageText = "第" + std::to_string(i) + "个 \"q\"\n\\";
        photo->listImageDecoreItems.push_back(item);
    }
    photos.listImageDatas.push_back(photo);

    UserDecoreData back;
    back.listImageDatas.clear();
    auto result = ReadRecordText(ToJsonText(photos), back);
    ASSERT_EQ(result.status, RecordTextStatus::Read) << result.reason;
    // Ten starter photos plus the added one make eleven, so the added photo sits at index 10.
    ASSERT_EQ(back.listImageDatas.size(), 11u);
    const auto& p = *back.listImageDatas[10];
    EXPECT_EQ(p.imageId, 12);
    EXPECT_EQ(p.bgColor, photo->bgColor);
    ASSERT_EQ(p.listImageDecoreItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& a = *photo->listImageDecoreItems[i];
        const auto& b = *p.listImageDecoreItems[i];
        EXPECT_EQ(b.itemId, i);
        EXPECT_EQ(b.posX, a.posX);
        EXPECT_EQ(b.scaleX, a.scaleX);  // exactly: the shortest text reads back to the same float
        EXPECT_EQ(b.localRotation, a.localRotation);
        EXPECT_EQ(b.messageText, a.messageText);
    }
    // Comparing the two texts also covers the fields that are not checked one by one above.
    EXPECT_EQ(ToJsonText(back), ToJsonText(photos));
}

TEST(RecordJson, ReadingReplacesTheStarterEntries) {
    UserDollData dolls;
    dolls.listCharacters[0]->characterName = "changed";
    auto r = ReadRecordText(R"({"listCharacters":[{"characterId":5},{"characterId":6,"hairR":0.5}]})", dolls);
    ASSERT_EQ(r.status, RecordTextStatus::Read);
    ASSERT_EQ(dolls.listCharacters.size(), 2u);
    EXPECT_EQ(dolls.listCharacters[0]->characterId, 5);
    // Missing members take the constructor's values.
    EXPECT_EQ(dolls.listCharacters[0]->characterName, "");
    EXPECT_EQ(dolls.listCharacters[0]->listSelectedItemId, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
    EXPECT_EQ(dolls.listCharacters[1]->hairR, 0.5f);

    // A list that is present but empty clears the starter doll, whereas a missing list, tested
    // next, keeps it. Unknown members such as "version" are ignored.
    UserDollData empty;
    ASSERT_EQ(ReadRecordText(R"({"listCharacters":[]})", empty).status, RecordTextStatus::Read);
    EXPECT_TRUE(empty.listCharacters.empty());

    UserDollData unknownOnly;
    ASSERT_EQ(ReadRecordText(R"({"version":3})", unknownOnly).status, RecordTextStatus::Read);
    EXPECT_EQ(unknownOnly.listCharacters.size(), 1u);  // absent list: the starter doll
}

// One case for the parameterized test: name becomes part of the test's name, so it must be unique
// and free of spaces and punctuation, and text is what gets read.
struct BadText {
    const char* name;
    const char* text;
};

class UnreadableDollText : public ::testing::TestWithParam<BadText> {};

TEST_P(UnreadableDollText, LeavesTheRecordAsItWas) {
    UserDollData dolls;
    // The changed name tells an untouched record from one that was reset to its starter doll.
    dolls.listCharacters[0]->characterName = "mine";
    auto r = ReadRecordText(GetParam().text, dolls);
    EXPECT_EQ(r.status, RecordTextStatus::Unreadable);
    EXPECT_FALSE(r.reason.empty());
    ASSERT_EQ(dolls.listCharacters.size(), 1u);
    EXPECT_EQ(dolls.listCharacters[0]->characterName, "mine");
}

// The cases range from broken JSON to values of the wrong type or range. The id 4294967297 is 2^32
// + 1 and would wrap to 1 if it were narrowed unchecked; -2147483649 is one below the smallest
// 32-bit int. 1e300 is a valid double but exceeds the largest float, about 3.4e38. Nineteen
// entries are one more than the 18 categories; too few are accepted, as the padding test shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableDollText,
    ::testing::Values(BadText{"NotJson", R"({"listCharacters":[)"},
                      BadText{"NotAnObject", R"([1,2])"},
                      BadText{"Null", "null"},
                      BadText{"ListIsObject", R"({"listCharacters":{}})"},
                      BadText{"IdIsText", R"({"listCharacters":[{"characterId":"5"}]})"},
                      BadText{"IdIsFloat", R"({"listCharacters":[{"characterId":1.5}]})"},
                      BadText{"IdBeyond32Bits", R"({"listCharacters":[{"characterId":4294967297}]})"},
                      BadText{"IdBelow32Bits", R"({"listCharacters":[{"characterId":-2147483649}]})"},
                      BadText{"NameIsNumber", R"({"listCharacters":[{"characterName":3}]})"},
                      BadText{"NineteenCategories", R"({"listCharacters":[{"listSelectedItemId":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}]})"},
                      BadText{"CategoryIsText", R"({"listCharacters":[{"listSortOrderIndex":[0,"1"]}]})"},
                      BadText{"HairIsText", R"({"listCharacters":[{"hairR":"1"}]})"},
                      BadText{"HairBeyondFloat", R"({"listCharacters":[{"hairR":1e300}]})"},
                      BadText{"TooDeep", R"({"listCharacters":[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A doll stored before the last categories existed: what it has is kept, the rest are defaults.
TEST(RecordJson, ShortCategoryArraysArePaddedWithTheDefaults) {
    UserDollData dolls;
    auto r = ReadRecordText(
        R"({"listCharacters":[{"characterId":4,"listSelectedItemId":[2,3,1,0,0,0,-1,4,-1,1,-1,5],"listSortOrderIndex":[0,1,2]}]})",
        dolls);
    ASSERT_EQ(r.status, RecordTextStatus::Read) << r.reason;
    ASSERT_EQ(dolls.listCharacters.size(), 1u);
    const DollDecoreData& d = *dolls.listCharacters[0];
    // The first twelve values come from the text. Slots 12 to 17 are filled from the defaults,
    // which are -1 there.
    const CategoryArray wantItems = {2, 3, 1, 0, 0, 0, -1, 4, -1, 1, -1, 5, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(d.listSelectedItemId, wantItems);
    // Only slots 0 to 2 are given in the text, so slots 3 to 17 keep the default order.
    CategoryArray wantOrder = DollDecoreData::DEFAULT_SORT_ORDER_INDEX;
    wantOrder[0] = 0, wantOrder[1] = 1, wantOrder[2] = 2;
    EXPECT_EQ(d.listSortOrderIndex, wantOrder);

    UserDollData empty;
    ASSERT_EQ(ReadRecordText(R"({"listCharacters":[{"listSelectedItemId":[]}]})", empty).status, RecordTextStatus::Read);
    EXPECT_EQ(empty.listCharacters[0]->listSelectedItemId, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
}

// Empty text has a status of its own, apart from Unreadable, so a caller can tell nothing stored
// from damaged text.
TEST(RecordJson, EmptyTextIsNotARecord) {
    UserItemManager items;
    items.listUnlockedItems[2].listItemsInfo.emplace_back(2, 2);
    EXPECT_EQ(ReadRecordText("", items).status, RecordTextStatus::Empty);
    EXPECT_EQ(items.listUnlockedItems[2].listItemsInfo.size(), 1u);
}

// Unlike the category arrays, this list is not padded: one entry instead of 18 is refused.
TEST(RecordJson, UnlockedItemsOfAnotherCountAreUnreadable) {
    UserItemManager items;
    EXPECT_EQ(ReadRecordText(R"({"listUnlockedItems":[{"listItemsInfo":[]}]})", items).status,
              RecordTextStatus::Unreadable);
    std::string eighteen = R"({"listUnlockedItems":[{"listItemsInfo":[{"decoreId":0,"itemId":3},{"decoreId":0,"itemId":3}]})";
    // Adds 17 empty objects to the first entry to reach 18. An entry without listItemsInfo is
    // accepted, and the repeated item in the first entry is kept twice.
    for (int i = 1; i < 18; ++i) eighteen += R"(,{})";
    eighteen += "]}";
    ASSERT_EQ(ReadRecordText(eighteen, items).status, RecordTextStatus::Read);
    EXPECT_EQ(items.listUnlockedItems[0].listItemsInfo.size(), 2u);
    EXPECT_EQ(items.listUnlockedItems.size(), 18u);
}

// These are the last values accepted; the unreadable cases above include one just below the lower
// edge.
TEST(RecordJson, IntegersAtThe32BitEdgesAreRead) {
    UserDollData dolls;
    ASSERT_EQ(ReadRecordText(R"({"listCharacters":[{"characterId":2147483647},{"characterId":-2147483648}]})", dolls)
                  .status,
              RecordTextStatus::Read);
    EXPECT_EQ(dolls.listCharacters[0]->characterId, 2147483647);
    EXPECT_EQ(dolls.listCharacters[1]->characterId, -2147483648);
}

TEST(RecordJson, TextsWithControlAndBrokenBytesStayValidJson) {
    // The literals are split because a hex escape runs on through following hex digits, so "\x01b"
    // would be a single escape. The length counts seven bytes. 0xff never occurs in UTF-8, and
    // 0xe4 0xbd is a three-byte character missing its last byte.
    DollDecoreData doll(2, std::string("a\x01" "b\xff" "c\xe4\xbd", 7));
    const std::string text = ToJsonText(doll);
    EXPECT_NE(text.find(R"("a\u0001b)"), std::string::npos);
    UserDollData list;
    // The text is a single doll object, so it is wrapped in a list to be read as a UserDollData.
    ASSERT_EQ(ReadRecordText(R"({"listCharacters":[)" + text + "]}", list).status, RecordTextStatus::Read);
    const std::string& name = list.listCharacters[0]->characterName;
    // EF BF BD is U+FFFD, the replacement character, standing where the broken bytes were. The
    // control byte is valid and comes back unchanged.
    EXPECT_EQ(name.rfind("a\x01" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD", 0), 0u);
    // Once replaced, the text is stable: writing it again gives the same bytes.
    EXPECT_EQ(ToJsonText(*list.listCharacters[0]), text);
}
