#pragma once
// The category bar: one tab per category, and the item page of the open category below it. Pages
// are built on first use from the resource GetScrollPageName(decoreId) and kept while the bar
// lives; a page that cannot be loaded leaves its tab without a page. The dress-up screen's bar
// (DollDecoreController) and the photo editor's derive from it.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class ScrollListItemBase : public MonoBehaviour {
public:
    std::vector<Ref<Image>> decoreBarButtons;    // one tab per category
    std::vector<Ref<GameObject>> listScrollCache;  // one page per category, built on first use
    Ref<GameObject> decoreScrollHolder;           // parent of the pages
    bool showIconOnTapped = false;
    int lastDecoreIndex = -1;                     // category whose page is showing
    Color selectedColor = Color::white();
    Color defaultColor = Color::white();
    std::vector<Ref<GameObject>> listDecoreNotices;  // new-item dot per tab
    bool forceShowInter = false;

    virtual void ShowDecorePage(int decoreId);
    virtual std::string GetScrollPageName(int decoreId) const;
    virtual void OnDecoreTabClicked(int index);
    virtual int GetDefaultIndex() const { return 0; }
    virtual void RefreshNotices() {}

    // The page of a category, built when first asked for; none beyond the cache or when missing.
    GameObject* GetScrollItemWithDecoreId(int decoreId);
    // Hides and shows the open page again, so its buttons recompute their state.
    void RefreshCurrentPage();
    void OnClear();
    // A tab's first child shows when selected (its third too with showIconOnTapped).
    void SetSelected(Image* target, bool isSelected);

    int categoryCount() const { return static_cast<int>(listScrollCache.size()); }
};
