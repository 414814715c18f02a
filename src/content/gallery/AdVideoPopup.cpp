// "Popups/PopupAdVideo": watch a video to unlock a slot?
#include "content/Widgets.h"
#include "content/gallery/GalleryContent.h"
#include "ui/PopupAdVideo.h"

GameObject* BuildPopupAdVideo(GameObject* parent) {
    using namespace theme::gallery;
    build::PopupOptions options;
    options.title = "解锁";
    options.size = kAdVideoPopup;
    build::PopupParts p = build::PopupShell("PopupAdVideo", parent, options);
    // Sits on the popup's root, because the gallery looks for this component on the object it
    // instantiates.
    auto* popup = p.root->AddComponent<PopupAdVideo>();
    // The shell's close forgets the action too (it hides the popup).
    const float top = kAdVideoPopup.y * 0.5f - theme::kPopupHeaderBand;
    build::Icon("imgVideo", p.content, theme::sprite::kVideo, {0, top - theme::kGap - kAdVideoIcon.y * 0.5f}, kAdVideoIcon);
    build::Label("txtMessage", p.content, "看一段视频，就能解锁这个位置", theme::kBody,
                 {0, top - kAdVideoIcon.y - 2 * theme::kGap - 60}, {kAdVideoPopup.x - 2 * theme::kPadding, 120});
    Button* no = build::TextButton("OnHide", p.content, theme::kDialogCancel, "以后再说", {0, 0});
    Button* yes = build::TextButton("OnYesTapped", p.content, theme::kDialogConfirm, "看视频", {0, 0});
    // Gives both buttons their real places. Their lower edge ends up one padding above the popup's
    // bottom.
    build::Row({no->gameObject(), yes->gameObject()},
               -kAdVideoPopup.y * 0.5f + theme::kPadding + theme::kDialogConfirm.size.y * 0.5f, theme::kPadding);
    // Goes to PopupAdVideo's own OnHide, so declining runs through the same component that holds
    // the confirm action.
    build::Bind(no, popup, &PopupAdVideo::OnHide);
    build::Bind(yes, popup, &PopupAdVideo::OnYesTapped);
    return p.root;
}
