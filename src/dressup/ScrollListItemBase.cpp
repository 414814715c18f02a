/*
 * Switches between category pages: a tab tap moves the highlight, shows the matching page and then
 * asks for a popup check or an interstitial. ShowDecorePage gets pages from
 * GetScrollItemWithDecoreId, which builds them on demand. lastDecoreIndex links these steps,
 * naming the tab and page to switch off next, so it may change only after the old tab has been
 * unselected.
 */
#include "dressup/ScrollListItemBase.h"

#include "engine/Resources.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/GameServiceController.h"
#include "ui/MainPopupBridge.h"

std::string ScrollListItemBase::GetScrollPageName(int decoreId) const {
    // Category 3 loads "DecoreScrolls/Decore_3_scrollview".
    return "DecoreScrolls/Decore_" + std::to_string(decoreId) + "_scrollview";
}

GameObject* ScrollListItemBase::GetScrollItemWithDecoreId(int decoreId) {
    if (decoreId < 0 || decoreId >= categoryCount()) return nullptr;
    Ref<GameObject>& cached = listScrollCache[static_cast<size_t>(decoreId)];
    if (!cached) {
        const Prefab* prefab = Resources::Load(GetScrollPageName(decoreId));
        GameObject* parent = decoreScrollHolder ? decoreScrollHolder.get() : gameObject();
        GameObject* page = prefab ? Instantiate(prefab, parent) : nullptr;
        // A failed load is not cached, so the next request for this category tries again.
        if (!page) return nullptr;
        cached = page;
    }
    return cached.get();
}

void ScrollListItemBase::ShowDecorePage(int decoreId) {
    GameObject* page = GetScrollItemWithDecoreId(decoreId);
    if (lastDecoreIndex >= 0 && lastDecoreIndex != decoreId && lastDecoreIndex < categoryCount())
        if (GameObject* old = listScrollCache[static_cast<size_t>(lastDecoreIndex)].get()) old->SetActive(false);
    if (page) page->SetActive(true);
    // Stored even when no page could be shown, so other methods check the range and the cache
    // entry before using it.
    lastDecoreIndex = decoreId;
}

void ScrollListItemBase::SetSelected(Image* target, bool isSelected) {
    if (!target) return;
    GameObject* tab = target->gameObject();
    target->color = isSelected ? selectedColor : defaultColor;
    if (tab->childCount() > 0) tab->GetChild(0)->SetActive(isSelected);
    if (showIconOnTapped && tab->childCount() > 2) tab->GetChild(2)->SetActive(isSelected);
}

void ScrollListItemBase::OnDecoreTabClicked(int index) {
    if (index < 0 || index >= static_cast<int>(decoreBarButtons.size())) return;
    // Done before ShowDecorePage, which overwrites lastDecoreIndex. Tapping the open tab unselects
    // and reselects it.
    if (lastDecoreIndex >= 0 && lastDecoreIndex < static_cast<int>(decoreBarButtons.size()))
        SetSelected(decoreBarButtons[static_cast<size_t>(lastDecoreIndex)].get(), false);
    SetSelected(decoreBarButtons[static_cast<size_t>(index)].get(), true);
    ShowDecorePage(index);
    GameManagerData* manager = GameManagerData::instance.get();
    // forceShowInter skips the popup check for one tap and goes directly to the interstitial; it
    // is cleared below.
    if (manager && manager->enablePopupTipInter && !forceShowInter) {
        if (MainPopupBridge* bridge = manager->mainPopupController.get()) bridge->CheckPopupTabInter();
        return;
    }
    if (GameServiceController::instance)
        if (AdControllerBase* ads = GameServiceController::instance->adsController()) ads->ShowInter("tab_item");
    forceShowInter = false;
}

void ScrollListItemBase::RefreshCurrentPage() {
    if (lastDecoreIndex < 0 || lastDecoreIndex >= categoryCount()) return;
    GameObject* page = listScrollCache[static_cast<size_t>(lastDecoreIndex)].get();
    if (!page) return;
    page->SetActive(false);
    page->SetActive(true);
}

void ScrollListItemBase::OnClear() {
    if (lastDecoreIndex >= 0 && lastDecoreIndex < categoryCount())
        if (GameObject* page = listScrollCache[static_cast<size_t>(lastDecoreIndex)].get()) page->SetActive(false);
    // lastDecoreIndex still names the old tab here, so the tap can unselect it. If the default
    // page was the open one, it is hidden and shown again.
    OnDecoreTabClicked(GetDefaultIndex());
}
