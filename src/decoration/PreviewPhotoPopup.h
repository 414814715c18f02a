#pragma once
// One photo large, with edit, remove, download and share. The gallery fills it before it shows:
// the photo (a copy of the cell's thumbnail at full size), its background and the two actions.
// Download and share run the editor's picture flows on the preview's own view; the buttons are
// hidden while the picture is taken.
#include <functional>

#include "core/SaveRecords.h"
#include "engine/Capture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class GameManagerData;

class PreviewPhotoPopup : public MonoBehaviour {
public:
    Ref<Image> imgBackground;
    Ref<GameObject> previewImage;  // holds the copy of the photo's view
    Ref<GameObject> decoreView;    // what the capture renders: the background and the photo
    Ref<GameObject> objUI;         // the buttons; hidden during captures
    std::function<void()> actionEdit, actionRemove;
    Ref<GameManagerData> userDataManager;
    ImageDecoreDataPtr data;

    void SpawnPhoto(GameObject* view, const ImageDecoreDataPtr& record);
    void SetBackground(Image* image);
    void SetEditAction(std::function<void()> edit, std::function<void()> remove);

    void OnEditTapped();
    void OnRemoveTapped();
    void OnDownloadTapped();
    void OnShareTapped();
    void StartScreenshot();

    // How long after the answer the picture is taken: the first grant leaves the question time to go.
    static float ScreenshotDelay(bool acceptedBefore) { return acceptedBefore ? 0.05f : 1.0f; }
    // The last picture taken here (the flash shows it too).
    const Texture2DPtr& lastPicture() const { return lastPicture_; }

protected:
    void Awake() override;

private:
    void HideForCapture();
    void ShowAfterCapture();
    void Hide();
    bool bannerWasShown_ = false;
    Texture2DPtr lastPicture_;
};
