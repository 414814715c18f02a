/*
 * Drives the category tabs of the dress-up screen and the doll's zoom. Refresh registers this
 * controller with GameManagerData and opens either the dress tab or the tab stored there. Both
 * routes end in OnDecoreTabClicked, which lets the base class switch the page, scrolls the strip,
 * zooms the doll and clears the tab's dot. The dots mirror flags kept in UserData, and the
 * listener added in Awake must be removed in OnDestroy so that no call reaches a dead object.
 */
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
    // The requested tab counts once. It is reset to the dress tab after the click has used it, so
    // the next Refresh opens the dress tab again.
    if (manager) manager->selectedCharacterItemTab = kDressTab;
}

void DollDecoreController::OnDecoreTabClicked(int index) {
    if (index < 0 || index >= static_cast<int>(decoreBarButtons.size())) return;
    ScrollListItemBase::OnDecoreTabClicked(index);
    ScrollTabIntoView(index);
    // Runs for every tab, so leaving a face category for one outside listZoomIndex also brings the
    // doll back to normal size.
    ZoomCharacter(std::find(listZoomIndex.begin(), listZoomIndex.end(), index) != listZoomIndex.end());
    if (index < static_cast<int>(listDecoreNotices.size()))
        if (GameObject* dot = listDecoreNotices[static_cast<size_t>(index)].get(); dot && dot->activeSelf()) {
            // The stored flag goes together with the dot; otherwise the next RefreshNotices would
            // light the dot again.
            UserData::SetCharacterDecoreHasNewItem(index, false);
            dot->SetActive(false);
        }
}

void DollDecoreController::ZoomCharacter(bool isZoom) {
    zoomed_ = isZoom;
    RectTransform* doll = characterTransform.get();
    if (!doll) return;
    // Ends a zoom still in progress, so that quick taps between tabs do not leave two tweens
    // pulling the doll to different targets.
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
    // Tab positions are only valid after layout, so it is forced before they are measured. Both
    // points are then taken in the scroll area's space, and the content shifts by their
    // difference.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    RectTransform* area = scroll->transform();
    const glm::vec3 contentLocal = area->InverseTransformPoint(content->position());
    const glm::vec3 targetLocal = area->InverseTransformPoint(target->position());
    scroll->StopMovement();
    content->anchoredPosition.x += contentLocal.x - targetLocal.x;
}

void DollDecoreController::ScrollTabIntoView(int index) {
    RectTransform* content = tabBarContentPanel.get();
    ScrollRect* scroll = tabBarScrollRect.get();
    if (!content || !scroll || index < 0 || index >= static_cast<int>(decoreBarButtons.size())) return;
    Image* tab = decoreBarButtons[static_cast<size_t>(index)].get();
    if (!tab) return;
    RectTransform* area = scroll->transform();
    const Rect view = area->rect();
    // Gives the left and right edges in the scroll area's own space, the space of view, so they
    // can be compared directly. Corners 0 and 2 are diagonal opposites, and min and max keep the
    // edges in order even under a mirrored scale.
    auto span = [area](RectTransform* t) {
        glm::vec3 corners[4];
        t->GetWorldCorners(corners);
        const float a = area->InverseTransformPoint(corners[0]).x, b = area->InverseTransformPoint(corners[2]).x;
        return std::pair<float, float>{std::min(a, b), std::max(a, b)};
    };
    const auto [tabLeft, tabRight] = span(tab->transform());
    const auto [contentLeft, contentRight] = span(content);
    constexpr float kMargin = 24;
    // With a view from -500 to 500, a tab from 450 to 560 needs delta = 500 - 24 - 560 = -84. If
    // the content ends at 540, the clamp below allows only 500 - 540 = -40, which leaves the
    // strip's end flush with the view.
    float delta = 0;
    if (tabLeft < view.xMin() + kMargin) delta = view.xMin() + kMargin - tabLeft;
    else if (tabRight > view.xMax() - kMargin) delta = view.xMax() - kMargin - tabRight;
    // Never past the strip's ends.
    delta = std::min(delta, view.xMin() - contentLeft);
    delta = std::max(delta, view.xMax() - contentRight);
    if (delta == 0) return;
    scroll->StopMovement();
    content->anchoredPosition.x += delta;
}
