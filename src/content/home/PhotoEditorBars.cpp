// The photo editor's tools beside the photo and its bottom tab bar.
#include <algorithm>
#include <string>

#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "content/ui/SettingsButton.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PhotoDecoreController.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/Mask.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"

namespace home {

namespace {

// One entry of a side column. `where` decides which mode list its cell joins: photo cells go to
// `leading`, background cells to `editing`, and an `always` cell to neither, so switching modes
// leaves it alone.
struct Tool {
    const char* name;  // the operation it calls
    const char* icon;
    const char* caption;
    void (DecoreSceneController::*tap)();
    enum Where { always, photo, background } where;
};

// A round button with its caption under it, in a cell of the column.
GameObject* ToolCell(GameObject* column, const Tool& tool, DecoreSceneController* scene) {
    using namespace theme::editor;
    GameObject* cell = build::Node(std::string("cell_") + tool.name, column, {0, 0}, kToolCell);
    // Puts the button's top edge on the cell's top edge; the caption hangs below it, raised by 4
    // to sit closer.
    const float buttonY = kToolCell.y * 0.5f - kToolButton.y * 0.5f;
    Button* button = build::RoundButton(tool.name, cell, tool.icon, {0, buttonY}, kToolButton);
    build::Bind(button, scene, tool.tap);
    Text* caption = build::Label("Text", cell, tool.caption, kToolCaption,
                                 {0, buttonY - kToolButton.y * 0.5f - kToolCaptionHeight * 0.5f + 4},
                                 {kToolCell.x, kToolCaptionHeight});
    caption->supportRichText = false;
    // The name doubles as a key here: renaming either entry in the tool table would leave the
    // scene without its undo or redo button.
    if (std::string(tool.name) == "undoButton") scene->undoButton = button;
    if (std::string(tool.name) == "redoButton") scene->redoButton = button;
    return cell;
}

// Builds one cell per tool, then places the cells once for each mode. `leading` and `editing` are
// only appended to, so the caller can collect cells from several columns in the same lists.
void Column(const std::vector<Tool>& tools, GameObject* parent, const char* name, float x, float top, float bottom,
            DecoreSceneController* scene, std::vector<GameObject*>& leading, std::vector<GameObject*>& editing) {
    using namespace theme::editor;
    GameObject* column = build::Node(name, parent, {x, (top + bottom) * 0.5f}, {kToolCell.x, top - bottom});
    std::vector<GameObject*> cells;
    for (const Tool& tool : tools) {
        GameObject* cell = ToolCell(column, tool, scene);
        cells.push_back(cell);
        if (tool.where == Tool::photo) leading.push_back(cell);
        if (tool.where == Tool::background) editing.push_back(cell);
    }
    // Both modes' cells share the places from the top: each mode shows its own.
    std::vector<GameObject*> photoCells, backgroundCells;
    // cells[i] belongs to tools[i], because the loop above adds exactly one cell per tool. An
    // `always` tool enters both lists.
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].where != Tool::background) photoCells.push_back(cells[i]);
        if (tools[i].where != Tool::photo) backgroundCells.push_back(cells[i]);
    }
    const float half = (top - bottom) * 0.5f;
    build::Column(photoCells, half, 0);
    // An `always` cell is placed by both calls and the later one wins, so it must have the same
    // index in both lists or the photo mode's column would show it out of place.
    build::Column(backgroundCells, half, 0);
    // The gear heads the right column, in both modes.
    if (std::string(name) == "rightTools") {
        GameObject* cell = build::Node("cell_OnSettingsTapped", column, {0, 0}, kToolCell);
        cell->SetAsFirstSibling();
        const float buttonY = kToolCell.y * 0.5f - kToolButton.y * 0.5f;
        if (Button* gear = AddSettingsButton(cell, {0, buttonY})) gear->transform()->sizeDelta = kToolButton;
        build::Label("Text", cell, "设置", kToolCaption, {0, buttonY - kToolButton.y * 0.5f - kToolCaptionHeight * 0.5f + 4},
                     {kToolCell.x, kToolCaptionHeight});
        // Putting the gear at index 0 of both lists and placing them again moves the other cells
        // down by one. The gear joins neither mode list, so it stays visible in both.
        for (std::vector<GameObject*>* list : {&photoCells, &backgroundCells}) {
            list->insert(list->begin(), cell);
            build::Column(*list, half, 0);
        }
    }
}

}  // namespace

void BuildSideTools(GameObject* parent, float top, float bottom, float photoWidth, DecoreSceneController* scene,
                    std::vector<GameObject*>& leading, std::vector<GameObject*>& editing) {
    using namespace theme::editor;
    using S = DecoreSceneController;
    // Order matters: each mode has its own back button first, so undo, redo and clear fall at
    // indexes 1, 2 and 3 in both modes. The new photo button comes last because background editing
    // has no cell for that place.
    const std::vector<Tool> left = {
        {"OnBackTapped", sprite::kBack, "返回", &S::OnBackTapped, Tool::photo},
        {"OnBackBackgroundEditTapped", sprite::kBack, "返回", &S::OnBackBackgroundEditTapped, Tool::background},
        {"undoButton", sprite::kUndo, "撤销", &S::Undo, Tool::always},
        {"redoButton", sprite::kRedo, "重做", &S::Redo, Tool::always},
        {"ShowPopupClearAll", sprite::kClear, "清空", &S::ShowPopupClearAll, Tool::always},
        {"OnCreateNewPhoto", sprite::kNewPhoto, "新照片", &S::OnCreateNewPhoto, Tool::photo},
    };
    // After the gear is added, the save button of either mode stands at index 1; the other photo
    // tools follow at 2, 3 and 4.
    const std::vector<Tool> right = {
        {"SaveData", sprite::kSave, "保存", &S::SaveData, Tool::photo},
        {"SaveBackgroundDecore", sprite::kSave, "保存背景", &S::SaveBackgroundDecore, Tool::background},
        {"SavePhotoPreview", sprite::kPicture, "存到相册", &S::SavePhotoPreview, Tool::photo},
        {"OnShareScreenshotTapped", sprite::kShare, "分享", &S::OnShareScreenshotTapped, Tool::photo},
        {"LoadCharacterDecoreScreen", sprite::kDressUp, "换装", &S::OnDressUpTapped, Tool::photo},
    };
    // Half the leftover width is one side's room, and half of that is its middle, hence a quarter.
    // With a canvas of 1000 and a photo of 600, each side has 200 and the column's centre lies 100
    // from the edge.
    const float side = (theme::kCanvas.x - photoWidth) * 0.25f;  // the middle of each side's room
    Column(left, parent, "leftTools", -theme::kCanvas.x * 0.5f + side, top, bottom, scene, leading, editing);
    Column(right, parent, "rightTools", theme::kCanvas.x * 0.5f - side, top, bottom, scene, leading, editing);
}

// ---- the tab bar -----------------------------------------------------------------------------------

float TabBarHeight() {
    using namespace theme::editor;
    // The three gaps are the one above the tab strip, the one below the pages and the one left
    // between them. The home screen uses this height to place the photo before the bar exists, so
    // it must match what BuildTabBar lays out.
    return kTabStripHeight + kPageHeight + 3 * theme::kGapSmall;
}

// Builds the bar from the top down: the panel, the scrolling strip of tabs, then the holder for
// the pages. Only the doll tab is added to `leading`, so it goes away with the other photo
// controls during background editing.
PhotoDecoreController* BuildTabBar(GameObject* parent, std::vector<GameObject*>& leading) {
    using namespace theme::editor;
    struct TabSpec {
        const char* icon;
        const char* caption;
    };
    // Indexed by tab number, so the rows must keep the order of the controller's tab constants. A
    // row missing at the end would leave that tab a null icon and caption.
    static const TabSpec kTabs[PhotoDecoreController::TAB_COUNT] = {
        {sprite::kTabDolls, "娃娃"},       {sprite::kTabBackgrounds, "背景"},   {sprite::kTabStickers, "贴纸"},
        {sprite::kTabBubbles, "对话框"},   {sprite::kTabPhotos, "照片"},        {sprite::kTabBackgroundSlots, "我的背景"},
        {sprite::kTabFurniture, "家具"},   {sprite::kTabExterior, "户外"},      {sprite::kTabEvents, "节日"},
    };
    const float width = theme::kCanvas.x - 2 * theme::kGapSmall;
    const float height = TabBarHeight();
    GameObject* bar = build::Node("bottomBar", parent, {0, 0}, {theme::kCanvas.x, height});
    build::AnchorBottom(bar, 0);
    // A rounded panel whose lower corners are off the screen.
    Image* panel = build::Picture("panel", bar, theme::sprite::kPanelWhite, {0, 0}, {width, height + 60}, true);
    // The panel is 60 taller than the bar and starts 60 below the screen's edge, so its top still
    // meets the bar's top.
    build::AnchorBottom(panel->gameObject(), -60);
    auto* tabBar = bar->AddComponent<PhotoDecoreController>();

    // The tabs: a strip that scrolls sideways.
    GameObject* strip = build::Node("tabStrip", bar, {0, 0}, {width - 2 * theme::kGapSmall, kTabStripHeight});
    build::AnchorTop(strip, theme::kGapSmall);
    // The transparent image takes the drags that start between two tabs.
    Image* hit = strip->AddComponent<Image>();
    hit->color = Color::clear();
    strip->AddComponent<RectMask2D>();
    auto* scroll = strip->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;

    // The tabs sit in a row from the left; a hidden tab leaves no gap.
    GameObject* content = GameObject::Create("Content", strip);
    RectTransform* ct = content->transform();
    // Stretched to the strip's height and pivoted at its left edge, the content grows to the right
    // when the fitter widens it.
    ct->anchorMin = {0, 0};
    ct->anchorMax = {0, 1};
    ct->pivot = {0, 0.5f};
    ct->sizeDelta = {kTab.x, 0};
    auto* row = content->AddComponent<GridLayoutGroup>();
    row->cellSize = kTab;
    row->spacing = {kTabGap, 0};
    row->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    row->startAxis = GridLayoutGroup::Axis::Vertical;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->padding.left = row->padding.right = static_cast<int>(theme::kGapSmall);
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = ct;
    scroll->viewport = strip->transform();

    for (int i = 0; i < PhotoDecoreController::TAB_COUNT; ++i) {
        Image* tab = build::Picture("tab_" + std::to_string(i), content, theme::sprite::kTabNormal, {0, 0}, kTab, true);
        GameObject* go = tab->gameObject();
        // Child 0 shows when selected; then the icon and the caption; the badge last, over all.
        GameObject* selected = build::Picture("selected", go, theme::sprite::kTabSelected, {0, 0}, kTab)->gameObject();
        selected->SetActive(false);
        build::Icon("icon", go, kTabs[i].icon, {0, 18}, kTabIcon);
        Text* caption = build::Label("Text", go, kTabs[i].caption, kTabCaption, {0, -48}, {kTab.x - 8, 36});
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 28;
        caption->resizeTextMaxSize = kTabCaption.size;
        GameObject* badge = build::Picture("badge", go, theme::sprite::kRedDot, {0, 0}, theme::kBadge)->gameObject();
        RectTransform* bt = badge->transform();
        bt->anchorMin = bt->anchorMax = {1, 1};
        bt->anchoredPosition = {-14, -14};
        badge->SetActive(false);
        build::Bind(go->AddComponent<Button>(), static_cast<ScrollListItemBase*>(tabBar),
                    &ScrollListItemBase::OnDecoreTabClicked, i);
        // The three lists are indexed by tab number, so each tab adds its entry even when it is
        // hidden below; skipping one would shift the tabs after it.
        tabBar->decoreBarButtons.emplace_back(tab);
        tabBar->listDecoreNotices.emplace_back(badge);
        tabBar->listScrollCache.emplace_back();
        // The slot lists' pages come with the gallery; a tab without its page stays away.
        go->SetActive(Resources::Load(tabBar->GetScrollPageName(i)) != nullptr);
        if (i == PhotoDecoreController::TAB_DOLLS) leading.push_back(go);
    }

    GameObject* pages = build::Node("decoreScrollHolder", bar, {0, 0}, {width - 2 * theme::kGapSmall, kPageHeight});
    build::AnchorBottom(pages, theme::kGapSmall);
    tabBar->decoreScrollHolder = pages;
    return tabBar;
}

}  // namespace home
