/*
 * Handles taps on a catalogue entry and keeps its ad icon and new tag in step with the stored
 * unlock state. OnClick passes an available entry to the scene controller and sends a locked one
 * to OnAdTapped. The reward callback there stores the unlock, shows the popup, counts and logs it,
 * then calls OnClick again to place the item.
 */
#include "decoration/DecoreItemButton.h"

#include "core/DollConst.h"
#include "core/UserData.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Image.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

std::string DecoreItemButton::GetDecoreItemCategory(int index) {
    static const char* const kNames[] = {"background", "sticker", "bubble_chat", "furniture", "decorate", "events"};
    if (index < 0 || index >= 6) return {};
    return kNames[index];
}

void DecoreItemButton::UpdateView() {
    // Entries with another condition stop here, so their isAvailable and badge objects stay as
    // they were set.
    if (unlockCondition != ItemConditionType::AD) return;
    const int state = UserData::GetImageItemUnlockState(decoreId, decoreItemIndex);
    isAvailable = state > DollConst::ITEM_LOCKED_STATE_ID;
    if (GameObject* ad = objAdIcon.get()) ad->SetActive(!isAvailable);
    if (GameObject* tag = objNewTag.get()) tag->SetActive(state == DollConst::ITEM_NEW_STATE_ID);
}

std::string DecoreItemButton::PictureName() const {
    if (gameObject()->childCount() == 0) return {};
    const Image* image = gameObject()->GetChild(0)->GetComponent<Image>();
    return image && image->sprite ? image->sprite->name() : std::string();
}

void DecoreItemButton::OnClick() {
    if (!isAvailable) {
        OnAdTapped();
        return;
    }
    // The first tap on a new entry also stores it as unlocked; hiding the tag alone would let the
    // next UpdateView show it again.
    if (GameObject* tag = objNewTag.get(); tag && tag->activeSelf()) {
        UserData::SetImageItemUnlockState(decoreId, decoreItemIndex, DollConst::ITEM_UNLOCKED_STATE_ID);
        tag->SetActive(false);
    }
    if (DecoreSceneController* scene = DecoreSceneController::instance.get())
        scene->OnImageItemTapped(decoreId, decoreItemIndex);
}

void DecoreItemButton::OnAdTapped() {
    AdControllerBase* ads = GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
    if (!ads) return;
    const std::string name = PictureName();
    // The callback can outlive this button, so it works on copies of the ids and name and reaches
    // the button only through a Ref checked for null.
    Ref<DecoreItemButton> self(this);
    const int category = decoreId, item = decoreItemIndex;
    ads->ShowVideo("decore_item_unlock", "item_" + name, nullptr, nullptr, [self, category, item, name] {
        UserData::SetImageItemUnlock(category, item, true, false);
        if (GameManagerData* manager = GameManagerData::instance.get()) manager->ShowPopupReceiveItem(name, std::nullopt);
        UserData::questCountAds += 1;
        if (GameServiceController::instance)
            if (FirebaseEventController* events = GameServiceController::instance->firebaseEvent())
                events->LogEvent("unlock_item", "item_category", GetDecoreItemCategory(category), "item_name", name,
                                 "unlock_type", "video_rewarded");
        // Everything above runs without the button, so the reward is kept even if the page has
        // gone; only placing the item is skipped.
        DecoreItemButton* button = self.get();
        if (!button) return;
        // Must be set before OnClick, which would otherwise go back to OnAdTapped and ask for
        // another video.
        button->isAvailable = true;
        if (GameObject* ad = button->objAdIcon.get()) ad->SetActive(false);
        button->OnClick();
    });
}
