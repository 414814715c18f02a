#pragma once
// One cell of a slot list: the slot's photo as a thumbnail (its objects placed as the editor places
// them, lifeless), its name, a lock while the slot is closed and a mark on the photo being edited.
// A tap opens the photo in the editor, or for a locked slot asks for a video that opens it. An open
// photo cell also offers the preview (objButtonView). ButtonBackgroundPreview is the background
// slots' cell.
#include <string>

#include "core/SaveRecords.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Text.h"

class DecorePopup;
struct DecoreItemConfigScriptable;

class ButtonPhotoPreview : public MonoBehaviour {
public:
    static constexpr float BG_SCALE = 3.0f;
    static constexpr const char* keynameDataLockedPhoto = "keynameDataLockedPhoto";

    Ref<Text> txtName;      // shown while locked
    Ref<Text> txtmName;     // shown while open
    Ref<GameObject> objLockIcon;
    Ref<GameObject> objSelectedIcon;
    Ref<GameObject> objButtonView;  // the preview button of an open photo
    Ref<GameObject> objEmptyIcon;   // a faint mark on an open slot with nothing in it yet
    Ref<Image> backgroundImage;
    const DecoreItemConfigScriptable* imageDecoreConfig = nullptr;
    const Prefab* decoreObjectTemplate = nullptr;  // the placed-object template
    Ref<GameObject> decoreView;                   // the thumbnail's objects, at the photo's own size
    int imageId = 0;
    ImageDecoreDataPtr data;
    bool isLocked = true;
    Ref<DecorePopup> list;  // the list the cell belongs to
    Ref<RectTransform> body;  // the cell's drawing, at its own size; the list scales it to its cells

    virtual std::string GetKeynameDataLocked() const { return keynameDataLockedPhoto; }
    virtual bool IsSelected() const;
    virtual void OnSelectedDecore();
    virtual std::string GetVideoEventName() const { return "photo_gallery"; }
    virtual std::string GetVideoRewardName() const { return "unlock_new_photo"; }
    virtual void UpdateView();
    virtual void UpdateTextName();
    virtual void UpdateSelectedState();
    virtual void OnApply() { OnSelectedDecore(); }

    void OnClick();
    void LoadDecoreFromData(const ImageDecoreDataPtr& record);
    bool IsPhotoLocked() const;
    void UnlockPhoto();
    // The view button: the preview of this photo.
    void OnViewTapped();

    // How many placed objects the thumbnail shows (a deleted doll is not among them).
    int shownObjects() const;

protected:
    // The thumbnail's background as the editor draws it, tiled BG_SCALE times finer.
    void ShowBackground(const ImageDecoreData& record);
};

class ButtonBackgroundPreview : public ButtonPhotoPreview {
public:
    static constexpr const char* keynameDataLockedBackground = "keynameDataLockedBackground";
    Ref<GameObject> objButtonEdit;

    std::string GetKeynameDataLocked() const override { return keynameDataLockedBackground; }
    bool IsSelected() const override { return false; }
    void OnSelectedDecore() override;
    std::string GetVideoEventName() const override { return "background_slot"; }
    std::string GetVideoRewardName() const override { return "unlock_background_slot"; }
    void UpdateView() override;
    void UpdateTextName() override;
    void UpdateSelectedState() override {}
    void OnApply() override { OnEditTapped(); }
    void OnEditTapped();
};
