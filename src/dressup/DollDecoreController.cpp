#include "dressup/DollDecoreController.h"

#include <algorithm>

#include "core/UserData.h"
#include "engine/Layout.h"
#include "engine/Tween.h"
#include "flow/GameManagerData.h"

namespace {
constexpr int kDressTab = 11;
}

void DollDecoreController::Awake() {
    UserDataListeners::Add(this);
    registered_ = true;
}

void DollDecoreController::OnDestroy() {
    if (registered_) UserDataListeners::Remove(this);
    registered_ = false;
    if (GameManagerData* manager = GameManagerData::instance.get())
        if (manager->decoreController.get() == this) manager->decoreController.reset();
}

void DollDecoreController::Start() { Refresh(); }

void DollDecoreController::Refresh() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (manager) manager->decoreController = Ref<ScrollListItemBase>(this);
    const int wanted = manager ? manager->selectedCharacterItemTab : kDressTab;
    if (wanted == kDressTab) {
        forceShowInter = true;
        OnDecoreTabClicked(kDressTab);
    } else {
        lastDecoreIndex = kDressTab;
        TabToSelected();
    }
    RefreshNotices();
}

void DollDecoreController::TabToSelected() {
    GameManagerData* manager = GameManagerData::instance.get();
    OnDecoreTabClicked(manager ? manager->selectedCharacterItemTab : kDressTab);
    if (manager) manager->selectedCharacterItemTab = kDressTab;
}

void DollDecoreController::OnDecoreTabClicked(int index) {
    if (index < 0 || index >= static_cast<int>(decoreBarButtons.size())) return;
    ScrollListItemBase::OnDecoreTabClicked(index);
    ZoomCharacter(std::find(listZoomIndex.begin(), listZoomIndex.end(), index) != listZoomIndex.end());
    if (index < static_cast<int>(listDecoreNotices.size()))
        if (GameObject* dot = listDecoreNotices[static_cast<size_t>(index)].get(); dot && dot->activeSelf()) {
            UserData::SetCharacterDecoreHasNewItem(index, false);
            dot->SetActive(false);
        }
}

void DollDecoreController::ZoomCharacter(bool isZoom) {
    zoomed_ = isZoom;
    RectTransform* doll = characterTransform.get();
    if (!doll) return;
    KillTweens(doll);
    DOLocalMoveY(doll, isZoom ? zoomPositionY : normalPositionY, zoomAnimationDuration)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    DOScale(doll, isZoom ? zoomScale : normalScale, zoomAnimationDuration).SetEase(Ease::Linear).SetUpdate(true);
}

void DollDecoreController::RefreshNotices() {
    // The skin tab has no dot.
    for (int i = 1; i < static_cast<int>(listDecoreNotices.size()); ++i)
        if (GameObject* dot = listDecoreNotices[static_cast<size_t>(i)].get())
            dot->SetActive(UserData::IsCharacterDecoreHasNewItem(i));
}

void DollDecoreController::SnapToDressTarget() {
    RectTransform* content = tabBarContentPanel.get();
    RectTransform* target = dressTarget.get();
    ScrollRect* scroll = tabBarScrollRect.get();
    if (!content || !target || !scroll) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    RectTransform* area = scroll->transform();
    const glm::vec3 contentLocal = area->InverseTransformPoint(content->position());
    const glm::vec3 targetLocal = area->InverseTransformPoint(target->position());
    scroll->StopMovement();
    content->anchoredPosition.x += contentLocal.x - targetLocal.x;
}
