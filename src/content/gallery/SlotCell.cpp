// The cells of the slot lists: a card with the slot's thumbnail, its name and its button, a veil
// with a padlock while the slot is locked, a check on the photo being edited and a faint camera on
// an open slot with nothing in it. Two shapes: "DecoreLists/PhotoCell" (the name and the button
// under the thumbnail, for the gallery) and "DecoreLists/PhotoCellRow" (beside it, for the
// editor's low tab page); the same for the background slots.
#include "content/DecoreCatalog.h"
#include "content/Widgets.h"
#include "content/gallery/GalleryParts.h"
#include "decoration/ButtonPhotoPreview.h"
#include "decoration/DecoreObject.h"
#include "engine/Mask.h"

namespace {

using namespace theme::gallery;

struct Shape {
    glm::vec2 size;
    glm::vec2 thumb;
    glm::vec2 thumbAt;
    glm::vec2 nameAt, nameBox;
    glm::vec2 buttonAt, button;
    theme::TextStyle name, nameLocked;
};

Shape Below() {
    const float thumbY = kCell.y * 0.5f - kCellEdge - kThumb.y * 0.5f;
    const float footerY = -kCell.y * 0.5f + kCellFooter * 0.5f;
    const float nameWidth = kCell.x - 3 * kCellEdge - kCellButton.x;
    return {kCell,
            kThumb,
            {0, thumbY},
            {-kCell.x * 0.5f + kCellEdge + nameWidth * 0.5f + 8, footerY},
            {nameWidth, 80},
            {kCell.x * 0.5f - kCellEdge - kCellButton.x * 0.5f, footerY},
            kCellButton,
            kCellName,
            kCellNameLocked};
}

Shape Beside() {
    const float thumbX = -kCellRow.x * 0.5f + kRowEdge + kThumbRow.x * 0.5f;
    const float columnX = kCellRow.x * 0.5f - 16 - kRowColumn * 0.5f;
    return {kCellRow,
            kThumbRow,
            {thumbX, 0},
            {columnX, kCellRow.y * 0.5f - kCellEdge - 60},
            {kRowColumn, 120},
            {columnX, -kCellRow.y * 0.5f + kCellEdge + kCellButtonRow.y * 0.5f},
            kCellButtonRow,
            kCellNameRow,
            kCellNameRowLocked};
}

template <class Cell>
Cell* BuildCellBase(GameObject* parent, const char* name, const Shape& shape) {
    GameObject* root = build::Node(name, parent, {0, 0}, shape.size);
    // The whole cell is the button.
    Image* hit = build::ColourBox("hitArea", root, Color::clear(), {0, 0}, {0, 0}, true);
    hit->transform()->StretchToParent();
    Button* button = root->AddComponent<Button>();
    auto* cell = root->AddComponent<Cell>();
    build::Bind(button, static_cast<ButtonPhotoPreview*>(cell), &ButtonPhotoPreview::OnClick);

    GameObject* body = build::Node("body", root, {0, 0}, shape.size);
    cell->body = Ref<RectTransform>(body->transform());
    build::Picture("card", body, theme::sprite::kPanelWhite, {0, 0}, shape.size);

    // The thumbnail: the background under the photo's objects, both clipped to the frame.
    build::ColourBox("thumbBorder", body, kThumbBorderColour, shape.thumbAt, shape.thumb + glm::vec2(2 * kThumbBorder));
    Image* frame = build::ColourBox("thumb", body, theme::kWhite, shape.thumbAt, shape.thumb);
    frame->gameObject()->AddComponent<Mask>();
    Image* background = build::ColourBox("backgroundImage", frame->gameObject(), theme::kWhite, {0, 0}, shape.thumb);
    GameObject* view = build::Node("decoreView", frame->gameObject(), {0, 0}, kPhotoSize);
    const float scale = shape.thumb.x / kPhotoSize.x;
    view->transform()->localScale = {scale, scale, 1};
    cell->backgroundImage = Ref<Image>(background);
    cell->decoreView = Ref<GameObject>(view);
    cell->imageDecoreConfig = &DecoreCatalog::Get().imageDecoreConfig;
    cell->decoreObjectTemplate = Resources::Load(kDecoreObjectTemplatePath);

    Image* empty = build::Icon("objEmptyIcon", body, sprite::kCamera, shape.thumbAt, kCellEmptyIcon);
    empty->color.a = kCellEmptyAlpha;
    cell->objEmptyIcon = Ref<GameObject>(empty->gameObject());

    // Locked: a soft veil and a padlock over the thumbnail.
    Image* veil = build::ColourBox("objLockIcon", body, kCellLockVeil, shape.thumbAt, shape.thumb);
    build::Icon("lock", veil->gameObject(), theme::sprite::kLock, {0, 24}, kCellLock);
    build::Icon("video", veil->gameObject(), theme::sprite::kVideo, {0, -kCellLock.y * 0.5f - 24}, kCellCheck);
    cell->objLockIcon = Ref<GameObject>(veil->gameObject());
    Image* check = build::Icon("objSelectedIcon", body, theme::sprite::kCheck,
                               shape.thumbAt + glm::vec2(shape.thumb.x * 0.5f - kCellCheck.x * 0.5f - 6,
                                                         shape.thumb.y * 0.5f - kCellCheck.y * 0.5f - 6),
                               kCellCheck);
    cell->objSelectedIcon = Ref<GameObject>(check->gameObject());
    // Shown by the cell as its slot says (a background cell never shows the check).
    for (GameObject* g : {empty->gameObject(), veil->gameObject(), check->gameObject()}) g->SetActive(false);

    Text* locked = build::Label("txtName", body, "", shape.nameLocked, shape.nameAt, shape.nameBox);
    Text* open = build::Label("txtmName", body, "", shape.name, shape.nameAt, shape.nameBox);
    for (Text* t : {locked, open}) {
        t->resizeTextForBestFit = true;
        t->resizeTextMaxSize = shape.name.size;
        t->resizeTextMinSize = 28;
    }
    cell->txtName = Ref<Text>(locked);
    cell->txtmName = Ref<Text>(open);
    return cell;
}

GameObject* BuildPhotoCell(GameObject* parent, const Shape& shape) {
    auto* cell = BuildCellBase<ButtonPhotoPreview>(parent, "PhotoCell", shape);
    Button* view = build::RoundButton("OnViewTapped", cell->body->gameObject(), sprite::kView, shape.buttonAt, shape.button);
    build::Bind(view, static_cast<ButtonPhotoPreview*>(cell), &ButtonPhotoPreview::OnViewTapped);
    cell->objButtonView = Ref<GameObject>(view->gameObject());
    return cell->gameObject();
}

GameObject* BuildBackgroundCell(GameObject* parent, const Shape& shape) {
    auto* cell = BuildCellBase<ButtonBackgroundPreview>(parent, "BackgroundCell", shape);
    Button* edit = build::RoundButton("OnEditTapped", cell->body->gameObject(), sprite::kEdit, shape.buttonAt, shape.button);
    build::Bind(edit, cell, &ButtonBackgroundPreview::OnEditTapped);
    cell->objButtonEdit = Ref<GameObject>(edit->gameObject());
    return cell->gameObject();
}

}  // namespace

void RegisterSlotCells() {
    Resources::Register(kPhotoCellPath, [](GameObject* parent) { return BuildPhotoCell(parent, Below()); });
    Resources::Register(kPhotoCellRowPath, [](GameObject* parent) { return BuildPhotoCell(parent, Beside()); });
    Resources::Register(kBackgroundCellPath, [](GameObject* parent) { return BuildBackgroundCell(parent, Below()); });
    Resources::Register(kBackgroundCellRowPath, [](GameObject* parent) { return BuildBackgroundCell(parent, Beside()); });
}
