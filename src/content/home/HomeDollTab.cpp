// The bottom bar of the home screen: the tab strip and, above it, the doll tab's page, the list
// of saved dolls (the add cell, then a cell per doll, newest first) with its own popups: the name
// popup's holder for renaming and the delete confirmation.
#include "content/DollViewPrefab.h"
#include "content/Widgets.h"
#include "content/home/HomeParts.h"
#include "dressup/DollCell.h"
#include "dressup/DollImage.h"
#include "dressup/TabScrollDoll.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "ui/CachePopup.h"

namespace home {

namespace {

constexpr const char* kCellPath = "DollList/DollCell";

// The picture, name and buttons of a doll cell, or the plus of the add cell, on a cell panel that
// is itself the cell's button.
DollCell* CellFrame(const std::string& name, GameObject* parent, Button** frameButton) {
    Image* frame = build::Picture(name, parent, theme::sprite::kCell, {0, 0}, theme::home::kDollCell, true);
    *frameButton = frame->gameObject()->AddComponent<Button>();
    return frame->gameObject()->AddComponent<DollCell>();
}

GameObject* BuildDollCell(GameObject* parent) {
    using namespace theme::home;
    Button* frame = nullptr;
    DollCell* cell = CellFrame("DollCell", parent, &frame);
    GameObject* go = cell->gameObject();
    const float left = -kDollCell.x * 0.5f, top = kDollCell.y * 0.5f;
    const float pad = theme::kGapSmall;
    const float buttonX = kDollCell.x * 0.5f - pad - kCellButton.x * 0.5f;
    const float pictureX = (left + pad + (buttonX - kCellButton.x * 0.5f)) * 0.5f;  // centred left of the buttons
    const float pictureWidth = buttonX - kCellButton.x * 0.5f - (left + pad);

    Image* picture = build::Picture("characterPicture", go, nullptr, {pictureX, top - pad - kCellPicture.y * 0.5f},
                                    kCellPicture);
    picture->preserveAspect = true;
    picture->setEnabled(false);  // until the doll's picture is drawn
    cell->characterPicture = Ref<Image>(picture);

    // The doll view the picture is drawn from stays hidden; a placed doll copies it.
    GameObject* viewHolder = build::Node("characterView", go, {pictureX, 0}, {0, 0});
    viewHolder->SetActive(false);
    cell->characterImage = Ref<DollImage>(DollViewPrefab::ViewOf(DollViewPrefab::Build(viewHolder)));

    const float nameTop = top - pad - kCellPicture.y;
    Text* name = build::Label("textName", go, "", kCellName, {pictureX, (nameTop + (-top + pad)) * 0.5f},
                              {pictureWidth, nameTop - (-top + pad)});
    name->supportRichText = false;  // a name is shown as typed
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 28;
    name->resizeTextMaxSize = kCellName.size;
    cell->textName = Ref<Text>(name);

    Button* rename = build::RoundButton("objButtonRename", go, sprite::kRename, {buttonX, 0}, kCellButton);
    Button* dress = build::RoundButton("OnEditSkin", go, sprite::kDressUp, {buttonX, 0}, kCellButton);
    Button* remove = build::RoundButton("OnDelete", go, sprite::kDelete, {buttonX, 0}, kCellButton);
    build::Column({rename->gameObject(), dress->gameObject(), remove->gameObject()}, top - pad,
                  (kDollCell.y - 2 * pad - 3 * kCellButton.y) * 0.5f, buttonX);
    cell->objButtonRename = Ref<GameObject>(rename->gameObject());

    build::Bind(frame, cell, &DollCell::OnClick);
    build::Bind(rename, cell, &DollCell::OnEdit);
    build::Bind(dress, cell, &DollCell::OnEditSkin);
    build::Bind(remove, cell, &DollCell::OnDelete);
    return go;
}

void BuildAddCell(GameObject* holder) {
    using namespace theme::home;
    Button* frame = nullptr;
    DollCell* cell = CellFrame("cellAdd", holder, &frame);
    cell->isAddButton = true;
    build::Icon("icon", cell->gameObject(), sprite::kAdd, {0, 50}, kAddIcon);
    build::Label("Text", cell->gameObject(), "新娃娃", kAddCaption, {0, -90}, {kDollCell.x - 40, 60});
    build::Bind(frame, cell, &DollCell::OnClick);
}

void BuildTabStrip(GameObject* bar) {
    using namespace theme::home;
    // The doll tab; the decoration pickers' tabs join it with their screens.
    Image* tab = build::Picture("tab_0", bar, theme::sprite::kTabSelected, {0, 0}, {theme::kTab.x + 60, theme::kTab.y}, true);
    tab->gameObject()->AddComponent<Button>();
    build::Icon("icon", tab->gameObject(), sprite::kDollTab, {-40, 4}, {theme::kTabIcon.x - 10, theme::kTabIcon.y - 10});
    build::Label("Text", tab->gameObject(), "娃娃", kTabCaption, {44, 4}, {90, 60});
    build::AnchorBottom(tab->gameObject(), (kTabBarHeight - theme::kTab.y) * 0.5f, -(theme::kCanvas.x * 0.5f) + theme::kMargin + (theme::kTab.x + 60) * 0.5f);
}

}  // namespace

float DollTabHeight() { return theme::home::kListPanelHeight + theme::home::kTabBarHeight; }

TabScrollDoll* BuildDollTab(GameObject* parent) {
    using namespace theme::home;
    GameObject* bar = build::Node("bottomBar", parent, {0, 0}, {theme::kCanvas.x, DollTabHeight()});
    build::AnchorBottom(bar, 0);
    // A rounded panel whose lower corners are off the screen.
    Image* panel = build::Picture("panel", bar, theme::sprite::kPanelWhite, {0, 0},
                                  {theme::kCanvas.x - 2 * theme::kGapSmall, DollTabHeight() + 60}, true);
    build::AnchorBottom(panel->gameObject(), -60);
    BuildTabStrip(bar);

    // The doll tab's page: a horizontal list of cells.
    GameObject* page = build::Node("TabScrollDoll", bar, {0, 0}, {theme::kCanvas.x - 2 * theme::kMargin + 2 * theme::kGapSmall, kListPanelHeight});
    build::AnchorBottom(page, kTabBarHeight - theme::kGapSmall);
    build::ColourBox("hitArea", page, theme::Hex(0xFFFFFF, 0.0f), {0, 0}, {0, 0}, true)->transform()->StretchToParent();
    auto* scroll = page->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;

    GameObject* content = GameObject::Create("cellHolder", page);
    RectTransform* t = content->transform();
    t->anchorMin = {0, 0};
    t->anchorMax = {0, 1};
    t->pivot = {0, 0.5f};
    t->sizeDelta = {kDollCell.x, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = kDollCell;
    grid->spacing = {kCellSpacing, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->padding.left = grid->padding.right = static_cast<int>(theme::kGapSmall);
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(t);
    scroll->viewport = Ref<RectTransform>(page->transform());

    BuildAddCell(content);

    auto* list = page->AddComponent<TabScrollDoll>();
    list->cellTemplate = Resources::Load(kCellPath);
    list->cellHolder = Ref<GameObject>(content);
    return list;
}

void BuildDollListPopups(GameObject* canvas, TabScrollDoll* list) {
    using namespace theme::home;
    if (!canvas || !list) return;
    GameObject* nameHolder = build::Fill("popupName", canvas);
    nameHolder->SetActive(false);
    auto* holder = nameHolder->AddComponent<CachePopup>();
    holder->popupFileName = "DollNamePopup";
    list->popupName = Ref<CachePopup>(holder);

    build::PopupOptions options;
    options.title = "移除娃娃";
    options.size = kConfirmPopup;
    build::PopupParts popup = build::PopupShell("objPopupDeleteDoll", canvas, options);
    // From the top of the panel: the doll asked about, the question, the two answers.
    const float top = kConfirmPopup.y * 0.5f - kPopupHeader;
    Image* doll = build::Picture("imgDeleteDoll", popup.content, nullptr, {0, top - kConfirmDoll.y * 0.5f}, kConfirmDoll);
    doll->preserveAspect = true;
    doll->setEnabled(false);
    const float buttonsY = -kConfirmPopup.y * 0.5f + theme::kPadding + kDeleteButton.size.y * 0.5f;
    const float textTop = top - kConfirmDoll.y - theme::kGapSmall;
    const float textBottom = buttonsY + kDeleteButton.size.y * 0.5f + theme::kGapSmall;
    Text* message = build::Label("txtDeleteDoll", popup.content, "", theme::kBody, {0, (textTop + textBottom) * 0.5f},
                                 {kConfirmPopup.x - 2 * theme::kPadding, textTop - textBottom});
    message->supportRichText = false;  // the doll's name is shown as typed
    Button* yes = build::TextButton("buttonYesDeletePopup", popup.content, kDeleteButton, "移除", {0, 0});
    Button* no = build::TextButton("HidePopupDeleteCharacter", popup.content, kKeepButton, "取消", {0, 0});
    build::Row({no->gameObject(), yes->gameObject()}, buttonsY, theme::kGap * 2);
    build::Bind(yes, list, &TabScrollDoll::OnDeleteConfirmed);
    build::Bind(no, list, &TabScrollDoll::HidePopupDeleteCharacter);
    list->imgDeleteDoll = Ref<Image>(doll);
    list->txtDeleteDoll = Ref<Text>(message);
    list->objPopupDeleteDoll = Ref<GameObject>(popup.root);
    list->buttonYesDeletePopup = Ref<Button>(yes);
}

void RegisterDollCell() { Resources::Register(kCellPath, [](GameObject* parent) { return BuildDollCell(parent); }); }

}  // namespace home
