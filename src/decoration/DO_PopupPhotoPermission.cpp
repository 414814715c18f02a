/*
 * Fills in the permission message, logs when the popup shows and when its button is tapped, and
 * closes the popup once access is granted.
 */
#include "decoration/DO_PopupPhotoPermission.h"

#include "core/DollUtilities.h"
#include "engine/GameObject.h"
#include "platform/device.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/AnimationPopup.h"

namespace {
// Null while the service hub is missing; events are then skipped and the popup still works.
FirebaseEventController* Events() {
    GameServiceController* hub = GameServiceController::instance.get();
    return hub ? hub->firebaseEvent() : nullptr;
}
}  // namespace

std::string DO_PopupPhotoPermission::MessageFor(const std::string& appName) {
    std::string text = REQUEST_PHOTO_PERMISSION_TEXT;
    const std::string slot = "{0}";
    // Replaces the first slot only: with the name MyApp the text reads "Go to Settings > MyApp".
    if (const size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), appName);
    return text;
}

void DO_PopupPhotoPermission::Awake() {
    if (Text* t = txtMessage.get()) t->text = MessageFor(platform::Device::AppName());
}

void DO_PopupPhotoPermission::OnEnable() {
    if (FirebaseEventController* events = Events()) events->LogEvent("show_popup_permission_photos");
}

void DO_PopupPhotoPermission::OnSettingsTapped() {
    if (FirebaseEventController* events = Events()) events->LogEvent("open_setting_photos_tapped");
    // The answer may arrive after the popup is destroyed, so the callback checks the Ref first. A
    // refusal leaves the popup open.
    Ref<DO_PopupPhotoPermission> self(this);
    DollUtilities::RequestAccessAgain([self](bool granted) {
        if (!self || !granted) return;
        if (auto* popup = self->gameObject()->GetComponent<AnimationPopup>()) popup->OnHide();
    });
}
