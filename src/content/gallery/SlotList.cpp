// The slot lists: a scroll view of slot cells filling its holder, and for photos the create button.
// "DecoreLists/PhotoSlotList" and "DecoreLists/BackgroundSlotList" fill whatever holder they are made
// in (the editor's tabs 4 and 5); the gallery popup builds its own. The arrangement follows the
// holder's shape once the list is in place (SlotListLayout): columns when it is tall, one row when
// it is low.
#include <algorithm>
#include <cmath>

#include "content/Widgets.h"
#include "content/gallery/GalleryParts.h"
#include "decoration/BackgroundDecorePopup.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"

namespace {

using namespace theme::gallery;

// Arranges a slot list in its rectangle before the list builds its cells.
class SlotListLayout : public MonoBehaviour {
public:
    Ref<DecorePopup> list;
    Ref<ScrollRect> scroll;
    Ref<GridLayoutGroup> grid;
    Ref<ContentSizeFitter> fitter;
    Ref<RectTransform> area;          // the rectangle the list fills
    Ref<RectTransform> createButton;  // none for backgrounds
    Ref<RectTransform> createCard;
    bool backgrounds = false;

    void Arrange(glm::vec2 area) {
        DecorePopup* l = list.get();
        ScrollRect* s = scroll.get();
        GridLayoutGroup* g = grid.get();
        if (!l || !s || !g || area.x <= 0 || area.y <= 0) return;
        RectTransform* page = s->transform();
        RectTransform* content = g->transform();
        const float pad = theme::kGapSmall;
        const bool tall = area.y >= area.x;
        if (RectTransform* b = createButton.get()) b->gameObject()->SetActive(tall);
        if (RectTransform* c = createCard.get()) c->gameObject()->SetActive(!tall);
        // The cells' shape: under each other in columns, or one row of cells with the name beside.
        l->cellTemplate = Resources::Load(tall ? (backgrounds ? kBackgroundCellPath : kPhotoCellPath)
                                               : (backgrounds ? kBackgroundCellRowPath : kPhotoCellRowPath));
        if (tall) {
            const float bottom = createButton ? kCreateButton.size.y + 2 * theme::kGap : 0;
            const glm::vec2 room{area.x, area.y - bottom};
            const int columns =
                std::max(1, int((room.x - 2 * pad + kCellSpacing) / (kCell.x * kMinCellScale + kCellSpacing)));
            const float scale =
                std::clamp((room.x - 2 * pad - float(columns - 1) * kCellSpacing) / float(columns) / kCell.x, kMinCellScale, 1.0f);
            l->cellScale = scale;
            page->anchoredPosition = {0, bottom * 0.5f};
            page->sizeDelta = room;
            if (RectTransform* b = createButton.get()) b->anchoredPosition = {0, -area.y * 0.5f + theme::kGap + kCreateButton.size.y * 0.5f};
            s->horizontal = false;
            s->vertical = true;
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0.5f, 1};
            content->sizeDelta = {0, kCell.y * scale};
            g->cellSize = kCell * scale;
            g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            g->constraintCount = columns;
            g->startAxis = GridLayoutGroup::Axis::Horizontal;
            g->childAlignment = TextAnchor::UpperCenter;
            fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
            fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        } else {
            const float scale = std::clamp((area.y - 2 * pad) / kCellRow.y, kMinCellScale, 1.0f);
            l->cellScale = scale;
            const glm::vec2 cell = kCellRow * scale;
            float left = -area.x * 0.5f;
            if (RectTransform* c = createCard.get()) {
                const glm::vec2 size{std::max(theme::kMinTap * 1.5f, cell.x * 0.5f), cell.y};
                c->sizeDelta = size;
                c->anchoredPosition = {left + pad + size.x * 0.5f, 0};
                left += pad + size.x;
            }
            const float width = area.x * 0.5f - left;
            page->anchoredPosition = {left + width * 0.5f, 0};
            page->sizeDelta = {width, area.y};
            s->horizontal = true;
            s->vertical = false;
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->pivot = {0, 0.5f};
            content->sizeDelta = {cell.x, 0};
            g->cellSize = cell;
            g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
            g->constraintCount = 1;
            g->startAxis = GridLayoutGroup::Axis::Vertical;
            g->childAlignment = TextAnchor::MiddleLeft;
            fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
            fitter->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
        }
        content->anchoredPosition = {0, 0};
    }

protected:
    // In place now: the holder's size is known.
    void Start() override {
        if (RectTransform* a = area.get()) Arrange(a->size());
    }
};

}  // namespace

DecorePopup* BuildSlotList(GameObject* host, GameObject* area, bool backgrounds) {
    if (!host || !area) return nullptr;
    // The layout first: it arranges the list before the list builds its cells (both when started).
    auto* layout = host->AddComponent<SlotListLayout>();
    DecorePopup* list = backgrounds ? host->AddComponent<BackgroundDecorePopup>() : host->AddComponent<DecorePopup>();
    list->cellTemplate = Resources::Load(backgrounds ? kBackgroundCellPath : kPhotoCellPath);
    layout->list = Ref<DecorePopup>(list);
    layout->backgrounds = backgrounds;
    layout->area = Ref<RectTransform>(area->transform());

    GameObject* page = build::Node("scroll", area, {0, 0}, {0, 0});
    build::ColourBox("hitArea", page, Color::clear(), {0, 0}, {0, 0}, true)->transform()->StretchToParent();
    page->AddComponent<Mask>()->showMaskGraphic = false;
    auto* scroll = page->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Elastic;
    GameObject* holder = GameObject::Create("listPhotoPreviewHolder", page);
    auto* grid = holder->AddComponent<GridLayoutGroup>();
    const int pad = int(theme::kGapSmall);
    grid->padding = {pad, pad, pad, pad};
    grid->spacing = {kCellSpacing, kCellSpacing};
    auto* fit = holder->AddComponent<ContentSizeFitter>();
    scroll->content = Ref<RectTransform>(holder->transform());
    scroll->viewport = Ref<RectTransform>(page->transform());
    layout->scroll = Ref<ScrollRect>(scroll);
    layout->grid = Ref<GridLayoutGroup>(grid);
    layout->fitter = Ref<ContentSizeFitter>(fit);
    list->listPhotoPreviewHolder = Ref<GameObject>(holder);

    if (!backgrounds) {
        Button* create = build::TextButton("OnCreateTapped", area, kCreateButton, "新建照片", {0, 0});
        build::Bind(create, list, &DecorePopup::OnCreateTapped);
        layout->createButton = Ref<RectTransform>(create->transform());
        // The same action as a card at the row's start when the list is one row.
        Image* card = build::Picture("cellCreate", area, theme::sprite::kPanelCream, {0, 0}, kCell * 0.6f, true);
        Button* createCard = card->gameObject()->AddComponent<Button>();
        build::Icon("icon", card->gameObject(), theme::home::sprite::kAdd, {0, 40}, {120, 120});
        build::Label("txtCreate", card->gameObject(), "新照片", theme::home::kAddCaption, {0, -70}, {kCell.x * 0.6f, 60});
        build::Bind(createCard, list, &DecorePopup::OnCreateTapped);
        layout->createCard = Ref<RectTransform>(card->transform());
    }
    return list;
}

GameObject* BuildSlotListPrefab(GameObject* parent, bool backgrounds) {
    GameObject* root = build::Fill(backgrounds ? "ImageDecore_5_scrollview" : "ImageDecore_4_scrollview", parent);
    root->SetActive(false);  // wired first
    BuildSlotList(root, root, backgrounds);
    root->SetActive(true);
    return root;
}
