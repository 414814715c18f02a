#pragma once
// The list of saved dolls on the home screen: the add cell first, then one cell per saved doll,
// newest first. The cells show a picture of their doll, drawn once from a doll view and kept until
// that doll's look changes, so a long list costs one picture a cell per frame, not a whole doll.
// The list also holds the home screen's confirmation for deleting a doll.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SaveRecords.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

class CachePopup;
class DollCell;
class DollImage;

// What a doll's picture depends on: two records that look alike share one picture.
struct DollLook {
    CategoryArray selection{};
    CategoryArray order{};
    float hairR = 1, hairG = 1, hairB = 1;
    std::string paintImagePath, iconImageName;

    static DollLook Of(const DollDecoreData& doll);
    bool operator==(const DollLook&) const = default;
};

class TabScrollDoll : public MonoBehaviour {
public:
    static inline Ref<TabScrollDoll> instance;

    // Size of a doll's picture in pixels (the doll canvas's proportions).
    static constexpr int kPictureWidth = 300;
    static constexpr int kPictureHeight = 550;

    const Prefab* cellTemplate = nullptr;  // builds one doll cell
    Ref<GameObject> cellHolder;            // the add cell is its first child
    std::vector<Ref<DollCell>> listCharacters;

    // The home screen's own popups: the name popup's holder (renaming) and the delete
    // confirmation with its yes button.
    Ref<CachePopup> popupName;
    Ref<GameObject> objPopupDeleteDoll;
    Ref<Button> buttonYesDeletePopup;
    Ref<Image> imgDeleteDoll;  // the confirmation shows which doll it asks about
    Ref<Text> txtDeleteDoll;

    // Where a tapped doll goes: the photo being composed (none: the tap places nothing).
    std::function<void(const ImageDecoreItemDataPtr& itemData, DollImage* characterImage)> spawnCharacter;
    // Heard after every rebuild of the cells (the photo follows a renamed or deleted doll).
    std::function<void()> onListLoaded;

    // Rebuilds the cells: every cell but the add cell goes, then one per saved doll, newest first.
    void LoadListCharacters();
    // The doll view of the cell showing doll `id`, or none.
    DollImage* GetSpriteCharacterWithId(int id) const;
    // The doll view of the first doll cell (the tutorial points at it), or none.
    DollImage* GetFirstCharacterImage() const;
    DollCell* GetCellWithId(int id) const;

    // Asks whether to delete `data`; yes removes it, rebuilds the list, closes and saves.
    void ShowPopupDeleteCharacter(const DollDecoreDataPtr& data);
    void OnDeleteConfirmed();
    void HidePopupDeleteCharacter();
    const DollDecoreDataPtr& pendingDelete() const { return pendingDelete_; }

    // The picture of `doll`: the one kept for its id while its look is unchanged, else a new one
    // drawn now. None when nothing can be drawn (no renderer).
    SpritePtr PictureOf(const DollDecoreData& doll);
    // Pictures drawn so far (each change of a doll's look draws one).
    int picturesRendered() const { return picturesRendered_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct CachedPicture {
        DollLook look;
        SpritePtr picture;
    };
    DollImage* Stage();
    void ForgetPicturesOfDeletedDolls();

    std::map<int, CachedPicture> pictures_;
    Ref<GameObject> stage_;  // a hidden doll view that pictures are drawn from
    Ref<DollImage> stageView_;
    DollDecoreDataPtr pendingDelete_;
    int picturesRendered_ = 0;
};
