// The photo editor's doll tab: the list of saved dolls (the add cell, then a cell per doll, newest
// first), each cell with its rename, dress and delete buttons.
#include "content/DollViewPrefab.h"
#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Mask.h"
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

}  // namespace

// Tab 0's page: the saved dolls in a row that scrolls sideways, the add cell first.
GameObject* BuildDollPage(GameObject* parent) {
    using namespace theme::home;
    GameObject* page = build::Fill("TabScrollDoll", parent);
    build::ColourBox("hitArea", page, theme::Hex(0xFFFFFF, 0.0f), {0, 0}, {0, 0}, true)->transform()->StretchToParent();
    page->AddComponent<RectMask2D>();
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
    // The rename button opens the scene's name popup.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) list->popupName = scene->popupName;
    return page;
}

void RegisterDollPage() {
    Resources::Register(kCellPath, [](GameObject* parent) { return BuildDollCell(parent); });
    Resources::Register("ImageDecoreScrolls/ImageDecore_0_scrollview", [](GameObject* parent) { return BuildDollPage(parent); });
}

}  // namespace home
