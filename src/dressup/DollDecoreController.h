#pragma once
// The dress-up screen's category bar: registers itself with the game manager, opens the dress tab
// (or the tab a reward's try asked for), zooms the doll in for the face categories, and keeps the
// tabs' new-item dots (told through the user-data listener while it lives).
#include <vector>

#include "core/UserDataListener.h"
#include "dressup/ScrollListItemBase.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

class DollDecoreController : public ScrollListItemBase, public IUserDataListener {
public:
    static constexpr float zoomAnimationDuration = 0.3f;

    Ref<ScrollRect> tabBarScrollRect;
    Ref<RectTransform> tabBarContentPanel;
    Ref<RectTransform> dressTarget;
    Ref<RectTransform> characterTransform;
    float zoomScale = 1.6f;
    float normalScale = 1.0f;
    float zoomPositionY = -300;
    float normalPositionY = 0;
    std::vector<int> listZoomIndex;  // categories shown zoomed in (the face)

    void Refresh();
    void TabToSelected();
    void ZoomCharacter(bool isZoom);
    void SnapToDressTarget();
    // Scrolls the tab strip just enough that tab `index` is whole in view.
    void ScrollTabIntoView(int index);

    void OnDecoreTabClicked(int index) override;
    int GetDefaultIndex() const override { return 11; }  // dress
    void RefreshNotices() override;
    void RefreshCategoryNewItemDots() override { RefreshNotices(); }

    bool isZoomed() const { return zoomed_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool zoomed_ = false;
    bool registered_ = false;
};
