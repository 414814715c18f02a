/*
 * Builds the whole dress-up scene and wires it to its controllers. Measure first divides the
 * usable height into bands, and the builders of the doll, tools and category panel all take their
 * places from that one result, so the parts meet without overlapping. Clicks are bound to
 * DollSkinController, except those on the tabs, which go to DollDecoreController. The order in
 * BuildDressUpScene matters: the controller exists before anything is bound to it, the doll's
 * holder before the category bar that zooms it, and the popups come last to lie on top.
 */
#include "content/dressup/DressUpScreen.h"

#include <algorithm>

#include "content/Backdrop.h"
#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "content/dressup/DressUpParts.h"
#include "content/ui/MainPopups.h"
#include "content/ui/SettingsButton.h"
#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "dressup/ColorPickerHair.h"
#include "dressup/DollDecoreController.h"
#include "dressup/DollImage.h"
#include "dressup/DollLife.h"
#include "dressup/DollSkinController.h"
#include "engine/Canvas.h"
#include "engine/Mask.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "flow/GameManagerData.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"

namespace {

using DressUpParts::Pin;

// Where the screen's bands go, from the room left by the banner ad: the top bar, the doll with its
// tools, and the bottom panel (tabs and the open page).
struct Bands {
    float top = 0, bottom = 0;  // the usable area, in the holder's space
    // The doll's band runs from the lower edge of the top bar to the upper edge of the bottom
    // panel. Y grows upwards from the middle of the holder, so dollTop is the larger number.
    float dollTop = 0, dollBottom = 0;
    float panelHeight = 0;
    float pageHeight = 0;
    float dollScale = 0;
    float dollY() const { return (dollTop + dollBottom) * 0.5f; }
    float dollHeight() const { return dollTop - dollBottom; }
};

// Shares the height between the doll and the item page. While the page is between its limits the
// doll's band is exactly 880 tall, whatever the screen. If only 300 were left for the page, it
// would stay at 420 and the band would shrink to 880 + 300 - 420 = 760. On a tall screen the page
// stops at kDressPageHeight and the doll gets the rest. That constant must not be below 420,
// because std::clamp needs its limits in order.
Bands Measure(float height) {
    Bands b;
    b.top = height * 0.5f;
    b.bottom = -height * 0.5f;
    // A short screen gives up page rows before the doll gets small.
    b.pageHeight = std::clamp(height - theme::kTopBarHeight - theme::kDressTabStrip - theme::kDressPanelMargin - 880.0f,
                              420.0f, theme::kDressPageHeight);
    b.panelHeight = theme::kDressTabStrip + b.pageHeight + theme::kDressPanelMargin;
    b.dollTop = b.top - theme::kTopBarHeight;
    b.dollBottom = b.bottom + b.panelHeight;
    // The doll is never drawn larger than its normal scale, and shrinks when the band, less one
    // gap, is too low for its canvas.
    b.dollScale = std::min(theme::kDressDollScale, (b.dollHeight() - theme::kGap) / DollViewPrefab::kCanvasHeight);
    return b;
}

// A feature's button shows once its popup exists; until then there is nothing behind it.
void ShowIfBuilt(Button* button, const char* popup) {
    // The check is made once, while the scene is built, so a popup has to be registered before
    // that for its button to appear.
    if (button) button->gameObject()->SetActive(Resources::Load(std::string("Popups/") + popup) != nullptr);
}

void BuildTopBar(GameObject* root, DollSkinController* c, MainButtonBridge* bridge) {
    Image* bar = build::ColourBox("topBar", root, theme::kBarTint, {0, 0}, {0, 0});
    build::TopStrip(bar->gameObject(), theme::kTopBarHeight);
    GameObject* top = bar->gameObject();
    const glm::vec2 b = theme::kDressBarButton;
    const float step = b.x + theme::kGap;
    // The first and last button centres mirror each other: 0.6 of the margin plus half a button in
    // from either side of the canvas.
    const float left = -theme::kCanvas.x * 0.5f + theme::kMargin * 0.6f + b.x * 0.5f;
    const float right = theme::kCanvas.x * 0.5f - theme::kMargin * 0.6f - b.x * 0.5f;
    const float y = -theme::kTopBarHeight * 0.5f;

    Button* back = build::RoundButton("objButtonBack", top, theme::sprite::kBack, {left, y}, b);
    // Pin places the button by its top edge, hence the added half height: the centre ends up at y,
    // the middle of the bar.
    Pin(back->gameObject(), {0.5f, 1}, {left, y + b.y * 0.5f});
    build::Bind(back, c, &DollSkinController::OnBackTapped);
    c->objButtonBack = back->gameObject();
    Button* home = build::RoundButton("OnBackToHomeTapped", top, theme::sprite::kIconHome, {0, 0}, b);
    Pin(home->gameObject(), {0.5f, 1}, {left + step, y + b.y * 0.5f});
    build::Bind(home, c, &DollSkinController::OnBackToHomeTapped);

    // The settings gear at the right end, then the features.
    Button* gear = AddSettingsButton(top, {0, 0});
    if (gear) {
        gear->transform()->sizeDelta = b;
        if (GameObject* icon = gear->gameObject()->Find("icon")) icon->transform()->sizeDelta = b * theme::kDressBarIconFill;
        Pin(gear->gameObject(), {0.5f, 1}, {right, y + b.y * 0.5f});
    }
    struct Feature {
        const char* name;
        const char* icon;
        void (DollSkinController::*tap)();
        const char* popup;
    };
    const Feature features[] = {
        {"OnStoreTapped", theme::sprite::kIconStore, &DollSkinController::OnStoreTapped, "StorePopup"},
        {"OnGalleryTapped", theme::sprite::kIconGallery, &DollSkinController::OnGalleryTapped, "DecorePopup"},
        {"OnWardrobeTapped", theme::sprite::kIconWardrobe, &DollSkinController::OnWardrobeTapped, "WardrobePopup"},
        {"OnQuestTapped", theme::sprite::kIconQuest, &DollSkinController::OnQuestTapped, "DailyQuestPopup"},
    };
    // The features run leftwards from the gear: the store is next to it and the quests are
    // farthest away. The gear's place stays reserved even when AddSettingsButton returns null.
    float x = right - step;
    for (const Feature& f : features) {
        Button* button = build::RoundButton(f.name, top, f.icon, {0, 0}, b);
        Pin(button->gameObject(), {0.5f, 1}, {x, y + b.y * 0.5f});
        build::Bind(button, c, f.tap);
        ShowIfBuilt(button, f.popup);
        // x moves on for a hidden button too, so a missing popup leaves an empty place and the
        // other buttons do not shift.
        x -= step;
    }
    c->mainButtonController = bridge;
}

// The doll, and the tools on both sides of it.
GameObject* BuildDollArea(GameObject* root, DollSkinController* c, const Bands& bands) {
    GameObject* band = build::Node("dollArea", root, {0, bands.dollY()}, {theme::kCanvas.x, bands.dollHeight()});
    // The mask cuts the doll off at the band's edges, so the zoomed doll does not cover the top
    // bar or the panel.
    band->AddComponent<RectMask2D>();
    GameObject* holder = build::Node("characterTransform", band, {0, 0}, {DollViewPrefab::kCanvasWidth, DollViewPrefab::kCanvasHeight});
    // The scale is on the holder and not on the doll, which leaves the doll's own transform free.
    // The holder is returned because the category bar needs it for zooming.
    holder->transform()->localScale = {bands.dollScale, bands.dollScale, 1};
    GameObject* doll = DollViewPrefab::Build(holder);
    c->characterImage = DollViewPrefab::ViewOf(doll);
    // The doll being dressed breathes, blinks and hops when tapped.
    doll->AddComponent<DollLife>()->dollImage = Ref<DollImage>(c->characterImage.get());
    return holder;
}

// Puts four tools left of the doll and three right of it, in columns that start one gap under the
// top bar. They are children of root and not of the doll's band, so its mask does not cut them.
void BuildTools(GameObject* root, DollSkinController* c, ColorPickerHair* hairBar, const Bands& bands) {
    const glm::vec2 t = theme::kDressTool;
    const float x = theme::kCanvas.x * 0.5f - theme::kMargin * 0.6f - t.x * 0.5f;
    const float top = bands.dollTop - theme::kGap;

    Button* random = build::RoundButton("OnRandomSkin", root, theme::sprite::kIconRandom, {0, 0}, t, "随机");
    build::Bind(random, c, &DollSkinController::OnRandomSkin);
    // The counter box: the free uses left, or the video icon once they are spent.
    Image* box = build::Picture("randomCounter", random->gameObject(), theme::sprite::kRedDot, {0, 0}, theme::kDressCounter);
    // The counter sits on the button's upper right corner, pushed 10 units out on both axes.
    Pin(box->gameObject(), {1, 1}, {10, 10});
    Image* video = build::Picture("objRandomAdImage", box->gameObject(), theme::sprite::kVideo, {0, 0}, theme::kDressCounter);
    Text* count = build::Label("txtRandomFreeCount", box->gameObject(), "0", theme::kDressCounterText, {0, 1}, theme::kDressCounter);
    // The video icon and the count lie on the same spot and both start visible; the controller
    // gets both so that it can switch between them.
    c->objRandomAdImage = video->gameObject();
    c->txtRandomFreeCount = count;

    Button* undo = build::RoundButton("undoButton", root, theme::sprite::kIconUndo, {0, 0}, t, "撤销");
    build::Bind(undo, c, &DollSkinController::OnUndoDecore);
    c->undoButton = undo;
    Button* redo = build::RoundButton("redoButton", root, theme::sprite::kIconRedo, {0, 0}, t, "重做");
    build::Bind(redo, c, &DollSkinController::OnRedoDecore);
    c->redoButton = redo;
    Button* layer = build::RoundButton("OnLayerOrderTapped", root, theme::sprite::kIconLayer, {0, 0}, t, "置顶");
    build::Bind(layer, c, &DollSkinController::OnLayerOrderTapped);
    build::Column({random->gameObject(), undo->gameObject(), redo->gameObject(), layer->gameObject()}, top,
                  theme::kDressToolGap, -x);

    Button* reset = build::RoundButton("ClearSkinDecore", root, theme::sprite::kIconReset, {0, 0}, t, "重置");
    build::Bind(reset, c, &DollSkinController::ClearSkinDecore);
    Button* hair = build::RoundButton("OnHairColorTapped", root, theme::sprite::kIconHairColor, {0, 0}, t, "发色");
    build::Bind(hair, c, &DollSkinController::OnHairColorTapped);
    // The bar is built before the tools and may be null; the controller's field is then left
    // unset.
    if (hairBar) c->objHairColorBar = hairBar->gameObject();
    Button* save = build::RoundButton("OnSaveTapped", root, theme::sprite::kIconSave, {0, 0}, t, "保存");
    build::Bind(save, c, &DollSkinController::OnSaveTapped);
    build::Column({reset->gameObject(), hair->gameObject(), save->gameObject()}, top, theme::kDressToolGap, x);
}

// The bottom panel: the strip of category tabs and, under it, the open category's page.
void BuildCategoryBar(GameObject* root, DollDecoreController* bar, RectTransform* doll, const Bands& bands) {
    const float width = theme::kCanvas.x - 2 * theme::kDressPanelMargin;
    Image* panel = build::Picture("bottomPanel", root, theme::sprite::kPanelWhite, {0, 0},
                                  {width, bands.panelHeight + 60}, true);
    // The panel is 60 units taller than its band and hangs those 60 below the usable area, so its
    // upper edge still falls exactly on dollBottom.
    Pin(panel->gameObject(), {0.5f, 0}, {0, -60});
    GameObject* p = panel->gameObject();

    // Tabs: a horizontal strip that scrolls.
    GameObject* strip = build::Node("tabStrip", p, {0, 0}, {width - 2 * theme::kGapSmall, theme::kDressTabStrip});
    Pin(strip, {0.5f, 1}, {0, -theme::kGapSmall});
    Image* stripHit = strip->AddComponent<Image>();
    // The clear image draws nothing, but gives the strip a surface of its own in the gaps between
    // the tabs.
    stripHit->color = Color::clear();
    strip->AddComponent<RectMask2D>();
    auto* scroll = strip->AddComponent<ScrollRect>();
    scroll->vertical = false;
    const int n = DollConst::CATEGORY_COUNT;
    // Room for n tabs, the n - 1 gaps between them and one kGap at either end. With 18 categories
    // that is 18 tabs and 17 gaps. Row centres the tabs in this width, which makes the two ends
    // equal.
    const float contentWidth = n * theme::kTab.x + (n - 1) * theme::kDressTabGap + 2 * theme::kGap;
    GameObject* content = build::Node("Content", strip, {0, 0}, {contentWidth, theme::kDressTabStrip});
    // Pinned to the left end, so the strip opens with the first tab in view.
    Pin(content, {0, 0.5f});
    scroll->content = content->transform();
    scroll->viewport = strip->transform();
    bar->tabBarScrollRect = scroll;
    bar->tabBarContentPanel = content->transform();

    std::vector<GameObject*> tabs;
    // The index i is the category's number everywhere: it picks the icon, is passed on by the
    // click, and is the position in all three lists filled below. Each pass must add one entry to
    // every list, or later tabs would be matched with the wrong dot or page.
    for (int i = 0; i < n; ++i) {
        Image* tab = build::Picture("tab_" + std::to_string(i), content, theme::sprite::kTabNormal, {0, 0}, theme::kTab, true);
        GameObject* go = tab->gameObject();
        // Child 0 shows when selected; then the icon; the dot last, over everything.
        GameObject* selected = build::Picture("selected", go, theme::sprite::kTabSelected, {0, 0}, theme::kTab)->gameObject();
        selected->SetActive(false);
        build::Icon("icon", go, theme::sprite::kTabIconPrefix + DollItemTypeName(i), {0, 4}, theme::kTabIcon);
        GameObject* dot = build::Picture("dot", go, theme::sprite::kRedDot, {0, 0}, theme::kBadge)->gameObject();
        Pin(dot, {1, 1}, {2, 2});
        dot->SetActive(false);
        // The cast is needed because Bind deduces one type T from both the target and the method,
        // and the method belongs to the base class. Bind stores its own copy of i for each tab.
        build::Bind(go->AddComponent<Button>(), static_cast<ScrollListItemBase*>(bar), &ScrollListItemBase::OnDecoreTabClicked, i);
        bar->decoreBarButtons.emplace_back(tab);
        bar->listDecoreNotices.emplace_back(dot);
        // An empty slot for this category's page.
        bar->listScrollCache.emplace_back();
        tabs.push_back(go);
    }
    build::Row(tabs, 0, theme::kDressTabGap);
    bar->dressTarget = tabs[static_cast<size_t>(DollItemType::dress)]->transform();

    // The pages go here, built the first time their tab opens.
    GameObject* pages = build::Node("decoreScrollHolder", p, {0, 0}, {width - 2 * theme::kGapSmall, bands.pageHeight});
    // Raised by the 60 units that the panel hangs down, so the pages start at the bottom of the
    // usable area. Between their top and the tabs remains kDressPanelMargin - kGapSmall.
    Pin(pages, {0.5f, 0}, {0, 60});
    bar->decoreScrollHolder = pages;

    bar->characterTransform = doll;
    // The normal scale and position are those the holder was built with, so returning from a zoom
    // restores the first view.
    bar->normalScale = bands.dollScale;
    bar->zoomScale = theme::kDressDollZoomScale;
    bar->normalPositionY = 0;
    // The face (315 units above the doll's middle) comes to the middle of the band.
    bar->zoomPositionY = -theme::kDressDollFaceY * theme::kDressDollZoomScale;
    // The categories on the face, by the same numbers as the tabs.
    bar->listZoomIndex = {static_cast<int>(DollItemType::eye), static_cast<int>(DollItemType::eyebrow),
                          static_cast<int>(DollItemType::lip), static_cast<int>(DollItemType::subface)};
}

}  // namespace

void BuildDressUpScene() {
    // The pages are registered together, so finding page 0 means all are there and building the
    // scene again does not register them twice.
    if (!Resources::Load(DressUpParts::ItemPagePath(0))) DressUpParts::RegisterItemPages();
    GameObject* root = GameObject::Create("CharacterScene");
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    root->AddComponent<SceneStartChecks>();
    Backdrop::Add(root);
    GameObject* ui = MainUI(root);
    const Bands bands = Measure(ui->transform()->rect().height);

    // The controller comes first: it loads the doll before the category bar opens a page.
    GameObject* logic = GameObject::Create("DollSkinController", root);
    auto* controller = logic->AddComponent<DollSkinController>();
    // A pointer to the catalogue's own list, not a copy, so the catalogue must outlive the
    // controller.
    controller->listAvailableItems = &DollCatalog::Get().listAvailableItems;
    auto* buttons = logic->AddComponent<MainButtonBridge>();

    GameObject* doll = BuildDollArea(ui, controller, bands);
    ColorPickerHair* hairBar =
        DressUpParts::BuildHairColorBar(ui, bands.dollBottom + theme::kHairBarHeight * 0.5f + theme::kGapSmall);
    BuildTools(ui, controller, hairBar, bands);
    auto* bar = GameObject::Create("DollDecoreController", root)->AddComponent<DollDecoreController>();
    BuildCategoryBar(ui, bar, doll->transform(), bands);
    BuildTopBar(ui, controller, buttons);

    // Popups over everything, the scene's large ones last.
    DressUpParts::BuildHairColorPopup(root, controller);
    DressUpParts::BuildSavePopups(root, controller);
    DressUpParts::BuildNamePopupHolder(root, controller);
    GameObject* bridgeObject = GameObject::Create("MainPopupBridge", root);
    BuildMainPopups(root, bridgeObject->AddComponent<MainPopupBridge>());
}
