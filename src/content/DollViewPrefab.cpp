/*
 * Builds a doll as a stack of stretched child images whose creation order is their drawing order,
 * back to front. The default order table is first turned round from category-to-place into
 * place-to-category, then walked once to create layers and arm holders. Each piece is stored in
 * the DollImage on the root, which later fills and shows the layers.
 */
#include "content/DollViewPrefab.h"

#include <array>

#include "content/DollCatalog.h"
#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "engine/Resources.h"

namespace DollViewPrefab {

bool HasOverlay(int category) {
    return category == static_cast<int>(DollItemType::fronthair) || category == static_cast<int>(DollItemType::backhair) ||
           category == static_cast<int>(DollItemType::eyebrow);
}

GameObject* Build(GameObject* parent) {
    GameObject* root = GameObject::Create("DollImage", parent);
    root->transform()->sizeDelta = {kCanvasWidth, kCanvasHeight};
    auto* view = root->AddComponent<DollImage>();
    const DollCatalog& catalog = DollCatalog::Get();
    // The view points into the loaded catalogue instead of copying it, so the catalogue has to be
    // loaded before a selection is applied.
    view->decoreConfig = &catalog.decoreConfig;
    view->armsUIConfig = &catalog.armsUIConfig;

    // The default stack, back to front: each category at its default place, holders in the gaps.
    constexpr int kPlaces = DollConst::CATEGORY_COUNT + 2;
    std::array<int, kPlaces> categoryAt{};
    // Places that no category claims stay at -1; these have to be the two arm holder places.
    categoryAt.fill(-1);
    // Inverts the table: if category 5 had place 3, categoryAt[3] would become 5. Entries must be
    // distinct and below kPlaces, or a layer would be lost or written outside the array.
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c)
        categoryAt[static_cast<size_t>(DollDecoreData::DEFAULT_SORT_ORDER_INDEX[static_cast<size_t>(c)])] = c;
    for (int place = 0; place < kPlaces; ++place) {
        const int c = categoryAt[static_cast<size_t>(place)];
        const std::string name = place == kArmBottomPlace ? "armBottomHolder"
                                 : place == kArmTopPlace  ? "armTopHolder"
                                                          : DollItemTypeName(c);
        GameObject* child = GameObject::Create(name, root);
        child->transform()->StretchToParent();
        if (place == kArmBottomPlace) {
            view->armBottomHolder = child;
        } else if (place == kArmTopPlace) {
            view->armTopHolder = child;
        } else if (c >= 0) {
            auto* img = child->AddComponent<Image>();
            img->raycastTarget = false;  // the doll's owner decides what a touch on it does
            view->listDecoreObjects[static_cast<size_t>(c)] = img;
            child->SetActive(false);  // nothing worn until a selection is applied
            if (HasOverlay(c)) {
                // The tinted layer's untinted shine and lines, on the same canvas, above it.
                GameObject* overlay = GameObject::Create("overlay", child);
                overlay->transform()->StretchToParent();
                auto* over = overlay->AddComponent<Image>();
                over->raycastTarget = false;
                view->listOverlays[static_cast<size_t>(c)] = over;
                // Hidden separately from its layer, so showing the layer alone does not reveal the
                // overlay.
                overlay->SetActive(false);
            }
        }
    }
    return root;
}

DollImage* ViewOf(GameObject* root) { return root ? root->GetComponent<DollImage>() : nullptr; }

// Build runs at each instantiation, not here, so it reads the catalogue as it is then.
void Register() { Resources::Register(kResourcePath, [](GameObject* parent) { return Build(parent); }); }

}  // namespace DollViewPrefab
