// The cells of the slot lists ("DecoreLists/PhotoCell", "DecoreLists/BackgroundCell"): a card with
// the slot's thumbnail, its name and its button, a veil with a padlock while the slot is locked and a
// check on the photo being edited.
#include "content/DecoreCatalog.h"
#include "content/Widgets.h"
#include "content/gallery/GalleryParts.h"
#include "decoration/ButtonPhotoPreview.h"
#include "decoration/DecoreObject.h"
#include "engine/Mask.h"

namespace {

using namespace theme::gallery;

template <class Cell>
Cell* BuildCellBase(GameObject* parent, const char* name) {
    GameObject* root = build::Node(name, parent, {0, 0}, kCell);
    // The whole cell is the button.
    Image* hit = build::ColourBox("hitArea", root, Color::clear(), {0, 0}, {0, 0}, true);
    hit->transform()->StretchToParent();
    Button* button = root->AddComponent<Button>();
    auto* cell = root->AddComponent<Cell>();
    build::Bind(button, static_cast<ButtonPhotoPreview*>(cell), &ButtonPhotoPreview::OnClick);

    GameObject* body = build::Node("body", root, {0, 0}, kCell);
    cell->body = Ref<RectTransform>(body->transform());
    build::Picture("card", body, theme::sprite::kPanelWhite, {0, 0}, kCell);

    // The thumbnail: the background under the photo's objects, both clipped to the frame.
    const float thumbY = kCell.y * 0.5f - kCellEdge - kThumb.y * 0.5f;
    build::ColourBox("thumbBorder", body, kThumbBorderColour, {0, thumbY}, kThumb + glm::vec2(2 * kThumbBorder));
    Image* frame = build::ColourBox("thumb", body, theme::kWhite, {0, thumbY}, kThumb);
    frame->gameObject()->AddComponent<Mask>();
    Image* background = build::ColourBox("backgroundImage", frame->gameObject(), theme::kWhite, {0, 0}, kThumb);
    GameObject* view = build::Node("decoreView", frame->gameObject(), {0, 0}, kPhotoSize);
    view->transform()->localScale = {kThumbScale, kThumbScale, 1};
    cell->backgroundImage = Ref<Image>(background);
    cell->decoreView = Ref<GameObject>(view);
    cell->imageDecoreConfig = &DecoreCatalog::Get().imageDecoreConfig;
    cell->decoreObjectTemplate = Resources::Load(kDecoreObjectTemplatePath);

    Image* empty = build::Icon("objEmptyIcon", body, sprite::kCamera, {0, thumbY}, kCellEmptyIcon);
    empty->color.a = kCellEmptyAlpha;
    cell->objEmptyIcon = Ref<GameObject>(empty->gameObject());

    // Locked: a soft veil and a padlock over the thumbnail.
    Image* veil = build::ColourBox("objLockIcon", body, kCellLockVeil, {0, thumbY}, kThumb);
    build::Icon("lock", veil->gameObject(), theme::sprite::kLock, {0, 24}, kCellLock);
    build::Icon("video", veil->gameObject(), theme::sprite::kVideo, {0, -kCellLock.y * 0.5f - 24}, kCellCheck);
    cell->objLockIcon = Ref<GameObject>(veil->gameObject());
    Image* check = build::Icon("objSelectedIcon", body, theme::sprite::kCheck,
                               {kThumb.x * 0.5f - kCellCheck.x * 0.5f - 6, thumbY + kThumb.y * 0.5f - kCellCheck.y * 0.5f - 6},
                               kCellCheck);
    cell->objSelectedIcon = Ref<GameObject>(check->gameObject());

    // The footer: the name at the left, the button at the right.
    const float footerY = -kCell.y * 0.5f + kCellFooter * 0.5f;
    const float nameWidth = kCell.x - 3 * kCellEdge - kCellButton.x;
    const glm::vec2 nameAt{-kCell.x * 0.5f + kCellEdge + nameWidth * 0.5f + 8, footerY};
    cell->txtName = Ref<Text>(build::Label("txtName", body, "", kCellNameLocked, nameAt, {nameWidth, 80}));
    cell->txtmName = Ref<Text>(build::Label("txtmName", body, "", kCellName, nameAt, {nameWidth, 80}));
    return cell;
}

glm::vec2 ButtonAt() {
    return {kCell.x * 0.5f - kCellEdge - kCellButton.x * 0.5f, -kCell.y * 0.5f + kCellFooter * 0.5f};
}

GameObject* BuildPhotoCell(GameObject* parent) {
    auto* cell = BuildCellBase<ButtonPhotoPreview>(parent, "PhotoCell");
    Button* view = build::RoundButton("OnViewTapped", cell->body->gameObject(), sprite::kView, ButtonAt(), kCellButton);
    build::Bind(view, static_cast<ButtonPhotoPreview*>(cell), &ButtonPhotoPreview::OnViewTapped);
    cell->objButtonView = Ref<GameObject>(view->gameObject());
    return cell->gameObject();
}

GameObject* BuildBackgroundCell(GameObject* parent) {
    auto* cell = BuildCellBase<ButtonBackgroundPreview>(parent, "BackgroundCell");
    Button* edit = build::RoundButton("OnEditTapped", cell->body->gameObject(), sprite::kEdit, ButtonAt(), kCellButton);
    build::Bind(edit, cell, &ButtonBackgroundPreview::OnEditTapped);
    cell->objButtonEdit = Ref<GameObject>(edit->gameObject());
    return cell->gameObject();
}

}  // namespace

void RegisterSlotCells() {
    Resources::Register(kPhotoCellPath, BuildPhotoCell);
    Resources::Register(kBackgroundCellPath, BuildBackgroundCell);
}
