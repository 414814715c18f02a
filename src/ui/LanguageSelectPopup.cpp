#include "ui/LanguageSelectPopup.h"

#include "core/UserData.h"
#include "engine/GameObject.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/AnimationPopup.h"

namespace {
FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}
}  // namespace

void LanguageSelectPopup::OnEnable() {
    RefreshSelected();
    if (auto* events = Events()) events->LogEvent("popup_language_show");
}

void LanguageSelectPopup::RefreshSelected() {
    const int count = static_cast<int>(languageImages.size());
    int selected = UserData::selectedLanguageIndex + 1;
    // A stored value that names no entry (a store from a build with more languages) shows the
    // game's own language, which is what the player then gets.
    if (selected < 0 || selected >= count) selected = 0;
    for (int i = 0; i < count; ++i)
        if (Image* img = languageImages[static_cast<size_t>(i)].get()) img->sprite = i == selected ? selectedImage : deselectImage;
}

void LanguageSelectPopup::OnLanguageSelected(int index) {
    const bool listed = index >= 0 && index < static_cast<int>(languageImages.size());
    // An entry the list does not have stores nothing: it would name no language.
    if (listed) UserData::selectedLanguageIndex = index - 1;
    if (auto* popup = GetComponent<AnimationPopup>()) popup->OnHide();
    if (!listed) return;
    RefreshSelected();
    if (auto* events = Events())
        if (Image* img = languageImages[static_cast<size_t>(index)].get())
            events->LogEvent("popup_language_selected", "language", img->gameObject()->name);
    if (onLanguageSelected) onLanguageSelected();
}
