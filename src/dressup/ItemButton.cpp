/*
 * Turns the stored unlock state and the controller's working selection into what an item button
 * shows, and turns taps into changes of that selection. UpdateData reads the store and then calls
 * UpdateView, which compares the button with the selection. A tap on an available item goes
 * through OnClick, which records history, lets CheckDisableTap handle taking the item off, and
 * otherwise puts it on. A tap on a locked item goes to OnAdTapped, whose callback stores the
 * unlock and then comes back through UpdateData and OnClick. The selection array is shared by all
 * buttons, so it has to be written before any button is refreshed.
 */
#include "dressup/ItemButton.h"

#include "core/DollConst.h"
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "dressup/DollDecorePage.h"
#include "dressup/DollSkinController.h"
#include "dressup/DressUpRules.h"
#include "engine/Sprite.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

namespace {
constexpr int kOutcoat = static_cast<int>(DollItemType::outcoat);
constexpr int kDress = static_cast<int>(DollItemType::dress);

// Guards each use of decoreId as an index into the selection array.
bool InCategories(int decoreId) { return decoreId >= 0 && decoreId < DollConst::CATEGORY_COUNT; }

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
}  // namespace

void ItemButton::SetDecorePage(DollDecorePage* page) { decorePage = page; }

void ItemButton::UpdateData() {
    // The none button and unconditional items skip the store and keep isAvailable as it was set,
    // true by default.
    if (!isNoneItem && unlockCondition != ItemConditionType::NONE) {
        const int state = UserData::GetCharacterItemUnlockState(decoreId, decoreItemIndex);
        const bool unlocked = state > DollConst::ITEM_LOCKED_STATE_ID;
        // A locked BUY item is hidden rather than offered for a video. The early return leaves its
        // other marks untouched; they are computed when the button is next enabled and the item is
        // unlocked.
        if (unlockCondition == ItemConditionType::BUY && !unlocked) {
            gameObject()->SetActive(false);
            return;
        }
        SetShown(objAdIcon, !unlocked);
        isAvailable = unlocked;
        SetShown(objNewTag, state == DollConst::ITEM_NEW_STATE_ID);
    }
    UpdateView();
}

void ItemButton::UpdateView() {
    DollSkinController* controller = DollSkinController::instance.get();
    // The none button carries -1, the same value an empty category holds, so this one comparison
    // also marks it as selected when nothing is worn.
    const bool worn = controller && InCategories(decoreId) &&
                      controller->listItemIdSelected[static_cast<size_t>(decoreId)] == decoreItemIndex;
    if (worn) {
        SetSelectedImage();
        if (DollDecorePage* page = decorePage.get()) page->lastButton = this;
    } else {
        ResetImageColor();
    }
}

void ItemButton::SetSelectedImage() {
    selected_ = true;
    SetShown(objSelectedBG, true);
    SetShown(objSelectedChecked, true);
}

void ItemButton::ResetImageColor() {
    selected_ = false;
    SetShown(objSelectedBG, false);
    SetShown(objSelectedChecked, false);
}

void ItemButton::OnClick() {
    DollSkinController* controller = DollSkinController::instance.get();
    if (!controller || !InCategories(decoreId)) return;
    if (!isAvailable) {
        OnAdTapped();
        return;
    }
    // The new mark is cleared in the store on the first tap, even if the tap then turns out to
    // change nothing on the doll.
    if (GameObject* tag = objNewTag.get(); tag && tag->activeSelf()) {
        UserData::SetCharacterItemUnlockState(decoreId, decoreItemIndex, DollConst::ITEM_UNLOCKED_STATE_ID);
        tag->SetActive(false);
    }
    const size_t at = static_cast<size_t>(decoreId);
    const int worn = controller->listItemIdSelected[at];
    if (isNoneItem && worn == -1) return;
    // The worn item of a category that cannot be empty: the tap changes nothing, so it is not
    // recorded and does not mark the doll changed.
    if (!isNoneItem && worn == decoreItemIndex && DollUtilities::isNotAllowNone(decoreId)) return;
    // Has to precede CheckDisableTap, which already overwrites the selection when it takes an item
    // off; recorded later, the history would miss what was worn before the tap.
    controller->PushHistory();
    if (CheckDisableTap(controller)) return;
    controller->listItemIdSelected[at] = decoreItemIndex;
    DollDecorePage* page = decorePage.get();
    if (page) page->ResetLastButton();
    if ((decoreId == kDress || decoreId == kOutcoat) && controller->data) {
        controller->data->paintImagePath.clear();
        controller->data->iconImageName.clear();
    }
    int index;
    if (isNoneItem) {
        controller->ChangeDecoreItem(decoreId, -1);
        // The selection was written above, so this sees the state after the tap. Removing a dress
        // while an outcoat is still worn therefore does not hide the arm.
        if (controller->listItemIdSelected[static_cast<size_t>(kOutcoat)] == -1 &&
            controller->listItemIdSelected[static_cast<size_t>(kDress)] == -1)
            controller->HideArm();
        index = -1;
    } else {
        controller->ChangeDecoreItem(decoreId, decoreItemIndex);
        // The page wants a position, not an item id. Item 3 is position 3 when a none button takes
        // position 0, and position 2 on a page without one.
        index = page && !page->hasNoneButton() ? decoreItemIndex - 1 : decoreItemIndex;
    }
    if (page) page->SetSelectedItem(index);
}

// Returns true when it has dealt with the tap by taking the item off, which tells OnClick to stop;
// otherwise the item would be put straight back on.
bool ItemButton::CheckDisableTap(DollSkinController* skinController) {
    if (!skinController || isNoneItem || !InCategories(decoreId)) return false;
    if (DollUtilities::isNotAllowNone(decoreId)) return false;
    const size_t at = static_cast<size_t>(decoreId);
    if (skinController->listItemIdSelected[at] != decoreItemIndex) return false;
    // A second tap on a worn garment takes it off.
    skinController->listItemIdSelected[at] = -1;
    DollDecorePage* page = decorePage.get();
    // The first button is refreshed because, when it is the none button, it now has to show as
    // selected. Both refreshes rely on the -1 written above.
    if (page && !page->itemButtons.empty())
        if (ItemButton* first = page->itemButtons.front().get()) first->UpdateData();
    UpdateData();
    skinController->ChangeDecoreItem(decoreId, -1);
    if (page) page->SetSelectedItem(-1);
    return true;
}

void ItemButton::OnAdTapped() {
    AdControllerBase* ads = GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
    if (!ads) return;
    Ref<ItemButton> self(this);
    // The callback runs after the video, when the button may be gone, so it works from copies and
    // reaches the button only through a checked Ref.
    const int category = decoreId, item = decoreItemIndex;
    const std::string sprite = itemSpriteName;
    const std::string shown = image && image->sprite ? image->sprite->name() : sprite;
    ads->ShowVideo("character_item_unlock", "item_" + sprite, nullptr, nullptr, [self, category, item, sprite, shown] {
        UserData::SetCharacterItemUnlock(category, item, true, false);
        GameManagerData* manager = GameManagerData::instance.get();
        if (manager) {
            manager->SaveItemsData();
            manager->ShowPopupReceiveItem(shown, std::nullopt);
        }
        if (ItemButton* button = self.get()) {
            // Must come before OnClick: it sets isAvailable from the new store state, without
            // which OnClick would start another video. Clicking an item already worn could take it
            // off, hence the test below.
            button->UpdateData();
            // A tried premium doll may wear the item already: it stays worn.
            DollSkinController* controller = DollSkinController::instance.get();
            const bool worn = controller && InCategories(category) &&
                              controller->listItemIdSelected[static_cast<size_t>(category)] == item;
            if (!worn) button->OnClick();
        }
        // Counted and logged whether or not the button still exists, since the unlock has been
        // stored either way.
        UserData::questCountAds += 1;
        if (const QuestCountPref* quest = DressUpRules::QuestForCategory(category)) *quest += 1;
        if (GameServiceController::instance)
            if (FirebaseEventController* events = GameServiceController::instance->firebaseEvent())
                events->LogEvent("unlock_item", "item_category", DollItemTypeName(category), "item_name", sprite,
                                 "unlock_type", "video_rewarded");
    });
}

void ItemButton::CheckQuest() {
    // Adds to the same counter as a video unlock; categories without a quest add nothing.
    if (const QuestCountPref* quest = DressUpRules::QuestForCategory(decoreId)) *quest += 1;
}
