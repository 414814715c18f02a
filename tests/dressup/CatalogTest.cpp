// The shipped configuration assets against the art: every picture they name exists, every garment
// that changes the arm has its template, every reward names a catalogue item, and the counts hold.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "DressupFixture.h"
#include "core/DollUtilities.h"
#include "dressup/DollLife.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;
using T = DollItemType;

const fs::path kSource = DA_SOURCE_DIR;

// A file that cannot be opened gives an empty string and no error, so callers notice a missing
// file only by what they then fail to find in the text.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Text that does not parse gives a default Json, so a missing or broken file looks the same as an
// empty one. Callers test is_object, contains or the size before they index into the result.
platform::Json ReadJson(const fs::path& p) {
    auto j = platform::ParseJson(ReadFile(p));
    return j ? *j : platform::Json();
}

// Every picture the art can make: the built manifest, and the SVG tree for what the build has not
// rasterised yet (named the way the art build names them).
std::set<std::string> KnownPictures() {
    std::set<std::string> names;
    const platform::Json manifest = ReadJson(fs::path(platform::ArtDir()) / "sprites.json");
    // Without a built manifest the set is filled from the SVG tree alone, so most tests here do
    // not need the art build to have run.
    if (manifest.is_object())
        for (auto it = manifest.begin(); it != manifest.end(); ++it) names.insert(it.key());
    for (const auto& e : fs::recursive_directory_iterator(kSource / "assets/art")) {
        if (e.path().extension() != ".svg") continue;
        const fs::path rel = fs::relative(e.path(), kSource / "assets/art");
        const std::string stem = e.path().stem().string();
        // Arm parts are all called after their role, so the template folder has to go into the
        // name. For example arms/arm_default/arm.svg becomes "arm_arm_default", and a file
        // sleeve.svg in a folder dress_03 would become "arm_dress_03_sleeve". Everywhere else the
        // file stem is the picture name, whatever folder it lies in.
        if (rel.begin()->string() == "arms") {
            const std::string tmpl = e.path().parent_path().filename().string();
            names.insert(stem == "arm" ? "arm_" + tmpl : "arm_" + tmpl + "_" + stem);
        } else {
            names.insert(stem);
        }
    }
    return names;
}

// Looks at every byte, which is enough because UTF-8 continuation bytes stay in 0x80..0xBF and
// cannot be mistaken for a lead byte. "甲" is E7 94 B2, so its first byte matches. The loop
// variable is unsigned because a signed char would be negative here and never reach 0xE4.
bool HasChinese(const std::string& s) {
    // UTF-8 lead bytes 0xE4..0xE9 start the common CJK block.
    for (unsigned char c : s)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

// Adds the set of known picture names to the dressup fixture. The set is built once for the suite
// and shared by its tests, which only read it through Exists.
class CatalogTest : public DressupTest {
protected:
    static void SetUpTestSuite() {
        // This static function hides the one in the base class, so the base setup has to be called
        // by name; without it the shared catalogue would not be prepared by this suite.
        DressupTest::SetUpTestSuite();
        pictures_ = new std::set<std::string>(KnownPictures());
    }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }
    // Dereferences the shared set, so it may be called only between the suite's setup and
    // teardown.
    static bool Exists(const std::string& name) { return pictures_->count(name) > 0; }

    // The enumerator's value is the index of the list. The pointer from GetList is dereferenced
    // unchecked, so the category must be one the catalogue has.
    const ListSpriteData& List(T t) const { return *catalog().decoreConfig.GetList(static_cast<int>(t)); }

    static inline std::set<std::string>* pictures_ = nullptr;
};

TEST_F(CatalogTest, ShippedDataLoadsWithoutProblems) {
    // Loads into a catalogue of its own to get at the problem list, and turns each problem into a
    // separate failure so that one run shows them all.
    DollCatalog fresh;
    EXPECT_TRUE(DollCatalog::LoadInto(platform::DataDir(), fresh));
    for (const auto& p : fresh.problems) ADD_FAILURE() << p;
}

TEST_F(CatalogTest, CategoriesHoldAtLeastTheAgreedCounts) {
    // These are lower bounds for all 18 categories: adding items never breaks the test, while
    // removing them below the bound does.
    const std::map<T, int> minimum = {
        {T::skin, 5},      {T::fronthair, 12}, {T::backhair, 10}, {T::eye, 10},   {T::eyebrow, 6}, {T::lip, 8},
        {T::subface, 8},   {T::insideshirt, 12}, {T::outcoat, 8}, {T::pant, 10},  {T::skirt, 10},  {T::dress, 12},
        {T::sock, 8},      {T::shoe, 10},     {T::hat, 8},        {T::neckbow, 6}, {T::bag, 6},    {T::wing, 6}};
    // Fatal, because the loop below dereferences a list for every category.
    ASSERT_EQ(catalog().decoreConfig.listDecoreSprites.size(), 18u);
    for (auto [t, n] : minimum) EXPECT_GE(List(t).Count(), n) << DollItemTypeName(t);
}

// Checks both directions: from the catalogue to the art, and from the art folder back to the
// catalogue, so neither a listed name without a picture nor a drawn file nobody listed goes
// unnoticed.
TEST_F(CatalogTest, EveryCataloguePictureExistsAndEveryDrawnItemIsListed) {
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const std::string cat = DollItemTypeName(c);
        const ListSpriteData& list = *catalog().decoreConfig.GetList(c);
        std::set<std::string> listed;
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& name = list.GetSprite(i);
            EXPECT_TRUE(Exists(name)) << name;
            // Item ids are list positions; the art numbers its files the same way.
            char expected[64];
            // The number is the list position with at least two digits, so position 3 of the hats
            // must be "hat_03". Inserting or removing an item in the middle shifts every later one
            // and fails here.
            std::snprintf(expected, sizeof expected, "%s_%02d", cat.c_str(), i);
            EXPECT_EQ(name, expected);
            listed.insert(name);
        }
        // Looks only at the files directly in the category's own folder, and throws if that folder
        // does not exist.
        for (const auto& e : fs::directory_iterator(kSource / "assets/art/doll" / cat))
            if (e.path().extension() == ".svg") {
                EXPECT_TRUE(listed.count(e.path().stem().string())) << e.path().filename() << " is not in the catalogue";
            }
    }
}

TEST_F(CatalogTest, EveryCategoryHasItsTabIcon) {
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c)
        EXPECT_TRUE(Exists("icon_tab_" + DollItemTypeName(c))) << DollItemTypeName(c);
}

TEST_F(CatalogTest, EveryCategoryHasFreeVideoAndRewardItems) {
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const ListSpriteData& list = *catalog().decoreConfig.GetList(c);
        std::map<ItemConditionType, int> count;
        // Conditions that do not occur are read as zero through the map's operator[] below, so a
        // category lacking one fails with a count of 0.
        for (int i = 0; i < list.Count(); ++i) ++count[list.GetCondition(i)];
        const int n = list.Count();
        EXPECT_GE(count[ItemConditionType::NONE], 1) << DollItemTypeName(c);
        EXPECT_GE(count[ItemConditionType::AD], 1) << DollItemTypeName(c);
        EXPECT_GE(count[ItemConditionType::BUY], 1) << DollItemTypeName(c);
        // A fair share: a third of a category or more is earned.
        EXPECT_GE(3 * (count[ItemConditionType::AD] + count[ItemConditionType::BUY]), n) << DollItemTypeName(c);
    }
    // What a new doll wears, and the fallback of the categories that may not be empty, is free.
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const int id = DollDecoreData::DEFAULT_SELECTED_ITEM_ID[static_cast<size_t>(c)];
        // A negative default means the new doll wears nothing of this category, so there is no
        // item whose condition could be looked up.
        if (id >= 0) {
            EXPECT_EQ(catalog().decoreConfig.GetCondition(c, id), ItemConditionType::NONE) << c;
        }
        // The fallback of such a category is its item 0, whatever the default selection above is.
        if (DollUtilities::isNotAllowNone(c)) {
            EXPECT_EQ(catalog().decoreConfig.GetCondition(c, 0), ItemConditionType::NONE) << c;
        }
    }
}

TEST_F(CatalogTest, FreeListsNameFreeCatalogueItemsOfTheirOwnCategory) {
    // The position in the outer list is the category, and each item repeats it in decoreId; the
    // two must agree.
    const auto& lists = catalog().listAvailableItems.listItemsInfo;
    // Fatal, since the loop indexes one entry per category.
    ASSERT_EQ(lists.size(), 18u);
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const auto& items = lists[static_cast<size_t>(c)].listItemsInfo;
        EXPECT_FALSE(items.empty()) << DollItemTypeName(c);
        for (const ItemInfo& item : items) {
            EXPECT_EQ(item.decoreId, c);
            EXPECT_TRUE(catalog().decoreConfig.HasItem(item.decoreId, item.itemId));
            EXPECT_EQ(catalog().decoreConfig.GetCondition(item.decoreId, item.itemId), ItemConditionType::NONE)
                << DollItemTypeName(c) << " " << item.itemId;
        }
    }
}

TEST_F(CatalogTest, OutCoatsAndDressesHaveTheirArmsAndEverySkinItsColour) {
    const ArmsConfigUIScriptable& arms = catalog().armsUIConfig;
    ASSERT_FALSE(arms.listArmsBottom.empty());
    EXPECT_EQ(arms.listArmsBottom.front().name, "arm_default");
    // Counts each template name over the bottom and top lists together. A garment listed in both
    // reaches 2 and one without a template is read as 0, so both fail the comparison with 1 below.
    std::map<std::string, int> templates;
    for (const auto* list : {&arms.listArmsBottom, &arms.listArmsTop})
        for (const ArmTemplate& t : *list) {
            ++templates[t.name];
            ASSERT_FALSE(t.parts.empty()) << t.name;
            int bare = 0;
            for (const std::string& part : t.parts) {
                EXPECT_TRUE(Exists(part)) << part;
                // A part is either the bare arm, which takes the skin colour, or something drawn
                // with it that keeps its own colours. Any other object name fails.
                const std::string object = ArmsConfigUIScriptable::PartObjectName(t.name, part);
                EXPECT_TRUE(object == "arm" || object == "NotArm") << part;
                // The comparison adds 1 for the bare arm and 0 otherwise. A template with none
                // would have nothing to tint, and two would also fail the check after the loop.
                bare += object == "arm";
            }
            EXPECT_EQ(bare, 1) << t.name << " needs one bare arm to tint";
        }
    for (T garment : {T::outcoat, T::dress}) {
        const ListSpriteData& list = List(garment);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(templates[list.GetSprite(i)], 1) << list.GetSprite(i) << " needs exactly one arm template";
    }
    // Skin colours and skin items are matched by position, so the two lists must be equally long;
    // a new skin needs its colour in the same place.
    EXPECT_EQ(static_cast<int>(arms.listSkinColors.size()), List(T::skin).Count());
    for (const Color& c : arms.listSkinColors) EXPECT_EQ(c.a, 1.0f);
}

// Our copies of the artists' manifests must not drift from them.
TEST_F(CatalogTest, ArmsSkinToneAndHairPresetsMatchTheArtistsFiles) {
    const platform::Json art = ReadJson(kSource / "assets/art/arms/arms.json");
    const ArmsConfigUIScriptable& arms = catalog().armsUIConfig;
    // Compares entry by entry, so the order of the templates and of the parts inside each one has
    // to match as well as their contents.
    for (auto [key, list] : {std::pair{"bottom", &arms.listArmsBottom}, std::pair{"top", &arms.listArmsTop}}) {
        ASSERT_TRUE(art.contains(key));
        // The sizes are compared first, and fatally, because the loop uses one index for both
        // sides.
        ASSERT_EQ(art[key].size(), list->size()) << key;
        for (size_t k = 0; k < list->size(); ++k) {
            EXPECT_EQ(art[key][k]["name"].get<std::string>(), (*list)[k].name);
            EXPECT_EQ(art[key][k]["parts"].get<std::vector<std::string>>(), (*list)[k].parts);
        }
    }
    const platform::Json skins = ReadJson(kSource / "assets/art/doll/skin_colors.json");
    ASSERT_EQ(skins.size(), arms.listSkinColors.size());
    for (size_t k = 0; k < skins.size(); ++k) {
        // Row k of the artists' file ties together skin item k and colour k, so swapping two rows
        // in only one of the places fails on the name or on the colour.
        EXPECT_EQ(skins[k]["name"].get<std::string>(), List(T::skin).GetSprite(static_cast<int>(k)));
        EXPECT_EQ(Color::FromHex(skins[k]["color"].get<std::string>()), arms.listSkinColors[k]);
    }
    const platform::Json hair = ReadJson(kSource / "assets/art/doll/hair_colors.json");
    const HairColorPresets& presets = catalog().hairColorPresets;
    EXPECT_GE(presets.listHairColors.size(), 10u);
    ASSERT_EQ(hair.size(), presets.listHairColors.size());
    for (size_t k = 0; k < hair.size(); ++k) {
        EXPECT_EQ(Color::FromHex(hair[k]["color"].get<std::string>()), presets.listHairColors[k]);
        // The preset names are a separate list parallel to the colours, and index k has to mean
        // the same preset in both.
        EXPECT_EQ(hair[k]["name"].get<std::string>(), presets.names[k]);
    }
}

// Pools and premium dolls: each item named is a catalogue item that a reward may grant.
TEST_F(CatalogTest, RewardsNameLockedCatalogueItemsWithTheirPictures) {
    // Collects every category and item pair some reward grants; the loop at the end of the test
    // looks the BUY items up in it.
    std::set<std::pair<int, int>> granted;
    // The checks shared by pools and premium dolls. The fatal assertion leaves only this lambda,
    // so an item the catalogue does not have is reported, skipped before its sprite and condition
    // are looked up, and kept out of the granted set, while the caller goes on with the next item.
    auto check = [&](const std::string& where, const ItemInfo& item, const std::string& picture) {
        ASSERT_TRUE(catalog().decoreConfig.HasItem(item.decoreId, item.itemId))
            << where << ": " << item.decoreId << "/" << item.itemId;
        EXPECT_EQ(picture, catalog().decoreConfig.GetSprite(item.decoreId, item.itemId)) << where;
        EXPECT_TRUE(Exists(picture)) << picture;
        EXPECT_NE(catalog().decoreConfig.GetCondition(item.decoreId, item.itemId), ItemConditionType::NONE)
            << where << ": " << picture << " is free, so granting it means nothing";
        granted.insert({item.decoreId, item.itemId});
    };
    for (auto [name, pool] : catalog().CharacterItemPools()) {
        // The sticker pool may be empty, but whatever it does hold still goes through the same
        // checks.
        if (name != "lockedStickers") {
            EXPECT_FALSE(pool->lockedItems.empty()) << name;
        }
        for (const ItemDetailData& d : pool->lockedItems) check(name, d.itemInfo, d.itemSprite);
    }
    for (const PremiumDollPtr& doll : catalog().premiumCharacters) {
        const std::string who = doll->skinName;
        ASSERT_EQ(doll->rewardItems.size(), static_cast<size_t>(DollConst::DAILY_REWARD_ITEM_COUNT)) << who;
        // Reward items and their pictures are parallel lists, read with one index below.
        ASSERT_EQ(doll->rewardItemsSprite.size(), doll->rewardItems.size()) << who;
        for (size_t k = 0; k < doll->rewardItems.size(); ++k) {
            check(who, doll->rewardItems[k], doll->rewardItemsSprite[k]);
            // A doll grants pieces of its own outfit.
            EXPECT_EQ(doll->itemIds[static_cast<size_t>(doll->rewardItems[k].decoreId)], doll->rewardItems[k].itemId)
                << who << " grants " << doll->rewardItemsSprite[k] << " without wearing it";
        }
    }
    // A BUY item is hidden until a reward grants it, so some reward must.
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const ListSpriteData& list = *catalog().decoreConfig.GetList(c);
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetCondition(i) == ItemConditionType::BUY) {
                // Only what was granted through the pools and premium dolls above counts. Making
                // an item BUY therefore also means adding it to a pool or to a doll's rewards.
                EXPECT_TRUE(granted.count({c, i})) << list.GetSprite(i) << " is BUY but no reward grants it";
            }
    }
}

TEST_F(CatalogTest, PoolsHoldTheKindsTheirSlotsPromise) {
    // Reduces a pool to the set of its categories. Comparing sets for equality demands that each
    // promised kind occurs at least once and that no other kind occurs: a pool of pants alone
    // fails against pants and inside shirts.
    auto categories = [](const ItemLockedScriptable& pool) {
        std::set<T> out;
        for (const auto& d : pool.lockedItems) out.insert(static_cast<T>(d.itemInfo.decoreId));
        return out;
    };
    EXPECT_EQ(categories(catalog().lockedWings), (std::set<T>{T::wing}));
    EXPECT_EQ(categories(catalog().lockedPantShirts), (std::set<T>{T::pant, T::insideshirt}));
    EXPECT_EQ(categories(catalog().lockedDress), (std::set<T>{T::dress, T::skirt}));
    for (int t = 0; t < DollCatalog::DAILY_DEAL_TIER_COUNT; ++t) {
        // There is one pool per tier, and each needs something to offer.
        const auto& tier = catalog().dailyDealRewardItems[static_cast<size_t>(t)];
        EXPECT_FALSE(tier.lockedItems.empty()) << t;
        // The shop reads an item of category 0 as an empty slot.
        EXPECT_FALSE(categories(tier).count(T::skin)) << t;
    }
    // Decoration pools carry their own pictures.
    for (const auto* pool : {&catalog().lockedStickers, &catalog().treasureLockedItemDecore})
        for (const auto& d : pool->lockedItems) EXPECT_TRUE(Exists(d.itemSprite)) << d.itemSprite;
}

TEST_F(CatalogTest, PremiumDollsCoverEveryScreenThatOffersThem) {
    const auto& dolls = catalog().premiumCharacters;
    EXPECT_GE(dolls.size(), 8u);
    std::set<int> ids;
    for (const PremiumDollPtr& doll : dolls) {
        // insert reports false in second when the id is already there, which catches two dolls
        // sharing a characterId.
        EXPECT_TRUE(ids.insert(doll->characterId).second) << doll->characterId;
        EXPECT_TRUE(HasChinese(doll->skinName)) << doll->skinName;
        EXPECT_EQ(doll->hairColor.a, 1.0f) << doll->skinName;
        for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
            const int id = doll->itemIds[static_cast<size_t>(c)];
            // An id of -1 means nothing is worn, which is allowed only outside the categories that
            // must not be empty.
            if (DollUtilities::isNotAllowNone(c)) {
                EXPECT_GE(id, 0) << doll->skinName << " " << DollItemTypeName(c);
            }
            if (id >= 0) {
                EXPECT_TRUE(catalog().decoreConfig.HasItem(c, id));
            }
        }
        // Either garment may be worn, or neither, but not both at once.
        EXPECT_FALSE(doll->itemIds[At(T::outcoat)] >= 0 && doll->itemIds[At(T::dress)] >= 0)
            << doll->skinName << " wears a coat and a dress; the view would drop the dress";
    }
    EXPECT_GE(catalog().signinCharacters.size(), 3u);
    EXPECT_FALSE(catalog().listLockedSkins.empty());
    int halloween = 0, obtainable = 0, hiddenOrdinary = 0;
    for (const WardrobeCellConfig& cell : catalog().wardrobeCells) {
        // Fatal, because the next lines read through this pointer.
        ASSERT_TRUE(cell.premiumCharacterData);
        halloween += cell.isHalloweenCell;
        // Halloween cells are counted apart and left out of both other counters. The conditional
        // chooses which counter to increment: obtainable if the doll can be got in the wardrobe,
        // hiddenOrdinary otherwise.
        if (!cell.isHalloweenCell) (cell.premiumCharacterData->canGotInWardrobe ? obtainable : hiddenOrdinary)++;
    }
    // An exact number, unlike the lower bounds around it, so adding or removing a Halloween cell
    // means changing this line too.
    EXPECT_EQ(halloween, 2);
    EXPECT_GE(obtainable, 1);
    EXPECT_GE(hiddenOrdinary, 1) << "some wardrobe dolls are only got elsewhere";
}

TEST_F(CatalogTest, LoadingBackgroundsAndTips) {
    const auto& backgrounds = catalog().premiumSkin.listBackgroundLoading;
    EXPECT_GE(backgrounds.size(), 3u);
    for (const std::string& name : backgrounds) {
        EXPECT_TRUE(Exists(name)) << name;
        // Exists accepts a name from the manifest or from any art folder; this check also requires
        // the source drawing to be in the loading folder.
        EXPECT_TRUE(fs::exists(kSource / "assets/art/loading" / (name + ".svg"))) << name;
    }
    EXPECT_GE(catalog().tips.size(), 15u);
    // The set drops repeated lines, so its size falls below that of the tip list as soon as two
    // tips are equal.
    std::set<std::string> distinct(catalog().tips.begin(), catalog().tips.end());
    EXPECT_EQ(distinct.size(), catalog().tips.size());
    for (const std::string& tip : catalog().tips) EXPECT_TRUE(HasChinese(tip)) << tip;
    // The loading popup picks any line of the raw text, so the file has no blank line, not even a
    // final line feed: a blank pick would show "提示: " with nothing after it.
    std::ifstream in(kSource / "assets/data/tips.txt", std::ios::binary);
    // Reads the bytes unchanged, because the loaded tip list may no longer show where the line
    // feeds were. The extra parentheses stop the line from being parsed as a function declaration.
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fatal, since back() on an empty string is undefined.
    ASSERT_FALSE(raw.empty());
    EXPECT_NE(raw.back(), '\n');
    // Finds blank lines between tips; the check before it covers the final line feed, which forms
    // no pair.
    EXPECT_EQ(raw.find("\n\n"), std::string::npos);
}

// Every doll layer and arm part is drawn on the one shared canvas, so that layers stack without offsets.
TEST_F(CatalogTest, DollAndArmPicturesShareTheDollCanvas) {
    // Counting the files keeps the test from passing when the walk finds few or no drawings.
    int checked = 0;
    for (const char* dir : {"doll", "arms"})
        for (const auto& e : fs::recursive_directory_iterator(kSource / "assets/art" / dir)) {
            if (e.path().extension() != ".svg") continue;
            const std::string text = ReadFile(e.path());
            // This is a plain text match, so the attribute must be written exactly like this. The
            // walk covers every subfolder, including the eyelids.
            EXPECT_NE(text.find("viewBox=\"0 0 600 1100\""), std::string::npos) << e.path().filename();
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

// Nothing is cut off by the canvas: every catalogue picture and arm part, as built, keeps a margin
// on all four sides (a wing, a hat or a glow that reaches the edge would end in a straight cut).
TEST_F(CatalogTest, DollPicturesStayInsideTheCanvas) {
    const platform::Json manifest = ReadJson(fs::path(platform::ArtDir()) / "sprites.json");
    // Here the built manifest is required, because the drawn bounds come only from it and not from
    // the SVG sources.
    ASSERT_TRUE(manifest.is_object()) << "the art manifest is built with the game";
    std::vector<std::string> names;
    for (const ListSpriteData& list : catalog().decoreConfig.listDecoreSprites)
        names.insert(names.end(), list.sprites.begin(), list.sprites.end());
    for (const auto* arms : {&catalog().armsUIConfig.listArmsBottom, &catalog().armsUIConfig.listArmsTop})
        for (const ArmTemplate& t : *arms) names.insert(names.end(), t.parts.begin(), t.parts.end());
    for (const std::string& name : names) {
        if (!manifest.contains(name)) continue;  // a picture not built yet is reported by the tests above
        const platform::Json& p = manifest[name];
        // ox and oy are where the picture's rectangle starts on the canvas, w and h its size, and
        // cw and ch the size of the whole canvas.
        const int x = p["ox"].get<int>(), y = p["oy"].get<int>(), w = p["w"].get<int>(), h = p["h"].get<int>();
        const int cw = p["cw"].get<int>(), ch = p["ch"].get<int>();
        EXPECT_EQ(cw, 600) << name;
        EXPECT_EQ(ch, 1100) << name;
        // All four comparisons are strict, which leaves at least one pixel on each side. With x =
        // 1 a width of 598 ends at 599 and passes, while 599 ends at 600 and fails.
        EXPECT_TRUE(x > 0 && y > 0 && x + w < cw && y + h < ch)
            << name << " touches the canvas edge: " << x << "," << y << " " << w << "x" << h;
    }
}

// The tinted pictures are drawn light: the tint multiplies them, so a dark base could never turn
// into a light colour. Hair: its first shape, the mass everything else is drawn over, is a light
// tone; bare arms: every fill is a light neutral grey.
TEST_F(CatalogTest, HairAndBareArmsAreDrawnLightForTheTint) {
    // Matches only fills written as six hex digits; "none" and references to gradients are passed
    // over.
    const std::regex fill("fill=\"#([0-9A-Fa-f]{6})\"");
    // Returns the fill colours as upper-case hex without the "#", in the order the shapes are
    // written, which in SVG is the order they are painted.
    auto fills = [&](const fs::path& p) {
        std::vector<std::string> out;  // in drawing order, outside the definitions
        // The text needs a named variable that outlives the loop, because the regex iterator keeps
        // referring to it.
        std::string text = ReadFile(p);
        const size_t defs = text.find("</defs>");
        // Cuts at the first closing defs tag, so shapes inside the definitions are not taken for
        // the first one drawn. A file without definitions is searched whole.
        if (defs != std::string::npos) text = text.substr(defs);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), fill); it != std::sregex_iterator(); ++it) {
            std::string c = (*it)[1].str();
            for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.push_back(c);
        }
        return out;
    };
    // Gives channel k of a six-digit colour: for "FFEAD8", k = 1 takes the two characters from
    // position 2, "EA", which is 234.
    auto channel = [](const std::string& c, int k) { return std::stoi(c.substr(size_t(2 * k), 2), nullptr, 16); };
    for (T hair : {T::fronthair, T::backhair}) {
        const ListSpriteData& list = List(hair);
        for (int i = 0; i < list.Count(); ++i) {
            const fs::path p = kSource / "assets/art/doll" / DollItemTypeName(hair) / (list.GetSprite(i) + ".svg");
            // Without a source there is nothing to read. A picture missing from both the art and
            // the manifest is reported by the catalogue picture test.
            if (!fs::exists(p)) continue;
            const auto all = fills(p);
            ASSERT_FALSE(all.empty()) << p.filename();
            // Each channel of the first fill has to reach 0xD0 (208). "F2E0D0" just passes, and
            // "F2E0C8" fails on its last channel, 200. Later fills, such as shading, are not
            // limited here.
            for (int k = 0; k < 3; ++k) EXPECT_GE(channel(all.front(), k), 0xD0) << p.filename() << " #" << all.front();
        }
    }
    for (const auto* arms : {&catalog().armsUIConfig.listArmsBottom, &catalog().armsUIConfig.listArmsTop})
        for (const ArmTemplate& t : *arms) {
            const fs::path p = kSource / "assets/art/arms" / t.name / "arm.svg";
            if (!fs::exists(p)) continue;
            for (const std::string& c : fills(p)) {
                // Equal channels mean a pure grey, so the product with the skin colour keeps that
                // colour's hue; any cast in the base would shift every skin tone.
                EXPECT_TRUE(channel(c, 0) == channel(c, 1) && channel(c, 1) == channel(c, 2)) << t.name << " #" << c;
                EXPECT_GE(channel(c, 0), 0xC0) << t.name << " #" << c;
            }
        }
}

// Hair and brows are tinted at run time, so their shine and lines live in an untinted overlay: each
// source keeps a base group (the tinted tones only) and an overlay group (shine, line art, ornaments),
// and the build makes <name>_overlay for the doll view to draw over the layer.
TEST_F(CatalogTest, HairAndBrowsKeepATintedBaseAndAnUntintedOverlay) {
    // Takes strokes as well as fills, so line art in the base group cannot slip by. The colour is
    // the second capture group, since the first is the attribute name.
    const std::regex colour("(fill|stroke)=\"#([0-9A-Fa-f]{6})\"");
    auto colours = [&](const std::string& text) {
        std::vector<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), colour); it != std::sregex_iterator(); ++it) {
            std::string c = (*it)[2].str();
            for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.push_back(c);
        }
        return out;
    };
    auto channel = [](const std::string& c, int k) { return std::stoi(c.substr(size_t(2 * k), 2), nullptr, 16); };
    int checked = 0;
    for (T t : {T::fronthair, T::backhair, T::eyebrow}) {
        const ListSpriteData& list = List(t);
        for (int i = 0; i < list.Count(); ++i) {
            const std::string name = list.GetSprite(i);
            SCOPED_TRACE(name);
            EXPECT_TRUE(Exists(DollImage::OverlayName(name))) << "the build makes the overlay picture";
            // A missing source reads as empty text and then fails on the search for the base
            // group.
            const std::string text = ReadFile(kSource / "assets/art/doll" / DollItemTypeName(t) / (name + ".svg"));
            const size_t base = text.find("<g id=\"base\">"), overlay = text.find("<g id=\"overlay\">");
            ASSERT_NE(base, std::string::npos);
            ASSERT_NE(overlay, std::string::npos);
            // Later elements paint over earlier ones in SVG. The order also matters to the slices
            // below, which take the base as everything from its tag up to the overlay's tag.
            ASSERT_LT(base, overlay) << "the overlay is drawn over the base";
            // Searching again from one character further on finds a second group with the same id,
            // which would make the slices cover the wrong shapes.
            EXPECT_EQ(text.find("<g id=\"base\">", base + 1), std::string::npos);
            EXPECT_EQ(text.find("<g id=\"overlay\">", overlay + 1), std::string::npos);
            // The base holds only the light tones the tint colours (no line art in it).
            for (const std::string& c : colours(text.substr(base, overlay - base))) {
                // Brows must be neutral greys of at least 0xC0, while hair may have a warm tone
                // and go down to 0x90 in each channel. That floor holds for every colour in the
                // base, whereas the previous test sets a higher one for the first shape only.
                if (t == T::eyebrow) {
                    EXPECT_TRUE(channel(c, 0) == channel(c, 1) && channel(c, 1) == channel(c, 2)) << "grey brows: #" << c;
                    EXPECT_GE(channel(c, 0), 0xC0) << "#" << c;
                } else {
                    for (int k = 0; k < 3; ++k) EXPECT_GE(channel(c, k), 0x90) << "#" << c;
                }
            }
            // The line art reads on every tint: plum, not the cream hair's brown.
            const std::string over = text.substr(overlay);
            // Only strokes in exactly this upper-case spelling are searched for; the same browns
            // used as a fill are allowed.
            for (const char* brown : {"#B59C82", "#C9AE90", "#C9B08E", "#DCC09C"})
                EXPECT_EQ(over.find(std::string("stroke=\"") + brown + "\""), std::string::npos) << brown;
            if (t != T::eyebrow) {
                // Attributes may come in either order, so the pattern has one branch for each.
                // [^>]* cannot cross the end of a tag, which means colour and opacity have to
                // belong to the same element.
                const std::regex plum("<[^>]*stroke=\"#4A2F4F\"[^>]*stroke-opacity=\"0.55\"|<[^>]*stroke-opacity=\"0.55\"[^>]*stroke=\"#4A2F4F\"");
                EXPECT_TRUE(std::regex_search(over, plum)) << "plum line art at 55 %";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

// Every eye style has its closed lids for the blink and for the smile of a happy hop, drawn light
// (white where they cover the eye) so that the skin colour tint gives the skin.
TEST_F(CatalogTest, EveryEyeHasItsEyelidsDrawnForTheSkinTint) {
    const ListSpriteData& eyes = List(T::eye);
    ASSERT_GE(eyes.Count(), 13);
    for (int i = 0; i < eyes.Count(); ++i) {
        const std::string eye = eyes.GetSprite(i);
        // The names come from the same functions the doll's motion code offers for the blink and
        // the happy look, so a changed naming scheme there shows up here.
        for (const std::string& lid : {DollLifeMotion::BlinkPicture(eye), DollLifeMotion::HappyPicture(eye)}) {
            SCOPED_TRACE(lid);
            EXPECT_TRUE(Exists(lid));
            const fs::path svg = kSource / "assets/art/doll/eyelid" / (lid + ".svg");
            ASSERT_TRUE(fs::exists(svg));
            const std::string text = ReadFile(svg);
            const size_t cover = text.find("<g id=\"cover\">");
            ASSERT_NE(cover, std::string::npos);
            // Takes the text from the cover group up to the first closing tag followed by a line
            // feed. If no such ending is found, the length becomes huge and substr simply runs to
            // the end of the file.
            const std::string covering = text.substr(cover, text.find("</g>\n", cover) - cover);
            std::smatch m;
            const std::regex fill("fill=\"(#[0-9A-Fa-f]{6})\"");
            // Tinting multiplies, and white times the skin colour is exactly the skin colour;
            // anything darker would show as a patch on the face. The comparison is by text, so the
            // fill has to be written in upper case.
            for (auto it = std::sregex_iterator(covering.begin(), covering.end(), fill); it != std::sregex_iterator(); ++it)
                EXPECT_EQ((*it)[1].str(), "#FFFFFF") << "the cover is the skin itself once tinted";
        }
    }
}

// Every item's cell picture: a square card, large enough to read in a 120 px cell, drawn from the
// atlas pages with the kit.
TEST_F(CatalogTest, EveryItemHasACardIconForItsCell) {
    const platform::Json manifest = ReadJson(fs::path(platform::ArtDir()) / "sprites.json");
    ASSERT_TRUE(manifest.is_object());
    int checked = 0;
    for (const ListSpriteData& list : catalog().decoreConfig.listDecoreSprites)
        for (const std::string& name : list.sprites) {
            const std::string icon = "icon_item_" + name;
            SCOPED_TRACE(icon);
            // Unlike the canvas test, a picture not built yet is a failure here. It is fatal
            // because the entry is read next, so the first missing icon ends the test.
            ASSERT_TRUE(manifest.contains(icon));
            const platform::Json& m = manifest[icon];
            EXPECT_EQ(m["w"].get<int>(), m["h"].get<int>()) << "on a square card";
            EXPECT_GE(m["w"].get<int>(), 120);
            EXPECT_TRUE(m.contains("atlas"));
            ++checked;
        }
    EXPECT_GT(checked, 200);
}

// Damaged data files: what names something missing is left out and reported; the rest loads.
struct DamageCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char* name;
    // Path of the file to damage, relative to the data folder.
    const char* file;
    // Receives the shipped text of that file and returns what is written in its place.
    std::function<std::string(const std::string& shipped)> edit;
    // Looks at the catalogue after the load; the failed result and the non-empty problem list have
    // already been checked for every case.
    std::function<void(const DollCatalog&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. Failures then print the case's name and not the bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Makes an edit that ignores the shipped text. The lambda holds its own copy of the replacement,
// so it stays valid after this call returns.
auto Replace(std::string text) {
    return [text](const std::string&) { return text; };
}

// Gives every case a private copy of the data folder, so damaging a file touches neither the
// shipped data nor a case running in another process.
class DamagedCatalogTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        // The name of a parameterised test contains a slash, which makes this path two levels
        // deep; create_directories makes both.
        dir_ = fs::temp_directory_path() / ("da_catalog_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(platform::DataDir(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(DamagedCatalogTest, LeavesOutWhatIsWrongAndSaysSo) {
    const DamageCase& c = GetParam();
    // The text must be read before the stream below opens the same file, because opening it with
    // trunc empties it.
    const std::string edited = c.edit(ReadFile(dir_ / c.file));
    {
        // The inner block closes the stream, and so flushes it, before the catalogue reads the
        // file.
        std::ofstream out(dir_ / c.file, std::ios::binary | std::ios::trunc);
        out << edited;
    }
    DollCatalog loaded;
    // The load reports failure and still fills the catalogue with what was usable, which the
    // checks below rely on.
    EXPECT_FALSE(DollCatalog::LoadInto(dir_.string(), loaded));
    EXPECT_FALSE(loaded.problems.empty());
    ASSERT_EQ(loaded.decoreConfig.listDecoreSprites.size(), 18u) << "the view can always index 18 lists";
    c.check(loaded);
}

// Doll 1 is complete but wears a dress far beyond the list and has one good reward, one with an
// unknown id and one with an unknown category. Doll 2 names only its skin. The sign-in list points
// at doll 1, at the incomplete doll 2 and at a doll 7 that is not defined.
const char* kPremiumBase = R"({"dolls": [
  {"characterId": 1, "skinName": "甲", "hairColor": "#FFFFFF",
   "itemIds": {"skin": 0, "fronthair": 0, "backhair": -1, "eye": 0, "eyebrow": 0, "lip": 0, "subface": -1,
               "insideshirt": 0, "outcoat": -1, "pant": 0, "skirt": -1, "dress": 99, "sock": -1, "shoe": -1,
               "hat": -1, "neckbow": -1, "bag": -1, "wing": -1},
   "rewardItems": [{"category": "hat", "itemId": 1}, {"category": "hat", "itemId": 500}, {"category": "cape", "itemId": 0}]},
  {"characterId": 2, "skinName": "乙", "itemIds": {"skin": 0}, "rewardItems": []}
 ],
 "signinCharacters": [1, 2, 7], "wardrobeCells": [{"characterId": 1, "isHalloweenCell": true}], "listLockedSkins": []})";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCatalogTest,
    ::testing::Values(
        DamageCase{"MissingPictureList", "doll/doll_config.json", Replace("{}"),
                   [](const DollCatalog& c) {
                       EXPECT_EQ(c.decoreConfig.GetList(0)->Count(), 0);
                       // Everything else is checked against the (empty) catalogue and left out.
                       EXPECT_TRUE(c.lockedWings.lockedItems.empty());
                       for (const auto& doll : c.premiumCharacters) {
                           EXPECT_TRUE(doll->rewardItems.empty());
                           // The dolls that remain wear nothing at all, since no id can exist in
                           // an empty list.
                           for (int id : doll->itemIds) EXPECT_EQ(id, -1);
                       }
                   }},
        DamageCase{"BadConditionEndsTheCategory", "doll/doll_config.json",
                   [](const std::string& shipped) {
                       std::string text = shipped;
                       // The marker ends just after the opening quote of the condition, so the
                       // inserted prefix spoils the value whatever it is. If the marker is not in
                       // the file, the text stays intact and the test fails because the load
                       // reports no problem.
                       const std::string from = R"("name": "hat_03", "condition": ")";
                       const size_t at = text.find(from);
                       if (at != std::string::npos) text.insert(at + from.size(), "FREE_");
                       return text;
                   },
                   [](const DollCatalog& c) {
                       // Ids are positions: the hats after the bad one cannot move up, so the list ends.
                       EXPECT_EQ(c.decoreConfig.GetList(static_cast<int>(T::hat))->Count(), 3);
                       EXPECT_GE(c.decoreConfig.GetList(static_cast<int>(T::bag))->Count(), 6) << "other lists stay";
                       for (const auto& d : c.questLockedItems.lockedItems)
                           EXPECT_TRUE(c.decoreConfig.HasItem(d.itemInfo.decoreId, d.itemInfo.itemId));
                   }},
        DamageCase{"PoolItemOutsideTheCatalogue", "doll/locked_items.json",
                   Replace(R"({"questLockedItems": [{"category": "hat", "itemId": 1}, {"category": "hat", "itemId": 77},
                       {"category": "nothing", "itemId": 0}, {"category": "wing"}],
                       "lockedWings": [], "lockedStickers": [{"decoreId": 1, "itemId": 2}], "lockedPantShirts": [],
                       "lockedDress": [], "treasureLockedItemCharacter": [], "treasureLockedItemDecore": [],
                       "dailyDealRewardItems": [[{"category": "skin", "itemId": 1}, {"category": "bag", "itemId": 2}], [], [], []]})"),
                   [](const DollCatalog& c) {
                       // Of the four entries only the first survives: hat 77 is beyond the list,
                       // "nothing" is no category, and the wing has no itemId.
                       ASSERT_EQ(c.questLockedItems.lockedItems.size(), 1u);
                       EXPECT_EQ(c.questLockedItems.lockedItems[0].itemInfo, ItemInfo(14, 1));
                       EXPECT_EQ(c.questLockedItems.lockedItems[0].itemSprite, "hat_01");
                       EXPECT_TRUE(c.lockedStickers.lockedItems.empty()) << "a decoration item needs its picture";
                       // The skin entry is dropped and the bag moves to the front, which is why
                       // the next line reads category 16 at index 0.
                       ASSERT_EQ(c.dailyDealRewardItems[0].lockedItems.size(), 1u) << "no skins in the shop";
                       EXPECT_EQ(c.dailyDealRewardItems[0].lockedItems[0].itemInfo.decoreId, 16);
                   }},
        DamageCase{"PremiumDollsWithHolesInThem", "doll/premium_dolls.json", Replace(kPremiumBase),
                   [](const DollCatalog& c) {
                       ASSERT_EQ(c.premiumCharacters.size(), 1u) << "a doll without its whole outfit is left out";
                       const auto& doll = *c.premiumCharacters[0];
                       // The worn item becomes an empty slot and the doll stays, unlike a doll
                       // whose outfit lacks whole categories.
                       EXPECT_EQ(doll.itemIds[At(T::dress)], -1) << "an item beyond the catalogue is not worn";
                       ASSERT_EQ(doll.rewardItems.size(), 1u);
                       EXPECT_EQ(doll.rewardItemsSprite[0], "hat_01");
                       // Only doll 1 is left of the three ids, because doll 2 was left out and
                       // doll 7 never existed.
                       ASSERT_EQ(c.signinCharacters.size(), 1u);
                       EXPECT_TRUE(c.wardrobeCells[0].isHalloweenCell);
                   }},
        DamageCase{"BadSkinColourKeepsItsPlace", "doll/arms_config.json",
                   Replace(R"({"listArmsBottom": [{"name": "arm_default", "parts": ["arm_arm_default"]}, {"name": "x"}],
                       "listArmsTop": [], "listSkinColors": ["#FFEAD8", "pink", "#845438"]})"),
                   [](const DollCatalog& c) {
                       // Colours are matched to skins by position, so the unreadable "pink" is
                       // replaced with white instead of being removed; otherwise the third skin
                       // would take over the second place.
                       ASSERT_EQ(c.armsUIConfig.listSkinColors.size(), 3u);
                       EXPECT_EQ(c.armsUIConfig.listSkinColors[1], Color::white());
                       EXPECT_EQ(c.armsUIConfig.listSkinColors[2], *Color::FromHex("#845438"));
                       // The template "x" has no parts and is dropped. Templates are found by
                       // name, so no placeholder is needed.
                       EXPECT_EQ(c.armsUIConfig.listArmsBottom.size(), 1u);
                   }},
        DamageCase{"NotJsonAtAll", "doll/free_items.json", Replace("{\"listItemsInfo\": ["),
                   [](const DollCatalog& c) {
                       // Even with the file unreadable there is one list per category, all of them
                       // free to be indexed.
                       ASSERT_EQ(c.listAvailableItems.listItemsInfo.size(), 18u);
                       EXPECT_TRUE(c.listAvailableItems.listItemsInfo[0].listItemsInfo.empty());
                       EXPECT_FALSE(c.premiumCharacters.empty()) << "the other files still load";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
