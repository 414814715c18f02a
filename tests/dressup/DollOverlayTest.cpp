// The untinted overlays of the doll view: the hair and brow layers each carry a child picture with
// their shine and line art that moves, reorders and hides with its layer and keeps its colours
// under any tint; the brows follow the hair colour. Dolls stored by the old catalogue still load
// with their ids and draw the pictures those ids name.
#include <string>

#include "DressupFixture.h"
#include "core/RecordJson.h"

namespace {

using T = DollItemType;

class DollOverlayTest : public DressupTest {
protected:
    static std::string OverlaySprite(const DollImage* doll, T t) {
        const Image* o = doll->OverlayOf(static_cast<int>(t));
        if (!o || !o->gameObject()->activeInHierarchy() || !o->sprite) return "";
        return o->sprite->name();
    }
};

TEST_F(DollOverlayTest, OnlyTheTintedLayersCarryAnOverlayChildThatCatchesNoTouch) {
    DollImage* doll = NewDoll();
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const bool tinted = c == int(T::fronthair) || c == int(T::backhair) || c == int(T::eyebrow);
        Image* overlay = doll->OverlayOf(c);
        EXPECT_EQ(overlay != nullptr, tinted) << DollItemTypeName(c);
        if (!overlay) continue;
        EXPECT_EQ(overlay->gameObject()->name, "overlay");
        EXPECT_EQ(overlay->gameObject()->parent(), doll->listDecoreObjects[static_cast<size_t>(c)]->gameObject());
        EXPECT_FALSE(overlay->raycastTarget);
        EXPECT_EQ(overlay->transform()->size(), glm::vec2(600, 1100)) << "on the layer's own canvas";
    }
    // Still one layer each: the stack is the 18 layers and the two holders.
    EXPECT_EQ(doll->gameObject()->childCount(), 20);
}

struct WornCase {
    T category;
    int item;
};

class DollOverlayWornTest : public DollOverlayTest, public ::testing::WithParamInterface<WornCase> {};

TEST_P(DollOverlayWornTest, AWornPictureBringsItsOverlayAndOnlyTheBaseTakesTheTint) {
    const WornCase& w = GetParam();
    DollImage* doll = NewDoll();
    CategoryArray sel = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    sel[At(w.category)] = w.item;
    const Color dark = catalog().hairColorPresets.listHairColors.front();
    doll->UpdateSkinWithData(sel, dark, &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    const std::string picture = catalog().decoreConfig.GetSprite(static_cast<int>(w.category), w.item);
    EXPECT_EQ(SpriteOf(doll, w.category), picture);
    EXPECT_EQ(OverlaySprite(doll, w.category), DollImage::OverlayName(picture));
    const Color expected = w.category == T::eyebrow ? DollImage::EyebrowColor(dark) : dark;
    EXPECT_EQ(doll->listDecoreObjects[At(w.category)]->color, expected);
    EXPECT_EQ(doll->OverlayOf(static_cast<int>(w.category))->color, Color::white()) << "the overlay stays untinted";

    // Another colour tints the base again and leaves the overlay alone.
    const Color pink = catalog().hairColorPresets.listHairColors.back();
    doll->ChangeHairColor(pink);
    EXPECT_EQ(doll->OverlayOf(static_cast<int>(w.category))->color, Color::white());
    EXPECT_EQ(doll->GetHairColor(), pink) << "the hair colour reads from the front hair layer, as before";
}

INSTANTIATE_TEST_SUITE_P(Layers, DollOverlayWornTest,
                         ::testing::Values(WornCase{T::fronthair, 0}, WornCase{T::fronthair, 10}, WornCase{T::fronthair, 15},
                                           WornCase{T::backhair, 6}, WornCase{T::backhair, 13}, WornCase{T::eyebrow, 0},
                                           WornCase{T::eyebrow, 7}),
                         [](const auto& info) {
                             return DollItemTypeName(info.param.category) + std::to_string(info.param.item);
                         });

TEST_F(DollOverlayTest, HidingAndReorderingALayerTakesItsOverlayAlong) {
    DollImage* doll = NewDoll();
    CategoryArray sel = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    sel[At(T::backhair)] = 3;
    doll->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    ASSERT_EQ(OverlaySprite(doll, T::backhair), "backhair_03_overlay");

    sel[At(T::backhair)] = -1;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::backhair));
    EXPECT_FALSE(doll->IsShowing(static_cast<int>(T::backhair)));
    EXPECT_EQ(OverlaySprite(doll, T::backhair), "") << "a hidden layer hides its overlay";

    sel[At(T::backhair)] = 5;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::backhair));
    EXPECT_EQ(OverlaySprite(doll, T::backhair), "backhair_05_overlay");

    // Brought to the front, the layer keeps its overlay; the places are still those of 18 layers.
    GameObject* front = doll->listDecoreObjects[At(T::fronthair)]->gameObject();
    front->SetAsLastSibling();
    const CategoryArray order = doll->GetSortOrder();
    EXPECT_EQ(order[At(T::fronthair)], 19);
    EXPECT_EQ(doll->OverlayOf(static_cast<int>(T::fronthair))->gameObject()->parent(), front);
    doll->ApplySortOrder(DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    EXPECT_EQ(doll->GetSortOrder(), DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    EXPECT_EQ(OverlaySprite(doll, T::fronthair), "fronthair_00_overlay");
}

TEST_F(DollOverlayTest, TheBrowsFollowTheHairDarkerAndASoftTaupeUnderCreamHair) {
    struct Case {
        uint32_t hair;
        float maxChannel;  // the brows' brightest channel at most
        float minChannel;  // and their darkest at least
    } cases[] = {
        {0xFFFFFF, 0.56f, 0.40f},  // cream hair: taupe brows, not grey, not black
        {0x322A33, 0.12f, 0.0f},   // black-brown: near black
        {0xF8BEE8, 0.55f, 0.30f},  // pink: a dusty rose
    };
    for (const Case& c : cases) {
        const Color brow = DollImage::EyebrowColor(Color::FromRGB(c.hair));
        EXPECT_LE(std::max({brow.r, brow.g, brow.b}), c.maxChannel) << std::hex << c.hair;
        EXPECT_GE(std::min({brow.r, brow.g, brow.b}), c.minChannel) << std::hex << c.hair;
        EXPECT_EQ(brow.a, 1.0f);
    }
    // Warm under cream hair: more red than blue.
    const Color cream = DollImage::EyebrowColor(Color::white());
    EXPECT_GT(cream.r, cream.b);
}

TEST_F(DollOverlayTest, ACopyOfADollKeepsItsOverlays) {
    DollImage* doll = NewDoll();
    CategoryArray sel = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    sel[At(T::fronthair)] = 4;
    doll->UpdateSkinWithData(sel, Color::FromRGB(0x5C3D31), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    GameObject* copyRoot = Instantiate(doll->gameObject());
    DollImage* copy = DollViewPrefab::ViewOf(copyRoot);
    ASSERT_TRUE(copy);
    CategoryArray again = sel;
    copy->UpdateSkinWithData(again, Color::FromRGB(0x5C3D31), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    EXPECT_EQ(OverlaySprite(copy, T::fronthair), "fronthair_04_overlay");
    EXPECT_NE(copy->OverlayOf(static_cast<int>(T::fronthair)), doll->OverlayOf(static_cast<int>(T::fronthair)));
}

// A doll list as the game stored it before the overlays, the eyelids and the new sets: its ids
// still name the same items and draw their pictures, and applying them changes no stored value.
TEST_F(DollOverlayTest, DollsStoredByTheOldCatalogueLoadAndDrawUnchangedInIds) {
    const char* stored = R"({"listCharacters":[
      {"characterId":1,"characterName":"角色1",
       "listSelectedItemId":[2,9,8,6,3,4,2,5,-1,3,4,-1,2,5,3,1,2,-1],
       "listSortOrderIndex":[2,17,0,3,4,5,19,11,12,8,9,13,6,7,18,16,15,1],
       "hairR":0.36,"hairG":0.24,"hairB":0.19,"paintImagePath":"","iconImageName":""},
      {"characterId":2,"characterName":"角色2",
       "listSelectedItemId":[4,11,9,8,5,7,-1,-1,3,-1,-1,-1,-1,-1,7,-1,-1,4],
       "listSortOrderIndex":[3,18,0,4,5,6,19,11,12,8,9,13,7,2,17,16,15,1],
       "hairR":0.2,"hairG":0.16,"hairB":0.2,"paintImagePath":"","iconImageName":""}]})";
    UserDollData dolls;
    ASSERT_EQ(ReadRecordText(stored, dolls).status, RecordTextStatus::Read);
    ASSERT_EQ(dolls.listCharacters.size(), 2u);
    for (const DollDecoreDataPtr& d : dolls.listCharacters) {
        SCOPED_TRACE(d->characterName);
        const CategoryArray ids = d->listSelectedItemId;
        const CategoryArray order = d->listSortOrderIndex;
        DollImage* doll = NewDoll();
        CategoryArray sel = d->listSelectedItemId;
        doll->UpdateSkinWithData(sel, Color(d->hairR, d->hairG, d->hairB, 1), &d->listSortOrderIndex);
        EXPECT_EQ(sel, ids) << "no coat with a dress in these, so the view writes nothing back";
        EXPECT_EQ(d->listSelectedItemId, ids);
        EXPECT_EQ(doll->GetSortOrder(), order);
        for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
            const int id = ids[static_cast<size_t>(c)];
            const std::string expected = id >= 0 ? catalog().decoreConfig.GetSprite(c, id) : "";
            EXPECT_EQ(SpriteOf(doll, static_cast<T>(c)), expected) << DollItemTypeName(c);
            if (doll->OverlayOf(c) && id >= 0) {
                EXPECT_EQ(OverlaySprite(doll, static_cast<T>(c)), DollImage::OverlayName(expected));
            }
        }
    }
}

}  // namespace
