#pragma once
// Offered after the editor's save-picture: the picture just saved, to share, download again or
// keep in the photo slots. It shows the picture of the flash popup and holds it while it shows it.
#include "engine/Capture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class SharePopup : public MonoBehaviour {
public:
    Ref<Image> imgImagePhoto;

    void OnDoneTapped();
    void OnDownloadTapped();
    void OnShareTapped();
    void OnSaveToGallery();
    void SpawnPhoto(GameObject*) {}
    void SetBackground(Image*) {}

    const Texture2DPtr& picture() const { return picture_; }

protected:
    void OnEnable() override;

private:
    void Hide();
    Texture2DPtr picture_;
};
