#pragma once
// One entry of a decoration page: a background, sticker, bubble, piece of furniture, exterior or
// event piece. A tap hands it to the photo editor; an AD entry still locked plays a rewarded video
// first and, when the reward comes, unlocks it and adds it at once.
#include <string>

#include "core/DollItemType.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class DecoreItemButton : public MonoBehaviour {
public:
    ItemConditionType unlockCondition = ItemConditionType::NONE;
    int decoreId = 1;
    int decoreItemIndex = 0;
    Ref<GameObject> objAdIcon;  // may be absent
    Ref<GameObject> objNewTag;  // may be absent
    bool isAvailable = true;

    // "background", "sticker", "bubble_chat", "furniture", "decorate", "events"; "" outside 0..5.
    static std::string GetDecoreItemCategory(int index);

    void OnClick();
    void OnAdTapped();
    // The name of the picture on the first child (what rewards and analytics call the entry).
    std::string PictureName() const;
    // Recomputes the badges from the stored unlock state (AD entries only).
    void UpdateView();

protected:
    void OnEnable() override { UpdateView(); }
};
