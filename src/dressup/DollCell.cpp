/*
 * Fills one cell of the doll list from a saved record and turns its taps into actions. SetData
 * stores the record, then LoadImage dresses the hidden doll view and ShowPicture asks
 * TabScrollDoll for the flat picture that the player sees. The buttons work on the same record:
 * they place the doll in the photo, open it for dressing, or show the rename and delete popups of
 * the list. Scene changes go through GameManagerData, and taps that need the list do nothing while
 * it is absent.
 */
#include "dressup/DollCell.h"

#include "core/DollConst.h"
#include "dressup/DollImage.h"
#include "dressup/DollNamePopup.h"
#include "dressup/TabScrollDoll.h"
#include "engine/Engine.h"
#include "flow/GameManagerData.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {

void Log(const char* event) {
    if (GameServiceController* hub = GameServiceController::instance.get())
        if (FirebaseEventController* events = hub->firebaseEvent()) events->LogEvent(event);
}

bool OnHomeScreen() { return SceneManager::GetActiveScene().buildIndex == ScreenType::home; }

}  // namespace

void DollCell::OnEnable() {
    // Evaluated on every enable, so the rename button follows the screen the cell is shown on.
    if (GameObject* rename = objButtonRename.get()) rename->SetActive(OnHomeScreen());
}

void DollCell::SetData(const DollDecoreDataPtr& character) {
    data = character;
    // Tests and scripts find a doll's cell by its id.
    if (data) gameObject()->name = "cell_" + std::to_string(data->characterId);
    if (Text* label = textName.get()) label->text = data ? data->characterName : std::string();
    LoadImage();
}

void DollCell::LoadImage() {
    if (!data) return;
    if (DollImage* view = characterImage.get()) {
        CategoryArray selection = data->listSelectedItemId;  // the view writes into what it is given
        // The order is copied for the same reason as the selection: the saved record must not
        // change just because it is displayed.
        CategoryArray order = data->listSortOrderIndex;
        view->UpdateSkinWithData(selection, Color(data->hairR, data->hairG, data->hairB, 1.0f), &order);
    }
    ShowPicture();
}

void DollCell::ShowPicture() {
    TabScrollDoll* list = TabScrollDoll::instance.get();
    Image* picture = characterPicture.get();
    if (!data || !picture) return;
    SpritePtr sprite = list ? list->PictureOf(*data) : nullptr;
    picture->sprite = sprite;
    // The image is switched off without a sprite, since an Image with no sprite draws as a plain
    // box. With a list present, the missing picture is remembered and LateUpdate asks again each
    // frame until it arrives; without a list there is nobody to ask, so no retry is set.
    picture->setEnabled(sprite != nullptr);
    // A list that is not on screen cannot draw; the picture comes when it is.
    pictureMissing_ = !sprite && list;
}

void DollCell::LateUpdate() {
    if (pictureMissing_) ShowPicture();
}

void DollCell::OnClick() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (isAddButton) {
        if (!manager) return;
        // A fresh default record becomes the selected character before the scene loads, so the
        // dress-up screen opens on a new doll and not on the one selected last.
        manager->SetSelectedCharacter(std::make_shared<DollDecoreData>());
        manager->LoadSceneCharacterDecore();
        Log("create_character");
        return;
    }
    if (!data || !OnHomeScreen()) return;
    TabScrollDoll* list = TabScrollDoll::instance.get();
    if (!list || !list->spawnCharacter) return;  // nothing to place it in
    // The photo item refers to the doll by id and carries its paint and icon names; the look
    // itself comes from the hidden doll view passed alongside.
    auto item = std::make_shared<ImageDecoreItemData>();
    item->characterId = data->characterId;
    item->paintImagePath = data->paintImagePath;
    item->iconImageName = data->iconImageName;
    list->spawnCharacter(item, characterImage.get());
    Log("character_spawned");
}

void DollCell::OnDelete() {
    if (!data) return;
    if (TabScrollDoll* list = TabScrollDoll::instance.get()) list->ShowPopupDeleteCharacter(data);
    Log("scrollcharacter_delete");
}

void DollCell::OnEditSkin() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!data || !manager) return;
    // The selection must be set before the scene change, as the dress-up screen works on the
    // selected character.
    manager->SetSelectedCharacter(data);
    manager->LoadSceneCharacterDecore();
}

void DollCell::OnEdit() {
    if (!data || !OnHomeScreen()) return;
    TabScrollDoll* list = TabScrollDoll::instance.get();
    CachePopup* holder = list ? list->popupName.get() : nullptr;
    if (!holder) return;
    const int id = data->characterId;
    // A popup built before takes the doll before it shows; one built by this showing takes it
    // right after and shows it again.
    if (auto* popup = holder->GetOriginComponent<DollNamePopup>()) popup->characterId = id;
    MainPopupBridge::Show(holder);
    // After the first showing the id differs, so it is set and OnShown runs again. A popup that
    // already had this id skips the block and is not shown twice.
    if (auto* popup = holder->GetOriginComponent<DollNamePopup>(); popup && popup->characterId != id) {
        popup->characterId = id;
        popup->OnShown();
    }
}
