// The photo editor's item pages: for each catalogue category a page of entries in two rows that
// scroll sideways, each entry a DecoreItemButton named decore_<decoreId>_<itemId> showing the
// entry's icon, with its video badge and new tag.
#include "content/DecoreCatalog.h"
#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "decoration/DecoreItemButton.h"
#include "decoration/PhotoDecoreController.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/Mask.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"

namespace home {

namespace {

// Uses one point as both anchor and pivot, so the offset runs from the parent's corner to the same
// corner of `go`. With anchor {1, 0} and offset {-6, 6} a badge sits 6 inside the bottom right
// corner; {0, 1} with {-4, 4} puts it 4 outside the top left.
void Pin(GameObject* go, glm::vec2 anchor, glm::vec2 offset) {
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = anchor;
    t->pivot = anchor;
    t->anchoredPosition = offset;
}

DecoreItemButton* BuildEntry(GameObject* content, int decoreId, int itemId, const DecoreItemEntry& entry,
                             const DecoreIconConfigScriptable& icons) {
    using namespace theme::editor;
    const std::string name = "decore_" + std::to_string(decoreId) + "_" + std::to_string(itemId);
    Image* cell = build::Picture(name, content, theme::sprite::kCell, {0, 0}, kItemCell, true);
    GameObject* go = cell->gameObject();
    Button* button = go->AddComponent<Button>();
    // The first child is the entry's picture: rewards and analytics name the entry by it.
    Image* picture = build::Icon("image", go, icons.FindSprite(entry.sprite), {0, 0}, kItemCell * kItemPictureFill);
    auto* entryButton = go->AddComponent<DecoreItemButton>();
    entryButton->decoreId = decoreId;
    entryButton->decoreItemIndex = itemId;
    entryButton->unlockCondition = entry.unlockCondition;
    // Only entries unlocked by a video get the badge and the tag; for the rest both references
    // stay unset. They are built hidden.
    if (entry.unlockCondition == ItemConditionType::AD) {
        GameObject* video = build::Picture("objAdIcon", go, theme::sprite::kVideo, {0, 0}, kItemVideo)->gameObject();
        Pin(video, {1, 0}, {-6, 6});
        GameObject* tag = build::Picture("objNewTag", go, theme::sprite::kNewTag, {0, 0}, kItemNewTag)->gameObject();
        Pin(tag, {0, 1}, {-4, 4});
        video->SetActive(false);
        tag->SetActive(false);
        entryButton->objAdIcon = video;
        entryButton->objNewTag = tag;
    }
    (void)picture;
    build::Bind(button, entryButton, &DecoreItemButton::OnClick);
    return entryButton;
}

// Builds the page of one tab. The tab number names the page, while the category it maps to selects
// the entries and goes into their names; the two numbers need not be equal.
GameObject* BuildPickerPage(int tab, GameObject* parent) {
    using namespace theme::editor;
    const int decoreId = PhotoDecoreController::CategoryOfTab(tab);
    const DecoreCatalog& catalog = DecoreCatalog::Get();
    const std::vector<DecoreItemEntry>* entries = catalog.imageDecoreConfig.GetList(decoreId);

    GameObject* page = build::Fill("ImageDecore_" + std::to_string(tab) + "_scrollview", parent);
    // A clear hit target: a drag between two entries still scrolls.
    Image* hit = page->AddComponent<Image>();
    hit->color = Color::clear();
    page->AddComponent<RectMask2D>();
    auto* scroll = page->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    GameObject* content = GameObject::Create("Content", page);
    RectTransform* t = content->transform();
    t->anchorMin = {0, 0};
    t->anchorMax = {0, 1};
    t->pivot = {0, 0.5f};
    t->sizeDelta = {kItemCell.x, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = kItemCell;
    grid->spacing = kItemSpacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    // With two rows and a vertical start axis the entries fill downwards first: 0 and 1 make the
    // first column, 2 and 3 the second. Five entries take three columns, and the fitter makes the
    // content wide enough for those plus spacing and padding.
    grid->constraintCount = 2;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->padding.left = grid->padding.right = static_cast<int>(theme::kGapSmall);
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = t;
    scroll->viewport = page->transform();

    // A category without a list gives an empty page. An entry's item id is its position in the
    // list, so inserting one in the middle changes the id and name of those after it.
    if (entries)
        for (size_t i = 0; i < entries->size(); ++i)
            BuildEntry(content, decoreId, static_cast<int>(i), (*entries)[i], catalog.decoreIconConfig);
    return page;
}

}  // namespace

// Registers a builder for each tab that has a category. The tab bar hides a tab whose page does
// not load, so this has to run before the home scene is built.
void RegisterPickerPages() {
    for (int tab = 0; tab < PhotoDecoreController::TAB_COUNT; ++tab) {
        // A negative category means the tab has no catalogue entries to show, so no page is
        // registered for it here.
        if (PhotoDecoreController::CategoryOfTab(tab) < 0) continue;
        // The builder runs later, when the page is asked for, so it captures `tab` by value; a
        // reference would outlive the loop variable.
        Resources::Register("ImageDecoreScrolls/ImageDecore_" + std::to_string(tab) + "_scrollview",
                            [tab](GameObject* parent) { return BuildPickerPage(tab, parent); });
    }
}

}  // namespace home
