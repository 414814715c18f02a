/*
 * Builds the scrolling item grids of the dress-up screen, one page for each category id.
 * RegisterItemPages ties each path from ItemPagePath to a builder, so it has to run before a page
 * is loaded. A builder reads the category's list from the doll catalog, makes one cell per item
 * and hands the finished buttons to the page's DollDecorePage. Pin and Inset are the placing
 * helpers for badges and for pictures that follow their parent's size.
 */
#include "content/DollCatalog.h"
#include "content/Widgets.h"
#include "content/dressup/DressUpParts.h"
#include "core/DollItemType.h"
#include "core/DollUtilities.h"
#include "dressup/DollDecorePage.h"
#include "dressup/ItemButton.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/Mask.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"

namespace DressUpParts {

// Uses one point as both anchor and pivot, so that point of the object lands on the same point of
// its parent, moved by offset. With {1, 1} and {4, 4}, a badge's top right corner sticks out 4
// past the cell's corner.
void Pin(GameObject* go, glm::vec2 anchor, glm::vec2 offset) {
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = anchor;
    t->pivot = anchor;
    t->anchoredPosition = offset;
}

void Inset(GameObject* go, float fraction) {
    RectTransform* t = go->transform();
    // The margin left on each side: a fraction of 0.8 gives 0.1, so the anchors run from 0.1 to
    // 0.9. With a zero sizeDelta the size then follows the parent's.
    const float m = (1.0f - fraction) * 0.5f;
    t->anchorMin = {m, m};
    t->anchorMax = {1 - m, 1 - m};
    t->sizeDelta = {0, 0};
    t->anchoredPosition = {0, 0};
}

std::string ItemPagePath(int decoreId) { return "DecoreScrolls/Decore_" + std::to_string(decoreId) + "_scrollview"; }

namespace {

// One cell: the kit's cell, its worn background, the item's picture, then its badges on top.
ItemButton* BuildCell(GameObject* content, const std::string& name, const std::string& picture) {
    Image* cell = build::Picture(name, content, theme::sprite::kCell, {0, 0}, {200, 200}, true);
    GameObject* go = cell->gameObject();
    go->AddComponent<Button>();
    auto* button = go->AddComponent<ItemButton>();

    GameObject* selected = build::Picture("objSelectedBG", go, theme::sprite::kCellSelected, {0, 0}, {0, 0})->gameObject();
    // Tied to the cell by fractions, like the icon below, so both still fit if the grid gives the
    // cell another size than 200.
    Inset(selected, 1.0f);
    Image* image = build::Icon("image", go, picture, {0, 0}, {0, 0});
    Inset(image->gameObject(), theme::kItemIconFill);
    GameObject* check = build::Picture("objSelectedChecked", go, theme::sprite::kCheck, {0, 0}, theme::kItemCheck)->gameObject();
    Pin(check, {1, 1}, {4, 4});
    button->objSelectedBG = selected;
    button->objSelectedChecked = check;
    button->image = image;
    selected->SetActive(false);
    check->SetActive(false);
    return button;
}

GameObject* BuildItemPage(int decoreId, GameObject* parent) {
    const DollCatalog& catalog = DollCatalog::Get();
    // May be null for a category without a list; the count below is then 0 and the page is still
    // built.
    const ListSpriteData* list = catalog.decoreConfig.GetList(decoreId);

    GameObject* page = build::Fill("Decore_" + std::to_string(decoreId) + "_scrollview", parent);
    // A clear hit target: a drag that starts between two cells still scrolls.
    Image* hit = page->AddComponent<Image>();
    hit->color = Color::clear();
    auto* scroll = page->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    GameObject* viewport = build::Fill("Viewport", page);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport);
    build::TopStrip(content, 0);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    // Lets the content grow with the grid's rows, which gives the scroll view its range.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content->transform();
    scroll->viewport = viewport->transform();

    std::vector<Ref<ItemButton>> buttons;
    if (!DollUtilities::isNotAllowNone(decoreId)) {
        ItemButton* none = BuildCell(content, "item_" + std::to_string(decoreId) + "_none", theme::sprite::kIconNone);
        none->isNoneItem = true;
        none->decoreId = decoreId;
        // Real items count from 0, so -1 cannot be mistaken for one. This cell comes first, which
        // means a button's place in the list may be one more than its decoreItemIndex.
        none->decoreItemIndex = -1;
        buttons.emplace_back(none);
    }
    const int count = list ? list->Count() : 0;
    for (int k = 0; k < count; ++k) {
        const std::string& sprite = list->GetSprite(k);
        ItemButton* b = BuildCell(content, "item_" + std::to_string(decoreId) + "_" + std::to_string(k),
                                  theme::sprite::kItemIconPrefix + sprite);
        b->decoreId = decoreId;
        b->decoreItemIndex = k;
        b->unlockCondition = list->GetCondition(k);
        b->itemSpriteName = sprite;
        // Items without a condition get no badges, so objAdIcon and objNewTag are not set for them
        // here.
        if (b->unlockCondition != ItemConditionType::NONE) {
            GameObject* video = build::Picture("objAdIcon", b->gameObject(), theme::sprite::kVideo, {0, 0}, theme::kItemVideo)->gameObject();
            Pin(video, {1, 0}, {2, -2});
            GameObject* tag = build::Picture("objNewTag", b->gameObject(), theme::sprite::kNewTag, {0, 0}, theme::kItemNewTag)->gameObject();
            Pin(tag, {0, 1}, {-6, 6});
            video->SetActive(false);
            tag->SetActive(false);
            b->objAdIcon = video;
            b->objNewTag = tag;
        }
        buttons.emplace_back(b);
    }
    // Has to come before the move below, which takes the buttons out of this vector.
    for (auto& b : buttons) build::Bind(b->gameObject()->GetComponent<Button>(), b.get(), &ItemButton::OnClick);

    auto* decorePage = page->AddComponent<DollDecorePage>();
    decorePage->itemButtons = std::move(buttons);
    return page;
}

}  // namespace

void RegisterItemPages() {
    // The builders run after this loop has ended, so each one captures its id by value.
    for (int id = 0; id < DollConst::CATEGORY_COUNT; ++id)
        Resources::Register(ItemPagePath(id), [id](GameObject* parent) { return BuildItemPage(id, parent); });
}

}  // namespace DressUpParts
