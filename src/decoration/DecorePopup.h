#pragma once
// A slot list: the ten photo slots as thumbnail cells, then the photos made with the new-photo
// action, with a create button. It is the content of the home scene's gallery popup
// (MainPopupBridge::ShowGallery) and of the editor's tab 4; BackgroundDecorePopup is the same list
// over the ten background slots (tab 5).
//
// Each list remembers what it was built from (the records it shows, their contents and the dolls
// their thumbnails draw) and builds its cells again only when that changed, so a photo saved while
// one list is hidden is seen by every list, and none rebuilds for nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/SaveRecords.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"

class ButtonPhotoPreview;
class GameManagerData;
class PopupAdVideo;

class DecorePopup : public MonoBehaviour {
public:
    static constexpr int MAX_PHOTO_COUNT = 10;

    const Prefab* cellTemplate = nullptr;   // a ButtonPhotoPreview cell
    Ref<GameObject> listPhotoPreviewHolder;  // the cells' parent (a grid)
    Ref<GameManagerData> userDataManager;
    // The video question of the locked cells when no photo editor is loaded (the dress-up
    // screen's gallery); in the editor its own question is used.
    Ref<PopupAdVideo> popupAdVideo;
    float cellScale = 1;  // how much smaller than drawn the cells are shown (each cell's body)

    // The records shown; none (hasListData false) means the next load builds the cells.
    std::vector<ImageDecoreDataPtr> listData;
    bool hasListData() const { return hasListData_; }

    virtual bool HasNewImageData();
    virtual void SetNoNewImageData();
    virtual std::vector<ImageDecoreDataPtr> GetListData();
    virtual void ExecuteCreatePhoto();
    // Whether this list shows the photo slots (the background list does not).
    virtual bool ShowsPhotos() const { return true; }

    void ForceRefreshData();
    // Builds the cells when they are not built from what the records hold now; otherwise brings
    // their locks and selection marks up to date.
    void LoadPreviewPhotos();
    ButtonPhotoPreview* SpawnNewCell(int imageId, const ImageDecoreDataPtr& data);
    void OnCreateTapped();
    void LoadDecoreScene();

    // The cells in their order, and the one showing `imageId` (none when there is none).
    std::vector<ButtonPhotoPreview*> Cells() const;
    ButtonPhotoPreview* CellFor(int imageId) const;
    // Times the cells were built (tests and benchmarks watch the rebuilds).
    int buildCount() const { return buildCount_; }

    // The preview of an open photo cell: filled (photo, background, edit and remove) and shown.
    void ShowPreview(ButtonPhotoPreview* cell);
    // Removes a photo: its record emptied and stored; the editor, when that photo is open, starts
    // it blank; every photo list is built again.
    static void RemovePhoto(const ImageDecoreDataPtr& photo);
    // Every live photo list (the gallery's, tab 4's) brought up to date with the records.
    static void RefreshPhotoLists();

    // The video question a locked cell of this list asks with: the editor's, else this list's own
    // (made over the whole screen when none was given).
    PopupAdVideo* VideoQuestion();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // What the current records would build: compared with builtFrom_.
    std::string CurrentSource();

private:
    void Build();
    bool hasListData_ = false;
    std::string builtFrom_;
    int buildCount_ = 0;
};
