/*
 * Builds one cell per saved doll and supplies the pictures of those dolls. LoadListCharacters
 * reads the dolls from GameManagerData, refills listCharacters, drops cached pictures that no cell
 * needs and then tells its listener. PictureOf answers from a cache keyed by doll id, and redraws
 * on a single shared stage when the doll's look differs from the cached one. Deletion runs from
 * the confirmation popup through pendingDelete_ to the manager, after which the list is rebuilt
 * from the changed data.
 */
#include "dressup/TabScrollDoll.h"

#include <algorithm>
#include <set>

#include "dressup/DollCell.h"
#include "dressup/DollImage.h"
#include "engine/Capture.h"
#include "engine/RectTransform.h"
#include "flow/GameManagerData.h"
#include "ui/AnimationPopup.h"
#include "ui/SoundController.h"

namespace {
// Where the doll view layout is registered.
constexpr const char* kDollViewPath = "Doll/DollImage";
}  // namespace

// Copies the fields that affect the drawing, so later edits to the doll cannot alter a cached
// look. The name is not among them, so renaming a doll does not redraw it. A new field that
// changes the picture has to be added here as well as to the struct, or stale pictures would be
// returned.
DollLook DollLook::Of(const DollDecoreData& doll) {
    DollLook look;
    look.selection = doll.listSelectedItemId;
    look.order = doll.listSortOrderIndex;
    look.hairR = doll.hairR;
    look.hairG = doll.hairG;
    look.hairB = doll.hairB;
    look.paintImagePath = doll.paintImagePath;
    look.iconImageName = doll.iconImageName;
    return look;
}

void TabScrollDoll::Awake() {
    instance = Ref<TabScrollDoll>(this);
    LoadListCharacters();
}

void TabScrollDoll::OnDestroy() {
    // Clears the shared reference only if it still points here, so a list that has since
    // registered itself is kept.
    if (instance.get() == this) instance.reset();
}

void TabScrollDoll::LoadListCharacters() {
    GameObject* holder = cellHolder.get();
    if (holder) {
        // Walks backwards so that a child leaving the holder cannot shift the ones still to be
        // visited.
        for (int i = holder->childCount() - 1; i >= 0; --i) {
            GameObject* child = holder->GetChild(i);
            DollCell* cell = child->GetComponent<DollCell>();
            if (cell && cell->isAddButton) continue;
            // Hidden at once, so the new cells alone are laid out and found by name this frame.
            child->SetActive(false);
            Destroy(child);
        }
    }
    listCharacters.clear();
    GameManagerData* manager = GameManagerData::instance.get();
    if (holder && manager && cellTemplate) {
        const auto& dolls = manager->userData().listCharacters;
        // Reverse order puts the last record of the saved list first.
        for (auto it = dolls.rbegin(); it != dolls.rend(); ++it) {
            if (!*it) continue;
            GameObject* go = Instantiate(cellTemplate, holder);
            DollCell* cell = go ? go->GetComponent<DollCell>() : nullptr;
            if (!cell) continue;
            cell->SetData(*it);
            listCharacters.emplace_back(cell);
            // Cells come after the scene's start, when its buttons got their click.
            if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(go);
        }
    }
    // Needs the refilled listCharacters. Without a holder, manager or template that list is empty,
    // so every cached picture is dropped, and the listener is still called.
    ForgetPicturesOfDeletedDolls();
    if (onListLoaded) onListLoaded();
}

DollCell* TabScrollDoll::GetCellWithId(int id) const {
    for (const auto& ref : listCharacters)
        if (DollCell* cell = ref.get(); cell && cell->data && cell->data->characterId == id) return cell;
    return nullptr;
}

DollImage* TabScrollDoll::GetSpriteCharacterWithId(int id) const {
    DollCell* cell = GetCellWithId(id);
    return cell ? cell->characterImage.get() : nullptr;
}

DollImage* TabScrollDoll::GetFirstCharacterImage() const {
    for (const auto& ref : listCharacters)
        if (DollCell* cell = ref.get()) return cell->characterImage.get();
    return nullptr;
}

// ---- deleting ------------------------------------------------------------------------------------

void TabScrollDoll::ShowPopupDeleteCharacter(const DollDecoreDataPtr& data) {
    // Without a doll or a popup, an earlier pending doll stays as it was.
    if (!data) return;
    GameObject* popup = objPopupDeleteDoll.get();
    if (!popup) return;
    // The yes button acts on the doll asked about last.
    pendingDelete_ = data;
    if (Image* picture = imgDeleteDoll.get()) {
        picture->sprite = PictureOf(*data);
        // When no picture could be drawn, the image is switched off instead of showing an empty
        // frame.
        picture->setEnabled(picture->sprite != nullptr);
    }
    if (Text* text = txtDeleteDoll.get()) text->text = "确定要移除「" + data->characterName + "」吗？\n移除后就找不回来了。";
    // An open popup is switched off first, so that asking about another doll enables it afresh.
    if (popup->activeSelf()) popup->SetActive(false);
    popup->SetActive(true);
}

void TabScrollDoll::OnDeleteConfirmed() {
    // Taken out before anything else runs, so a second yes finds no doll and only rebuilds the
    // list and closes the popup.
    DollDecoreDataPtr doll = std::move(pendingDelete_);
    pendingDelete_ = nullptr;
    GameManagerData* manager = GameManagerData::instance.get();
    // Removal has to come before the rebuild, which reads the manager's list; otherwise the
    // deleted doll would get a cell again.
    if (doll && manager) manager->RemoveCharacter(doll);
    LoadListCharacters();
    HidePopupDeleteCharacter();
    if (doll && manager) manager->SaveData();
}

void TabScrollDoll::HidePopupDeleteCharacter() {
    GameObject* popup = objPopupDeleteDoll.get();
    if (!popup || !popup->activeSelf()) return;
    // OnHide lets the popup's animation do the closing; a popup without one is switched off
    // directly.
    if (auto* animation = popup->GetComponent<AnimationPopup>()) animation->OnHide();
    else popup->SetActive(false);
}

// ---- pictures ------------------------------------------------------------------------------------

DollImage* TabScrollDoll::Stage() {
    // One view serves the pictures of all dolls; once built, it is returned from here.
    if (DollImage* view = stageView_.get()) return view;
    GameObject* stage = GameObject::Create("dollPictureStage", gameObject());
    GameObject* root = Instantiate(Resources::Load(kDollViewPath), stage);
    DollImage* view = root ? root->GetComponent<DollImage>() : nullptr;
    // The stage is only switched on while a picture is drawn from it.
    stage->SetActive(false);
    stage_ = Ref<GameObject>(stage);
    stageView_ = Ref<DollImage>(view);
    return view;
}

SpritePtr TabScrollDoll::PictureOf(const DollDecoreData& doll) {
    const DollLook look = DollLook::Of(doll);
    auto found = pictures_.find(doll.characterId);
    // A changed look misses even though the id is known, and the entry is then replaced below, so
    // each id keeps one picture at most.
    if (found != pictures_.end() && found->second.look == look && found->second.picture) return found->second.picture;

    DollImage* view = Stage();
    GameObject* stage = stage_.get();
    if (!view || !stage) return nullptr;
    stage->SetActive(true);
    CategoryArray selection = doll.listSelectedItemId;  // the view writes into what it is given
    CategoryArray order = doll.listSortOrderIndex;
    view->UpdateSkinWithData(selection, Color(doll.hairR, doll.hairG, doll.hairB, 1.0f), &order);
    SpritePtr picture;
    // The stage is a child of this object, so while the list itself is hidden the view stays
    // inactive and nothing is drawn. Nothing is cached then either, and a later call tries again.
    if (view->gameObject()->activeInHierarchy()) {
        glm::vec3 corners[4];
        view->transform()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite: (10, 20) and (310, 570) give an area 300 wide
        // and 550 high.
        const Rect area{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
        if (Texture2DPtr texture = Capture::RenderArea(view->gameObject(), area, kPictureWidth, kPictureHeight))
            picture = texture->CreateSprite("doll_" + std::to_string(doll.characterId));
    }
    // Switched off before the failure return, so the stage is hidden again whether or not the
    // drawing succeeded.
    stage->SetActive(false);
    if (!picture) return nullptr;
    ++picturesRendered_;
    pictures_[doll.characterId] = CachedPicture{look, picture};
    return picture;
}

void TabScrollDoll::ForgetPicturesOfDeletedDolls() {
    std::set<int> listed;
    for (const auto& ref : listCharacters)
        if (DollCell* cell = ref.get(); cell && cell->data) listed.insert(cell->data->characterId);
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = listed.count(it->first) ? std::next(it) : pictures_.erase(it);
}
