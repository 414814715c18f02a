#pragma once
// The home screen's photo until the photo editor comes: one saved doll in front of a background,
// saved to the gallery by its button. It shows the selected doll, or the doll last tapped in the
// doll list, and follows the list when that doll is renamed, dressed again or deleted. When the
// screen opens after a doll was saved, it says so.
#include "core/SaveRecords.h"
#include "dressup/TabScrollDoll.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class DollImage;

class HomePhotoCard : public MonoBehaviour {
public:
    Ref<GameObject> decoreView;  // what the picture is taken of
    Ref<GameObject> dollHolder;  // the doll's place in the photo
    // What the save button says afterwards: saved, or not saved and why (its label txtSaveNotice).
    Ref<GameObject> objSavedNotice;
    Ref<GameObject> objNotSavedNotice;

    // Shows doll `id` (a tap on its cell); an id not in the list is ignored.
    void ShowCharacter(int id);
    // After the list changed: the doll shown if it is still there, else the selected doll, else
    // the first one; drawn again only when it looks different.
    void Refresh();
    int shownCharacterId() const { return shownId_; }

    // The save button: asks for the gallery permission, then saves the photo and says how it went.
    void OnSaveScreenshotTapped();

protected:
    void Start() override;

private:
    void Show(const DollDecoreDataPtr& doll);
    void Notice(bool saved, const char* message);

    int shownId_ = -1;
    DollLook shownLook_;
    Ref<GameObject> dollObject_;
};
