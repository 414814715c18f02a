/*
 * Maps the photo editor's tabs to catalogue categories, and decides which tab opens and which
 * badges show. Start opens the default tab, hands this bar to the game manager and, when the
 * default is the dolls, schedules a short second step that moves on to the tab the manager kept.
 * Tab changes made here go through OnDecoreTabClicked, which also clears the badge of the tab it
 * opens, while RefreshNotices works the badges out again from the stored new-item flags.
 */
#include "decoration/PhotoDecoreController.h"

#include "core/UserData.h"
#include "decoration/DecoreCatalogAssets.h"
#include "decoration/DecoreSceneController.h"
#include "flow/GameManagerData.h"

namespace {
// The categories of tabs 0..8, in the bar's order.
constexpr int kCategoryOfTab[PhotoDecoreController::TAB_COUNT] = {-1, 0, 1, 2, -1, -1, 3, 4, 5};
}  // namespace

int PhotoDecoreController::CategoryOfTab(int tab) {
    if (tab < 0 || tab >= TAB_COUNT) return -1;
    return kCategoryOfTab[tab];
}

int PhotoDecoreController::TabOfCategory(int decoreId) {
    // The decoreId >= 0 test keeps -1 from matching tab 0, whose entry is also -1. Category 3
    // gives tab 6.
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        if (kCategoryOfTab[tab] == decoreId && decoreId >= 0) return tab;
    return -1;
}

void PhotoDecoreController::Awake() {
    UserDataListeners::Add(this);
    registered_ = true;
}

void PhotoDecoreController::OnDestroy() {
    if (registered_) UserDataListeners::Remove(this);
    registered_ = false;
    // The manager's reference is dropped only while it still points here, so another bar that has
    // taken the place keeps it.
    if (GameManagerData* manager = GameManagerData::instance.get())
        if (manager->decoreController.get() == this) manager->decoreController.reset();
}

std::string PhotoDecoreController::GetScrollPageName(int decoreId) const {
    return "ImageDecoreScrolls/ImageDecore_" + std::to_string(decoreId) + "_scrollview";
}

int PhotoDecoreController::GetDefaultIndex() const {
    // The scene's own mode: a background is edited from the backgrounds tab.
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    const bool background = scene ? scene->isBackgroundMode()
                                  : DecoreSceneController::ModeOnStart() == DecoreSceneController::Mode::background;
    return background ? 1 : TAB_DOLLS;
}

void PhotoDecoreController::Start() {
    forceShowInter = true;
    OnDecoreTabClicked(GetDefaultIndex());
    GameManagerData* manager = GameManagerData::instance.get();
    if (manager) manager->decoreController = Ref<ScrollListItemBase>(this);
    RefreshNotices();
    // The kept tab is read only when the dolls are the default. In background mode it stays with
    // the manager, unread.
    if (GetDefaultIndex() == TAB_DOLLS) Invoke("ShowSelectedTab", 0.03f, [this] { ShowSelectedTab(); });
}

void PhotoDecoreController::ShowSelectedTab() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    const int tab = manager->selectedDecoreTab;
    // Kept for one opening only: after background editing the next reload opens the dolls again.
    manager->selectedDecoreTab = TAB_DOLLS;
    if (tab != lastDecoreIndex) OnDecoreTabClicked(tab);
}

void PhotoDecoreController::ShowTabGalleryFirst() { OnDecoreTabClicked(TAB_PHOTOS); }

void PhotoDecoreController::OnDecoreTabClicked(int index) {
    if (index < 0 || index >= static_cast<int>(decoreBarButtons.size())) return;
    ScrollListItemBase::OnDecoreTabClicked(index);
    if (index < static_cast<int>(listDecoreNotices.size()))
        if (GameObject* badge = listDecoreNotices[static_cast<size_t>(index)].get(); badge && badge->activeSelf()) {
            // Hiding the badge alone would not last: the next RefreshNotices would show it again
            // from the stored flag, so the flag is cleared too.
            const int category = CategoryOfTab(index);
            if (category >= 0) UserData::SetImageDecoreHasNewItem(category, false);
            badge->SetActive(false);
        }
}

void PhotoDecoreController::RefreshNotices() {
    for (size_t tab = 0; tab < listDecoreNotices.size(); ++tab) {
        GameObject* badge = listDecoreNotices[tab].get();
        if (!badge) continue;
        const int category = CategoryOfTab(static_cast<int>(tab));
        // A tab without a category stops at the first test, so -1 never reaches the two lookups
        // and its badge is hidden.
        badge->SetActive(category >= 0 && DecoreCategoryHasBadge(category) && UserData::IsImageDecoreHasNewItem(category));
    }
}
