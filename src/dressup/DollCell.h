#pragma once
// One cell of the doll list: the add cell, which starts a new doll, or a saved doll with its
// picture, its name and the buttons to rename, dress and delete it. A tap on a doll cell puts the
// doll into the photo.
#include "core/SaveRecords.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Text.h"

class DollImage;

class DollCell : public MonoBehaviour {
public:
    bool isAddButton = false;
    DollDecoreDataPtr data;
    // The doll view of this doll, kept hidden (it is what a placed doll copies); the cell shows
    // `characterPicture`, drawn from the doll once per change of its look.
    Ref<DollImage> characterImage;
    Ref<Image> characterPicture;
    Ref<Text> textName;
    Ref<GameObject> objButtonRename;

    void SetData(const DollDecoreDataPtr& character);
    // Dresses the doll view and shows the doll's picture (kept while the doll looks the same).
    void LoadImage();

    void OnClick();
    void OnDelete();
    void OnEditSkin();
    // The rename button (home screen only).
    void OnEdit();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowPicture();
    bool pictureMissing_ = false;  // drawn as soon as the cell is on screen
};
