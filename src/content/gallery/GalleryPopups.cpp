// "Popups/DecorePopup" (the gallery), "Popups/PreviewPhotoPopup" (one photo large) and
// "Popups/SharePopup" (offered after a saved picture).
#include "content/Widgets.h"
#include "content/gallery/GalleryContent.h"
#include "content/gallery/GalleryParts.h"
#include "decoration/DecorePopup.h"
#include "decoration/HighResolutionSwitch.h"
#include "decoration/PreviewPhotoPopup.h"
#include "decoration/SharePopup.h"
#include "engine/Mask.h"
#include "ui/PopupAdVideo.h"

namespace {

using namespace theme::gallery;

// A round button with its caption under it; returns the button.
Button* CaptionedButton(const std::string& name, GameObject* parent, const char* icon, const std::string& caption,
                        glm::vec2 at) {
    // The group is 56 higher than the button and the button is raised by 28, so their top edges
    // meet. For a button of 120 the group spans -88 to 88, the button -32 to 88 and the caption
    // -84 to -36. Callers place the group, not the button.
    GameObject* group = build::Node(name + "Group", parent, at, {kPreviewButton.x + 40, kPreviewButton.y + 56});
    Button* b = build::RoundButton(name, group, icon, {0, 28}, kPreviewButton);
    build::Label("txtCaption", group, caption, kButtonCaption, {0, -kPreviewButton.y * 0.5f}, {kPreviewButton.x + 40, 48});
    return b;
}

// The "高清" row: a label and a switch; the whole row is the button.
void HdRow(GameObject* parent, glm::vec2 at) {
    Image* row = build::Picture("HighResolutionSwitch", parent, theme::sprite::kPanelCream, at, kHdRow, true);
    Button* b = row->gameObject()->AddComponent<Button>();
    auto* hd = row->gameObject()->AddComponent<HighResolutionSwitch>();
    // The label fills the row up to the switch at its right end.
    const float switchX = kHdRow.x * 0.5f - theme::kGap - kHdSwitch.x * 0.5f;
    const float labelLeft = -kHdRow.x * 0.5f + theme::kGap + 8;
    // From the label's left edge to a small gap before the switch. The label is then centred on
    // that span, since positions are centres.
    const float labelWidth = switchX - kHdSwitch.x * 0.5f - theme::kGapSmall - labelLeft;
    Text* label = build::Label("txtHd", row->gameObject(), "高清（两倍大小）", kHdLabel,
                               {labelLeft + labelWidth * 0.5f, 0}, {labelWidth, 80});
    // The text may shrink from its normal size down to 28 when the caption is too wide for the
    // space left.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = kHdLabel.size;
    label->resizeTextMinSize = 28;
    // The row starts with the off picture; both sprites are given to the component so that it can
    // change it.
    hd->imgSwitch =
        Ref<Image>(build::Picture("imgSwitch", row->gameObject(), theme::sprite::kSwitchOff, {switchX, 0}, kHdSwitch));
    hd->sprtOn = Sprite::Load(theme::sprite::kSwitchOn);
    hd->sprtOff = Sprite::Load(theme::sprite::kSwitchOff);
    build::Bind(b, hd, &HighResolutionSwitch::OnTapped);
}

// Loads "Popups/PopupAdVideo" while building, so that path must be registered by the time the
// gallery is made, though not necessarily before this one.
GameObject* BuildGalleryPopup(GameObject* parent) {
    build::PopupOptions options;
    options.title = "我的照片";
    options.size = kGalleryPopup;
    build::PopupParts p = build::PopupShell("DecorePopup", parent, options);
    const float top = kGalleryPopup.y * 0.5f - theme::kPopupHeaderBand;
    // The height runs from under the header to one padding above the bottom. For a popup 1000 high
    // with a header of 100 and a padding of 40, top is 400 and the height 860, so the area ends at
    // -460.
    const glm::vec2 area{kGalleryPopup.x - 2 * theme::kPadding, top + kGalleryPopup.y * 0.5f - theme::kPadding};
    GameObject* listArea = build::Node("listArea", p.content, {0, top - area.y * 0.5f}, area);
    // The list component goes on the popup's root, while its cells fill listArea. The question
    // below is attached to this list; if it cannot be made, the popup still opens without it.
    DecorePopup* list = BuildSlotList(p.root, listArea, false);
    // Outside the photo editor the locked cells ask with the gallery's own question.
    if (GameObject* question = Instantiate(Resources::Load("Popups/PopupAdVideo"), p.root))
        list->popupAdVideo = Ref<PopupAdVideo>(question->GetComponent<PopupAdVideo>());
    return p.root;
}

GameObject* BuildPreviewPhotoPopup(GameObject* parent) {
    build::PopupOptions options;
    options.title = "照片";
    options.size = kPreviewPopup;
    build::PopupParts p = build::PopupShell("PreviewPhotoPopup", parent, options);
    auto* preview = p.root->AddComponent<PreviewPhotoPopup>();
    const float top = kPreviewPopup.y * 0.5f - theme::kPopupHeaderBand - theme::kGap;

    // The photo: its background and a copy of the cell's objects, at the photo's own size, shown
    // smaller; the frame clips it on screen, the capture takes the view itself.
    const float photoY = top - kPreviewPhoto.y * 0.5f;
    Image* frame = build::ColourBox("photoFrame", p.content, theme::kWhite, {0, photoY}, kPreviewPhoto);
    frame->gameObject()->AddComponent<Mask>();
    GameObject* view = build::Node("decoreView", frame->gameObject(), {0, 0}, kPhotoSize);
    // Both axes use the width's ratio, so the photo keeps its proportions: one 1000 wide in a
    // frame of 500 is scaled by 0.5. Any height beyond the frame is cut off by the mask.
    view->transform()->localScale = {kPreviewPhoto.x / kPhotoSize.x, kPreviewPhoto.x / kPhotoSize.x, 1};
    // The capture stretches the view's first child over the whole picture: an empty area here, so
    // the background keeps its own size.
    GameObject::Create("captureArea", view);
    // Must stay after captureArea, which has to remain the view's first child, and before the
    // holder, whose objects are drawn over it.
    Image* background = build::ColourBox("imgBackground", view, theme::kWhite, {0, 0}, kPhotoSize);
    GameObject* holder = build::Node("previewImage", view, {0, 0}, kPhotoSize);
    preview->imgBackground = Ref<Image>(background);
    preview->previewImage = Ref<GameObject>(holder);
    preview->decoreView = Ref<GameObject>(view);

    // The buttons under it.
    GameObject* ui = build::Node("objUI", p.content, {0, 0}, kPreviewPopup);
    preview->objUI = Ref<GameObject>(ui);
    // The centre line of the button groups. Half a button plus 28 is half a group's height, so the
    // groups start one gap below the photo.
    const float buttonsY = photoY - kPreviewPhoto.y * 0.5f - theme::kGap - kPreviewButton.y * 0.5f - 28;
    Button* edit = CaptionedButton("OnEditTapped", ui, sprite::kEdit, "编辑", {0, 0});
    Button* remove = CaptionedButton("OnRemoveTapped", ui, sprite::kRemove, "删除", {0, 0});
    Button* download = CaptionedButton("OnDownloadTapped", ui, sprite::kDownload, "保存图片", {0, 0});
    Button* share = CaptionedButton("OnShareTapped", ui, sprite::kShare, "分享", {0, 0});
    // The groups are lined up, since moving the buttons alone would leave their captions behind.
    // Each group is 40 wider than its button, so taking 40 off the gap leaves exactly
    // kPreviewButtonGap between the buttons themselves.
    build::Row({edit->gameObject()->parent(), remove->gameObject()->parent(), download->gameObject()->parent(),
                share->gameObject()->parent()},
               buttonsY, kPreviewButtonGap - 40);
    build::Bind(edit, preview, &PreviewPhotoPopup::OnEditTapped);
    build::Bind(remove, preview, &PreviewPhotoPopup::OnRemoveTapped);
    build::Bind(download, preview, &PreviewPhotoPopup::OnDownloadTapped);
    build::Bind(share, preview, &PreviewPhotoPopup::OnShareTapped);
    // Under the buttons' captions, a gap away.
    HdRow(ui, {0, buttonsY - kPreviewButton.y * 0.5f - 24 - theme::kGap - kHdRow.y * 0.5f});
    return p.root;
}

GameObject* BuildSharePopup(GameObject* parent) {
    build::PopupOptions options;
    options.title = "分享照片";
    options.size = kSharePopup;
    build::PopupParts p = build::PopupShell("SharePopup", parent, options);
    auto* share = p.root->AddComponent<SharePopup>();
    const float top = kSharePopup.y * 0.5f - theme::kPopupHeaderBand - theme::kGap;
    // Adds the edge on both sides of each axis: a picture of 600 by 800 with an edge of 20 needs a
    // card of 640 by 840.
    const glm::vec2 card = kSharePicture + glm::vec2(2 * kPictureCardEdge);
    const float cardY = top - card.y * 0.5f;
    Image* frame = build::Picture("pictureCard", p.content, theme::sprite::kPanelWhite, {0, cardY}, card);
    Image* picture = build::ColourBox("imgImagePhoto", frame->gameObject(), theme::kCream, {0, 0}, kSharePicture);
    share->imgImagePhoto = Ref<Image>(picture);

    const float buttonsY = cardY - card.y * 0.5f - theme::kGap - kPreviewButton.y * 0.5f - 28;
    Button* send = CaptionedButton("OnShareTapped", p.content, sprite::kShare, "分享", {0, 0});
    Button* download = CaptionedButton("OnDownloadTapped", p.content, sprite::kDownload, "再存一张", {0, 0});
    Button* keep = CaptionedButton("OnSaveToGallery", p.content, sprite::kAlbum, "存入作品", {0, 0});
    // Here the full gap lies between the groups, so the buttons stand 40 further apart than in the
    // preview.
    build::Row({send->gameObject()->parent(), download->gameObject()->parent(), keep->gameObject()->parent()}, buttonsY,
               kPreviewButtonGap);
    build::Bind(send, share, &SharePopup::OnShareTapped);
    build::Bind(download, share, &SharePopup::OnDownloadTapped);
    build::Bind(keep, share, &SharePopup::OnSaveToGallery);
    // Worked out before the button is made, because the switch row is placed from it.
    const float doneY = -kSharePopup.y * 0.5f + theme::kPadding + theme::kPrimaryButton.size.y * 0.5f;
    // Halfway between the lower edge of the button groups and the upper edge of the done button:
    // with those at -200 and -400, the row is centred at -300.
    HdRow(p.content, {0, (buttonsY - kPreviewButton.y * 0.5f - 28 + doneY + theme::kPrimaryButton.size.y * 0.5f) * 0.5f});
    Button* done = build::TextButton("OnDoneTapped", p.content, theme::kPrimaryButton, "完成", {0, doneY});
    build::Bind(done, share, &SharePopup::OnDoneTapped);
    return p.root;
}

}  // namespace

void RegisterGalleryContent() {
    RegisterSlotCells();
    // One builder serves both slot lists; the lambdas fix its second argument, as a registered
    // builder is given only the parent. False makes the photo list and true the backgrounds.
    Resources::Register(kPhotoSlotListPath, [](GameObject* parent) { return BuildSlotListPrefab(parent, false); });
    Resources::Register(kBackgroundSlotListPath, [](GameObject* parent) { return BuildSlotListPrefab(parent, true); });
    Resources::Register("Popups/DecorePopup", BuildGalleryPopup);
    Resources::Register("Popups/PreviewPhotoPopup", BuildPreviewPhotoPopup);
    Resources::Register("Popups/SharePopup", BuildSharePopup);
    Resources::Register("Popups/PopupAdVideo", BuildPopupAdVideo);
    Resources::Register("Popups/DO_PopupPhotoPermission", BuildPhotoPermissionPopup);
    Resources::Register("Popups/ScreenshotFX", BuildScreenshotFX);
}
