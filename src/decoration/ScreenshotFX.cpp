/*
 * Shows a captured picture on a card beneath a fading white flash, then closes itself. Enabling
 * starts both the fade and the timer that ends the popup, and the end passes the saved flag on to
 * the notice, so SetPicture must have run by then.
 */
#include "decoration/ScreenshotFX.h"

#include "engine/GameObject.h"
#include "engine/WidgetTweens.h"
#include "flow/GameManagerData.h"
#include "ui/AnimationPopup.h"
#include "ui/MainPopupBridge.h"

void ScreenshotFX::SetPicture(const Texture2DPtr& picture, bool saved) {
    // Stored before the picture check, so a capture that gave no picture still updates the notice.
    saved_ = saved;
    if (!picture) return;  // nothing captured: the card keeps what it showed
    picture_ = picture;
    if (Image* image = targetImage.get()) {
        image->sprite = picture->CreateSprite("screenshot");
        image->preserveAspect = true;
    }
}

void ScreenshotFX::OnEnable() {
    CancelInvoke();
    if (Image* white = flash.get()) {
        KillTweens(white);
        white->color.a = 1.0f;
        DOFade(white, 0.0f, FLASH_SECONDS).SetUpdate(true);
    }
    Invoke("OnAnimationCompleted", SHOW_SECONDS, [this] { OnAnimationCompleted(); });
}

void ScreenshotFX::OnDisable() { CancelInvoke(); }

void ScreenshotFX::OnAnimationCompleted() {
    // Ending early also cancels the timer, so the notice is not shown a second time.
    CancelInvoke();
    if (auto* popup = gameObject()->GetComponent<AnimationPopup>()) popup->OnHide();
    GameManagerData* manager = GameManagerData::instance.get();
    if (MainPopupBridge* bridge = manager ? manager->mainPopupController.get() : nullptr)
        bridge->ShowScreenshotNotice(saved_);
}
