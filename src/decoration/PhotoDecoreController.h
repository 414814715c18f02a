#pragma once
// The photo editor's bottom tab bar: tab 0 the saved dolls, 1 backgrounds, 2 stickers, 3 bubbles,
// 4 the saved photos, 5 the saved backgrounds, 6 furniture, 7 exterior pieces, 8 event pieces. Pages
// come from "ImageDecoreScrolls/ImageDecore_{tab}_scrollview" on first use. A category's new-item
// badge sits on the tab that shows that category; only stickers and bubbles carry one.
#include <string>

#include "core/UserDataListener.h"
#include "dressup/ScrollListItemBase.h"

class PhotoDecoreController : public ScrollListItemBase, public IUserDataListener {
public:
    static constexpr int TAB_DOLLS = 0;
    static constexpr int TAB_PHOTOS = 4;
    static constexpr int TAB_BACKGROUNDS = 5;
    static constexpr int TAB_COUNT = 9;

    // The catalogue category a tab shows (-1 for the dolls and the two slot lists).
    static int CategoryOfTab(int tab);
    // The tab that shows catalogue category `decoreId` (-1 for none).
    static int TabOfCategory(int decoreId);

    std::string GetScrollPageName(int decoreId) const override;
    int GetDefaultIndex() const override;
    void OnDecoreTabClicked(int index) override;
    void RefreshNotices() override;
    void RefreshCategoryNewItemDots() override { RefreshNotices(); }

    // Opens the tab the manager keeps for the next opening (then back to the default, 0).
    void ShowSelectedTab();
    void ShowTabGalleryFirst();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};
