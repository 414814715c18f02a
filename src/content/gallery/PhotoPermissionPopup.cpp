// "Popups/DO_PopupPhotoPermission": the picture was not saved for want of the gallery permission.
#include "content/Widgets.h"
#include "content/gallery/GalleryContent.h"
#include "decoration/DO_PopupPhotoPermission.h"

// Stacks a lock icon, a fixed explanation and an empty message label downwards from below the
// header, and places the button from the bottom edge up. The component gets the message label and
// the button's taps. The root is returned still inactive, so whoever asked for it has to activate
// it.
GameObject* BuildPhotoPermissionPopup(GameObject* parent) {
    using namespace theme::gallery;
    build::PopupOptions options;
    options.title = "相册权限";
    options.size = kPermissionPopup;
    build::PopupParts p = build::PopupShell("DO_PopupPhotoPermission", parent, options);
    const float width = kPermissionPopup.x - 2 * theme::kPadding;
    // Positions are centres measured from the middle of the popup, so each element below subtracts
    // half its own height from this upper edge.
    const float top = kPermissionPopup.y * 0.5f - theme::kPopupHeaderBand - theme::kGap;
    build::Icon("imgLock", p.content, theme::sprite::kLock, {0, top - kPermissionIcon.y * 0.5f}, kPermissionIcon);
    build::Label("txtExplain", p.content, "照片没有保存：游戏还没有相册权限。", theme::kBody,
                 {0, top - kPermissionIcon.y - theme::kGap - 40}, {width, 80});
    // The 80 is the full height of the explanation above and the 60 is half of this 120-high box;
    // change either height and these offsets must follow.
    Text* message = build::Label("txtMessage", p.content, "", theme::kCaption,
                                 {0, top - kPermissionIcon.y - 2 * theme::kGap - 80 - 60}, {width, 120});
    // The component reads its label when it is created.
    p.root->SetActive(false);
    auto* popup = p.root->AddComponent<DO_PopupPhotoPermission>();
    popup->txtMessage = Ref<Text>(message);
    Button* settings = build::TextButton("OnSettingsTapped", p.content, theme::kPrimaryButton, "允许访问相册",
                                         {0, -kPermissionPopup.y * 0.5f + theme::kPadding + theme::kPrimaryButton.size.y * 0.5f});
    build::Bind(settings, popup, &DO_PopupPhotoPermission::OnSettingsTapped);
    return p.root;
}
