// The photo editor's catalogue against its art: every picture and icon it names is drawn, every
// category has its entries, the conditions parse, the reward pools stay inside the catalogue and
// its badge categories, and the pictures have the sizes the editor draws them at. Then the loader
// on damaged files: what cannot be used is left out, and said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "content/DecoreCatalog.h"
#include "platform/json.h"
#include "platform/paths.h"
#include "platform/renderer.h"

namespace {

namespace fs = std::filesystem;
using Config = DecoreItemConfigScriptable;
using C = ItemConditionType;

// DA_SOURCE_DIR comes from the build; the damage tests copy the shipped files from under this
// folder.
const fs::path kSource = DA_SOURCE_DIR;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The canvas and trimmed sizes the art build recorded for each picture.
struct PictureSize {
    // The pair w and h is the trimmed drawing, cw and ch the canvas around it. A field absent from
    // the manifest stays 0.
    int w = 0, h = 0, cw = 0, ch = 0;
};

// A manifest that is missing or is not a JSON object gives an empty map, which then shows up as
// every picture name being reported missing.
std::map<std::string, PictureSize> BuiltPictures() {
    std::map<std::string, PictureSize> out;
    auto manifest = platform::ParseJson(ReadFile(fs::path(platform::ArtDir()) / "sprites.json"));
    if (!manifest || !manifest->is_object()) return out;
    for (auto it = manifest->begin(); it != manifest->end(); ++it) {
        const auto& v = it.value();
        out[it.key()] = {v.value("w", 0), v.value("h", 0), v.value("cw", 0), v.value("ch", 0)};
    }
    return out;
}

// Decodes the PNG itself, for checks that need colours and not just recorded sizes. Callers test
// both the optional and Valid() before reading pixels.
std::optional<platform::Image> Pixels(const std::string& picture) {
    return platform::DecodePNG((fs::path(platform::ArtDir()) / (picture + ".png")).string());
}

// The drawn-stretched backgrounds the scene lists by name.
const std::vector<std::string> kStretchedBackgrounds = {"bg1",       "bg2",       "bg3",       "bg4",
                                                        "bg5",       "bg6",       "bg_house1", "bg_house2",
                                                        "bg_house3", "bg_house4", "bg_house5"};

bool Stretched(const std::string& name) {
    return std::find(kStretchedBackgrounds.begin(), kStretchedBackgrounds.end(), name) != kStretchedBackgrounds.end();
}

// Loads the shipped catalogue and the picture sizes once for the whole suite. The tests only read
// them, so their order does not matter.
class DecoreCatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The result is kept and not asserted here, so that a single test reports a bad load.
        loadedOk_ = DecoreCatalog::Load(platform::DataDir());
        pictures_ = new std::map<std::string, PictureSize>(BuiltPictures());
    }
    static void TearDownTestSuite() {
        // The helpers below dereference pictures_ unchecked, so they may be used only between
        // suite setup and this point.
        delete pictures_;
        pictures_ = nullptr;
    }
    static const DecoreCatalog& catalog() { return DecoreCatalog::Get(); }
    static const Config& config() { return catalog().imageDecoreConfig; }
    static bool Exists(const std::string& name) { return pictures_->count(name) > 0; }
    // An unknown name gives zeros and adds nothing to the map. Zeros pass any upper limit, so
    // tests that use sizes need a lower limit or an exact size to notice a missing picture.
    static PictureSize Size(const std::string& name) {
        auto it = pictures_->find(name);
        return it == pictures_->end() ? PictureSize{} : it->second;
    }

    static inline bool loadedOk_ = false;
    static inline std::map<std::string, PictureSize>* pictures_ = nullptr;
};

TEST_F(DecoreCatalogTest, ShippedDataLoadsWithoutProblems) {
    EXPECT_TRUE(loadedOk_);
    // Each problem becomes its own failure, so one run lists them all.
    for (const auto& p : catalog().problems) ADD_FAILURE() << p;
}

TEST_F(DecoreCatalogTest, EveryCategoryHasItsEntries) {
    struct Want {
        int decoreId;
        int atLeast;
    };
    // Backgrounds need at least 15 entries: the plain colour, the 11 stretched pictures and 3
    // tiles.
    for (const Want& w : {Want{Config::BACKGROUNDS, 1 + 11 + 3}, Want{Config::STICKERS, 16},
                          Want{Config::BUBBLE_CHATS, 8}, Want{Config::FURNITURE, 12}, Want{Config::EXTERIOR, 10},
                          Want{Config::EVENTS, 10}})
        EXPECT_GE(config().Count(w.decoreId), w.atLeast) << "category " << w.decoreId;
    const auto lists = config().listItems();
    // Both size checks are ASSERTs because the loops below index by these counts and would run
    // past the end on a short list.
    ASSERT_EQ(lists.size(), size_t(Config::CATEGORY_COUNT));
    for (int c = 0; c < Config::CATEGORY_COUNT; ++c) {
        ASSERT_EQ(lists[size_t(c)].size(), size_t(config().Count(c)));
        for (int i = 0; i < config().Count(c); ++i) EXPECT_EQ(lists[size_t(c)][size_t(i)], config().GetSprite(c, i));
    }
}

TEST_F(DecoreCatalogTest, EveryPictureAndIconIsDrawn) {
    std::set<std::string> listed;
    for (const auto& list : config().listItems())
        for (const std::string& name : list) {
            EXPECT_TRUE(Exists(name)) << name << " has no picture";
            listed.insert(name);
        }
    for (const std::string& icon : catalog().decoreIconConfig.listIcons) {
        EXPECT_TRUE(Exists(icon)) << icon << " has no picture";
        // An icon nobody's FindSprite reaches is dead weight, or a typo.
        ASSERT_EQ(icon.rfind("ic_", 0), 0u) << icon;
        // Dropping the three letters of the prefix turns ic_bg1 into bg1, which must be a listed
        // picture. The ASSERT above makes sure that the prefix is there to drop.
        EXPECT_TRUE(listed.count(icon.substr(3))) << icon << " names no catalogue picture";
    }
}

TEST_F(DecoreCatalogTest, LargePicturesShowAnIconInTheirCell) {
    const auto& icons = catalog().decoreIconConfig;
    for (int c : {Config::BACKGROUNDS, Config::FURNITURE, Config::EXTERIOR, Config::EVENTS})
        for (const auto& e : *config().GetList(c)) {
            // FindSprite returns the picture's own name when it has no icon, so a forgotten icon
            // shows up as a mismatch on the next line.
            const std::string shown = icons.FindSprite(e.sprite);
            EXPECT_EQ(shown, "ic_" + e.sprite) << "a picker cell would scale the whole picture down";
            const PictureSize s = Size(shown);
            // The upper limit is on the canvas and the lower one on the trimmed drawing, so a tiny
            // drawing on a big canvas fails too.
            EXPECT_LE(std::max(s.cw, s.ch), 360) << shown << " is larger than a cell needs";
            EXPECT_GE(std::max(s.w, s.h), 150) << shown << " would be blurry in its cell";
        }
    // Small pieces are their own icons.
    for (int c : {Config::STICKERS, Config::BUBBLE_CHATS})
        for (const auto& e : *config().GetList(c)) EXPECT_EQ(icons.FindSprite(e.sprite), e.sprite);
}

TEST_F(DecoreCatalogTest, ConditionsAreMixedAndThePlainColourIsFree) {
    // Reading an absent condition through the map's index gives 0, so the three checks below need
    // no lookup first.
    std::map<C, int> seen;
    for (int c = 0; c < Config::CATEGORY_COUNT; ++c)
        for (const auto& e : *config().GetList(c)) seen[e.unlockCondition]++;
    EXPECT_GT(seen[C::NONE], 0);
    EXPECT_GT(seen[C::AD], 0);
    EXPECT_GT(seen[C::BUY], 0);
    EXPECT_EQ(config().GetCondition(Config::BACKGROUNDS, Config::PLAIN_BACKGROUND_ID), C::NONE);
    // Every category leaves the player something to use straight away.
    for (int c = 0; c < Config::CATEGORY_COUNT; ++c) {
        int free = 0;
        // The comparison adds 1 or 0. BUY entries count as usable here; only AD entries are
        // locked.
        for (const auto& e : *config().GetList(c)) free += e.unlockCondition != C::AD;
        // Integer division rounds down: with 15 entries, 7 unlocked ones are enough.
        EXPECT_GE(free, config().Count(c) / 2) << "category " << c;
    }
}

TEST_F(DecoreCatalogTest, BackgroundsHaveTheSizesTheyAreDrawnAt) {
    // The plain colour is a white picture that bgColor tints.
    const std::string plain = config().GetSprite(Config::BACKGROUNDS, Config::PLAIN_BACKGROUND_ID);
    auto white = Pixels(plain);
    ASSERT_TRUE(white && white->Valid()) << plain;
    // Samples every seventh pixel in both directions. With all bits set the pixel is opaque white
    // whatever the channel order.
    for (int y = 0; y < white->height; y += 7)
        for (int x = 0; x < white->width; x += 7) ASSERT_EQ(white->At(x, y), 0xFFFFFFFFu) << plain << " at " << x << "," << y;

    int tiled = 0;
    std::set<std::string> stretched;
    // Starts at 1 because the first entry is the plain colour, checked above.
    for (int i = 1; i < config().Count(Config::BACKGROUNDS); ++i) {
        const std::string name = config().GetSprite(Config::BACKGROUNDS, i);
        const PictureSize s = Size(name);
        if (Stretched(name)) {
            stretched.insert(name);
            EXPECT_EQ(s.cw, 1080) << name;
            EXPECT_EQ(s.ch, 1920) << name;
        } else {
            ++tiled;
            // Width and height must match and be 256 or 512; a 256 by 512 picture fails. A picture
            // absent from the manifest has size 0 and fails as well.
            EXPECT_TRUE(s.cw == s.ch && (s.cw == 256 || s.cw == 512)) << name << " is tiled: a 256 or 512 square";
        }
        // Full bleed: trimming found nothing to cut away.
        EXPECT_EQ(s.w, s.cw) << name;
        EXPECT_EQ(s.h, s.ch) << name;
    }
    // The set holds only names from the stretched list, so equal sizes mean that none of them is
    // absent from the catalogue.
    EXPECT_EQ(stretched.size(), kStretchedBackgrounds.size()) << "every stretched background name is listed";
    EXPECT_GE(tiled, 3);
}

// A tile repeats seamlessly when what leaves one edge comes back at the opposite one, and a
// background stays soft: mean saturation low, so dolls and stickers stand out.
TEST_F(DecoreCatalogTest, BackgroundsAreSoftAndTilesSeamless) {
    for (int i = 1; i < config().Count(Config::BACKGROUNDS); ++i) {
        const std::string name = config().GetSprite(Config::BACKGROUNDS, i);
        auto img = Pixels(name);
        ASSERT_TRUE(img && img->Valid()) << name;
        double saturation = 0;
        int samples = 0;
        for (int y = 0; y < img->height; y += 5)
            for (int x = 0; x < img->width; x += 5) {
                const uint32_t p = img->At(x, y);
                // Red sits in the top byte and alpha in the lowest: 0xFF8000FF unpacks to 255,
                // 128, 0 and 255.
                const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF), a = int(p & 0xFF);
                ASSERT_EQ(a, 255) << name << " has a hole at " << x << "," << y;
                const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
                // Saturation is the spread of the channels over the largest one: 200, 150, 100
                // gives 100 / 200 = 0.5. Black counts as 0, which avoids dividing by zero.
                saturation += mx == 0 ? 0.0 : double(mx - mn) / mx;
                ++samples;
            }
        EXPECT_LT(saturation / samples, 0.42) << name << " is too loud behind dolls";
        // Stretched pictures do not repeat, so their edges need not match.
        if (Stretched(name)) continue;
        // Gives the largest difference in red, green or blue between two pixels. Shifts start at 8
        // to skip alpha. For 200, 150, 100 against 210, 120, 100 the gaps are 10, 30 and 0, so the
        // result is 30.
        auto channelGap = [&](int x0, int y0, int x1, int y1) {
            const uint32_t p = img->At(x0, y0), q = img->At(x1, y1);
            int gap = 0;
            for (int k = 8; k < 32; k += 8) gap = std::max(gap, std::abs(int((p >> k) & 0xFF) - int((q >> k) & 0xFF)));
            return gap;
        };
        double edge = 0;
        // Each row compares its left pixel with its right one, then each column its top with its
        // bottom, since those pixels become neighbours when the tile repeats.
        for (int k = 0; k < img->height; ++k) edge += channelGap(0, k, img->width - 1, k);
        for (int k = 0; k < img->width; ++k) edge += channelGap(k, 0, k, img->height - 1);
        // An average over all edge pairs: a 256 square has 512 pairs, so the gaps must add up to
        // less than 12288. A few sharp details crossing an edge can pass, a step along a whole
        // edge cannot.
        EXPECT_LT(edge / (img->width + img->height), 24.0) << name << " shows a seam where it repeats";
    }
}

TEST_F(DecoreCatalogTest, PiecesAreSizedToSitBesideADoll) {
    // A doll in a photo is about 1000 units tall: stickers a quarter of it, furniture about its height.
    struct Band {
        int decoreId;
        // Limits in picture pixels, both inclusive, for the longer side of the trimmed drawing.
        int minSide, maxSide;
    };
    for (const Band& b : {Band{Config::STICKERS, 180, 360}, Band{Config::BUBBLE_CHATS, 300, 520},
                          Band{Config::FURNITURE, 420, 1200}, Band{Config::EXTERIOR, 400, 1300},
                          Band{Config::EVENTS, 320, 1000}})
        for (const auto& e : *config().GetList(b.decoreId)) {
            const PictureSize s = Size(e.sprite);
            // Taking the longer side judges tall and wide pieces alike, and using trimmed sizes
            // keeps empty margins from making a piece look big enough.
            const int side = std::max(s.w, s.h);
            EXPECT_GE(side, b.minSide) << e.sprite;
            EXPECT_LE(side, b.maxSide) << e.sprite;
            // The canvas hugs the drawing: the control panel frames the canvas, not the picture.
            EXPECT_LE(s.cw - s.w, 40) << e.sprite;
            // Up to 40 pixels of empty canvas per direction are allowed, for both sides together.
            EXPECT_LE(s.ch - s.h, 40) << e.sprite;
        }
    // A bubble leaves room for two lines of 28-unit text at its starting scale of 1.5 and below.
    for (const auto& e : config().bubbleChats) {
        const PictureSize s = Size(e.sprite);
        EXPECT_GE(s.w, 300) << e.sprite;
        EXPECT_GE(s.h, 200) << e.sprite;
    }
}

TEST_F(DecoreCatalogTest, PoolsGrantLockedEntriesOfBadgedTabs) {
    const auto& stickers = catalog().lockedStickers.lockedItems;
    const auto& chest = catalog().treasureLockedItemDecore.lockedItems;
    EXPECT_GE(stickers.size(), 4u);
    EXPECT_GE(chest.size(), 4u);
    std::set<int> chestCategories;
    // Walks the pools by address, so that the loop body can tell which one an item came from.
    for (const auto* pool : {&stickers, &chest})
        for (const ItemDetailData& d : *pool) {
            // Stops at a position outside the catalogue, because the lookups below would return
            // empty values and blame the wrong thing.
            ASSERT_TRUE(config().HasItem(d.itemInfo.decoreId, d.itemInfo.itemId)) << d.itemSprite;
            // A pool item carries both a name and a position, and the two must point at the same
            // entry.
            EXPECT_EQ(config().GetSprite(d.itemInfo.decoreId, d.itemInfo.itemId), d.itemSprite);
            EXPECT_TRUE(DecoreCategoryHasBadge(d.itemInfo.decoreId)) << d.itemSprite;
            // Entries under NONE or BUY are not locked, so a reward that granted one would give
            // the player nothing.
            EXPECT_EQ(config().GetCondition(d.itemInfo.decoreId, d.itemInfo.itemId), C::AD) << d.itemSprite;
            EXPECT_TRUE(Exists(d.itemSprite)) << d.itemSprite;
            if (pool == &stickers) {
                EXPECT_EQ(d.itemInfo.decoreId, Config::STICKERS) << d.itemSprite;
            } else {
                chestCategories.insert(d.itemInfo.decoreId);
            }
        }
    // Comparing whole sets demands that the chest offers both badge categories and no other.
    EXPECT_EQ(chestCategories, (std::set<int>{Config::STICKERS, Config::BUBBLE_CHATS}));
}

TEST(DecoreCatalogAssets, LookupsOutsideTheCatalogueAreEmpty) {
    // Built by hand without files: two backgrounds, one sticker, and the other categories empty.
    Config config;
    config.backgrounds = {{"bg_plain", C::NONE}, {"bg1", C::AD}};
    config.stickers = {{"sticker_heart", C::BUY}};
    struct Case {
        int decoreId, itemId;
        std::string sprite;
        C condition;
    };
    // After two hits come the misses: one past the last background, a negative item, a category
    // below and one above the range, and a valid category with no entries. All of them must give
    // an empty name and NONE.
    for (const Case& k : {Case{0, 1, "bg1", C::AD}, Case{1, 0, "sticker_heart", C::BUY}, Case{0, 2, "", C::NONE},
                          Case{0, -7, "", C::NONE}, Case{-1, 0, "", C::NONE}, Case{6, 0, "", C::NONE},
                          Case{2, 0, "", C::NONE}}) {
        EXPECT_EQ(config.GetSprite(k.decoreId, k.itemId), k.sprite) << k.decoreId << "/" << k.itemId;
        EXPECT_EQ(config.GetCondition(k.decoreId, k.itemId), k.condition) << k.decoreId << "/" << k.itemId;
        // A position exists exactly when a name is expected for it, so the table needs no extra
        // column.
        EXPECT_EQ(config.HasItem(k.decoreId, k.itemId), !k.sprite.empty());
    }
    // An unknown category gives null, not an empty list, so code that dereferences the result must
    // pass a valid category.
    EXPECT_EQ(config.GetList(6), nullptr);
    EXPECT_EQ(config.GetList(-1), nullptr);
    // The pair is category first, then position: the heart is entry 0 of category 1.
    EXPECT_EQ(config.Find("sticker_heart"), ItemInfo(1, 0));
    // A name that is not found gives -1 for both parts, which no real entry has.
    EXPECT_EQ(config.Find("nothing"), ItemInfo(-1, -1));
    EXPECT_EQ(config.Find(""), ItemInfo(-1, -1));
}

// Both the bare name and the name with ic_ in front count as a match, and the earlier one in the
// list wins. The comparison is exact: ic_bg10 does not serve bg1, so the picture name itself comes
// back. The prefix is added even to a name that already has it, so ic_bg1 finds ic_ic_bg1.
TEST(DecoreCatalogAssets, FindSpritePrefersWhicheverComesFirst) {
    struct Case {
        std::vector<std::string> icons;
        std::string picture, shown;
    };
    for (const Case& k : {Case{{"ic_bg1", "bg1"}, "bg1", "ic_bg1"}, Case{{"bg1", "ic_bg1"}, "bg1", "bg1"},
                          Case{{"ic_bg2", "ic_bg1"}, "bg1", "ic_bg1"}, Case{{"ic_bg10"}, "bg1", "bg1"},
                          Case{{}, "sticker_star", "sticker_star"}, Case{{"ic_ic_bg1"}, "ic_bg1", "ic_ic_bg1"}}) {
        DecoreIconConfigScriptable icons{k.icons};
        EXPECT_EQ(icons.FindSprite(k.picture), k.shown) << k.picture;
    }
}

TEST(DecoreCatalogAssets, OnlyStickersAndBubblesCarryBadges) {
    // Runs from one below the first category to one past the last, so ids outside the range must
    // answer false too.
    for (int c = -1; c <= Config::CATEGORY_COUNT; ++c)
        EXPECT_EQ(DecoreCategoryHasBadge(c), c == Config::STICKERS || c == Config::BUBBLE_CHATS) << c;
}

// The loader on a copy of the shipped data with one file replaced.
struct DamageCase {
    // Used both as the test's name and in its folder name, so it must be unique and hold only
    // letters, digits or underscores.
    std::string name;
    // Path relative to the data folder, as the loader's messages also give it.
    std::string file;
    // Replaces the whole file; empty text means that the file is deleted.
    std::string text;
    // Looks at what survived the load; the shared test body has already checked that the load
    // reported failure.
    std::function<void(const DecoreCatalog&)> check;
};

class DecoreCatalogDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DecoreCatalogDamageTest, LeavesOutWhatCannotBeUsedAndSaysSo) {
    const DamageCase& k = GetParam();
    // The process id and case name keep tests running at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("da_decore_" + std::to_string(getpid()) + "_" + k.name);
    // Clears what an interrupted earlier run with the same id may have left, since copy_file fails
    // when the target exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "decoration");
    // The other files stay as shipped, so a case meets real data everywhere except in the file it
    // replaces.
    for (const auto& e : fs::directory_iterator(kSource / "assets/data/decoration"))
        fs::copy_file(e.path(), dir / "decoration" / e.path().filename());
    if (k.text.empty()) {
        fs::remove(dir / k.file);
    } else {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the loader reads it.
        std::ofstream(dir / k.file, std::ios::binary | std::ios::trunc) << k.text;
    }
    DecoreCatalog c;
    // Loads into a local catalogue and leaves the shared one alone. The result is false as soon as
    // something was left out, even though the usable entries remain in c.
    EXPECT_FALSE(DecoreCatalog::LoadInto(dir.string(), c));
    EXPECT_FALSE(c.problems.empty());
    // A failed ASSERT inside the check leaves only that function, so the folder below is still
    // removed.
    k.check(c);
    fs::remove_all(dir);
}

// The order matters: the test at the end expects sticker_cat at position 1 and sticker_star at 2
// among the stickers, and bubble_heart at 1 among the bubbles.
const char* kItemsBase = R"({
  "backgrounds": [{"name": "bg_plain", "condition": "NONE"}, {"name": "bg1", "condition": "AD"}],
  "stickers": [{"name": "sticker_heart", "condition": "NONE"}, {"name": "sticker_cat", "condition": "AD"},
               {"name": "sticker_star", "condition": "BUY"}],
  "bubbleChats": [{"name": "bubble_round", "condition": "NONE"}, {"name": "bubble_heart", "condition": "AD"}],
  "furniture": [{"name": "furniture_bed", "condition": "AD"}],
  "exterior": [{"name": "exterior_tree", "condition": "NONE"}],
  "events": [{"name": "event_cake", "condition": "NONE"}]
})";

INSTANTIATE_TEST_SUITE_P(
    Files, DecoreCatalogDamageTest,
    ::testing::Values(
        DamageCase{"BadConditionEndsTheList", "decoration/decore_items.json",
                   R"({"backgrounds": [{"name": "bg_plain", "condition": "NONE"}],
                       "stickers": [{"name": "a", "condition": "NONE"}, {"name": "b", "condition": "FREE"},
                                    {"name": "c", "condition": "AD"}],
                       "bubbleChats": [{"name": "d", "condition": "AD"}, {"name": "e"}],
                       "furniture": [{"condition": "AD"}], "exterior": [{"name": "f", "condition": "BUY"}],
                       "events": [{"name": "a", "condition": "NONE"}]})",
                   [](const DecoreCatalog& c) {
                       // Saved photos name entries by position: c cannot move up into b's place.
                       EXPECT_EQ(c.imageDecoreConfig.Count(Config::STICKERS), 1);
                       // Entry e has no condition at all, which ends the list just as an unknown
                       // one does, leaving d.
                       EXPECT_EQ(c.imageDecoreConfig.Count(Config::BUBBLE_CHATS), 1);
                       // An entry without a name cannot be used either, and as the first one it
                       // leaves the category empty.
                       EXPECT_EQ(c.imageDecoreConfig.Count(Config::FURNITURE), 0);
                       // Damage in one category does not stop the later ones: the exterior entry
                       // is still read, with its condition.
                       EXPECT_EQ(c.imageDecoreConfig.GetCondition(Config::EXTERIOR, 0), C::BUY);
                       const auto& p = c.problems;
                       // The name a appears under stickers and again under events. Names must be
                       // unique across categories, because Find gives one position per name.
                       EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const std::string& s) {
                           return s.find("a is listed twice") != std::string::npos;
                       }));
                       EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const std::string& s) {
                           return s.find("furniture has no entries") != std::string::npos;
                       }));
                   }},
        DamageCase{"PlainColourMustBeFree", "decoration/decore_items.json",
                   R"({"backgrounds": [{"name": "bg_plain", "condition": "AD"}], "stickers": [], "bubbleChats": [],
                       "furniture": [], "exterior": [], "events": 3})",
                   [](const DecoreCatalog& c) {
                       // The wrongly locked plain colour is reported but keeps its place, so
                       // position 0 still exists.
                       EXPECT_EQ(c.imageDecoreConfig.Count(Config::BACKGROUNDS), 1);
                       // A number where a list belongs is treated as an empty category.
                       EXPECT_TRUE(c.imageDecoreConfig.events.empty());
                       EXPECT_TRUE(c.lockedStickers.lockedItems.empty()) << "the shipped pools name pictures not here";
                   }},
        DamageCase{"PoolsKeepOnlyLockedEntriesOfBadgedTabs", "decoration/decore_pools.json",
                   R"({"lockedStickers": ["sticker_cat", "sticker_heart", "bubble_heart", "sticker_cat", "nothing", 7],
                       "treasureLockedItemDecore": ["bubble_heart", "furniture_wardrobe", "sticker_cherry",
                                                    "sticker_crown", "bg4"]})",
                   [](const DecoreCatalog& c) {
                       const auto& spin = c.lockedStickers.lockedItems;
                       // Of six values only the first sticker_cat stays, so this pool adds five
                       // problems.
                       ASSERT_EQ(spin.size(), 1u) << "free, a bubble, twice, unknown, not a name";
                       EXPECT_EQ(spin[0].itemSprite, "sticker_cat");
                       EXPECT_EQ(spin[0].itemInfo, c.imageDecoreConfig.Find("sticker_cat"));
                       const auto& chest = c.treasureLockedItemDecore.lockedItems;
                       // The two kept items stay in file order, and the three refused ones add
                       // three problems.
                       ASSERT_EQ(chest.size(), 2u) << "furniture and backgrounds carry no badge, BUY is free";
                       EXPECT_EQ(chest[0].itemSprite, "bubble_heart");
                       EXPECT_EQ(chest[1].itemSprite, "sticker_crown");
                       // Five refusals from the first pool and three from the second: each refused
                       // value is reported once.
                       EXPECT_EQ(c.problems.size(), 8u);
                   }},
        DamageCase{"MissingIconsFile", "decoration/decore_icons.json", "",
                   [](const DecoreCatalog& c) {
                       EXPECT_TRUE(c.decoreIconConfig.listIcons.empty());
                       EXPECT_EQ(c.decoreIconConfig.FindSprite("bg1"), "bg1") << "cells fall back to the picture";
                       EXPECT_GT(c.imageDecoreConfig.Count(Config::STICKERS), 0) << "the other files still load";
                       ASSERT_EQ(c.problems.size(), 1u);
                       // Pins the form of the message, the relative path and then the reason. It
                       // is also the sole problem, so a missing icons file does not set off
                       // complaints about items or pools.
                       EXPECT_EQ(c.problems[0], "decoration/decore_icons.json: missing");
                   }},
        DamageCase{"IconsNotNames", "decoration/decore_icons.json", R"({"listIcons": ["ic_bg1", "", 4, "ic_bg2"]})",
                   [](const DecoreCatalog& c) {
                       // Unlike the item lists, this one goes on after a bad value: ic_bg2 is kept
                       // although an empty name and a number come before it. Icons are found by
                       // name, so closing the gap moves nothing that is saved.
                       EXPECT_EQ(c.decoreIconConfig.listIcons, (std::vector<std::string>{"ic_bg1", "ic_bg2"}));
                   }},
        DamageCase{"NotJsonAtAll", "decoration/decore_items.json", "{\"backgrounds\": [",
                   [](const DecoreCatalog& c) {
                       // Text cut off in the middle is refused as a whole; the categories are not
                       // filled in part.
                       for (int k = 0; k < Config::CATEGORY_COUNT; ++k) EXPECT_EQ(c.imageDecoreConfig.Count(k), 0);
                       EXPECT_EQ(c.imageDecoreConfig.GetSprite(0, 0), "");
                       // With no items loaded, the shipped pool names have nothing to point at, so
                       // the pool ends up empty too.
                       EXPECT_TRUE(c.treasureLockedItemDecore.lockedItems.empty());
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The small base catalogue above is whole: it loads clean, so the cases above fail for their damage.
TEST(DecoreCatalogLoader, ASoundCatalogueLoadsClean) {
    // The ending _sound differs from the case names above, so this folder does not collide with
    // theirs.
    const fs::path dir = fs::temp_directory_path() / ("da_decore_" + std::to_string(getpid()) + "_sound");
    fs::remove_all(dir);
    fs::create_directories(dir / "decoration");
    // Each of these streams closes at the end of its own statement, so the three files are
    // complete before the load.
    std::ofstream(dir / "decoration/decore_items.json") << kItemsBase;
    std::ofstream(dir / "decoration/decore_icons.json") << R"({"listIcons": ["ic_bg1", "ic_furniture_bed"]})";
    std::ofstream(dir / "decoration/decore_pools.json")
        << R"({"lockedStickers": ["sticker_cat"], "treasureLockedItemDecore": ["bubble_heart", "sticker_cat"]})";
    DecoreCatalog c;
    EXPECT_TRUE(DecoreCatalog::LoadInto(dir.string(), c));
    // Prints each complaint, so that a failure shows which rule the small catalogue broke.
    for (const auto& p : c.problems) ADD_FAILURE() << p;
    EXPECT_EQ(c.imageDecoreConfig.GetSprite(Config::BUBBLE_CHATS, 1), "bubble_heart");
    // The third sticker, sticker_star, is the one marked BUY.
    EXPECT_EQ(c.imageDecoreConfig.GetCondition(Config::STICKERS, 2), C::BUY);
    EXPECT_EQ(c.decoreIconConfig.FindSprite("furniture_bed"), "ic_furniture_bed");
    // ASSERT, because the next line reads the second item.
    ASSERT_EQ(c.treasureLockedItemDecore.lockedItems.size(), 2u);
    // Shows that a pool name is resolved to its position: sticker_cat is category 1, entry 1,
    // although it comes second in a pool that starts with a bubble.
    EXPECT_EQ(c.treasureLockedItemDecore.lockedItems[1].itemInfo, ItemInfo(1, 1));
    fs::remove_all(dir);
}

}  // namespace
