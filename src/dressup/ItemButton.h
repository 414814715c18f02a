#pragma once
// One button of an item page: a catalogue item (or "nothing worn" in its category). It shows
// whether the item is worn, locked behind a rewarded video, or new, and on a tap changes the doll
// through the dress-up controller. Every time it becomes active it recomputes that from the store
// and the working selection.
#include <string>

#include "core/DollItemType.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class DollDecorePage;
class DollSkinController;

class ItemButton : public MonoBehaviour {
public:
    ItemConditionType unlockCondition = ItemConditionType::NONE;
    bool isNoneItem = false;
    int decoreId = 0;
    int decoreItemIndex = -1;  // itemId; -1 on the none button
    Ref<GameObject> objSelectedBG;
    Ref<GameObject> objSelectedChecked;
    Ref<GameObject> objAdIcon;   // may be absent
    Ref<GameObject> objNewTag;   // may be absent
    Ref<Image> image;            // what the cell shows (the item's cropped icon)
    // The catalogue picture name of the item, which reward and analytics names carry.
    std::string itemSpriteName;
    Ref<DollDecorePage> decorePage;
    bool isAvailable = true;

    void UpdateData();
    void UpdateView();
    void SetDecorePage(DollDecorePage* page);
    void OnClick();
    bool CheckDisableTap(DollSkinController* skinController);
    void OnAdTapped();
    void CheckQuest();
    void SetSelectedImage();
    void ResetImageColor();

    bool isSelected() const { return selected_; }

protected:
    void OnEnable() override { UpdateData(); }

private:
    bool selected_ = false;
};
