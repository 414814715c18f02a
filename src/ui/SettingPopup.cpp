/*
 * Keeps the settings in step with what is stored: each time the popup is enabled it redraws both
 * switches and the language entry, decides whether the rate entry shows, and only then stacks the
 * entries, because the stack counts active ones alone. A tap writes the new switch value and
 * redraws that switch, opens the rating popup, or opens the language list with a callback that
 * refreshes the entry.
 */
#include "ui/SettingPopup.h"

#include "core/UserData.h"
#include "engine/Engine.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/LanguageSelectPopup.h"
#include "ui/Languages.h"
#include "ui/MainPopupBridge.h"

namespace {
FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

// Searches depth first, the object itself before its children, and returns the first match.
// Nothing here asks whether an object is active, so a hidden popup is found too.
GameObject* FindByName(GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    if (go->name == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (GameObject* found = FindByName(go->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

void SettingPopup::OnEnable() {
    UpdateViewButtonSettings();
    RefreshLanguage();
    if (GameObject* rate = objButtonRate.get()) rate->SetActive(FindRatePopup() != nullptr);
    LayoutEntries();
    if (auto* events = Events()) events->LogEvent("popup_setting_show");
}

// The names form the outer loop, so a popupRate under any root wins over an objPopupRate under an
// earlier one.
GameObject* SettingPopup::FindRatePopup() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // The popups are named after the scene controllers' fields that hold them.
    for (const char* name : {"popupRate", "objPopupRate"})
        for (GameObject* root : engine->rootObjects())
            if (GameObject* found = FindByName(root, name)) return found;
    return nullptr;
}

void SettingPopup::SetSwitch(Image* icon, Image* track, bool on, const SpritePtr& iconOn, const SpritePtr& iconOff) {
    if (icon) icon->sprite = on ? iconOn : iconOff;
    if (track) track->sprite = on ? sprtButtonOn : sprtButtonOff;
}

void SettingPopup::UpdateViewButtonSettings() {
    SetSwitch(imgButtonSound.get(), imgSoundBG.get(), UserData::soundOn, sprtSoundOn, sprtSoundOff);
    SetSwitch(imgButtonMusic.get(), imgMusicBG.get(), UserData::musicOn, sprtMusicOn, sprtMusicOff);
}

void SettingPopup::OnSoundTapped() {
    const bool on = !UserData::soundOn;
    UserData::soundOn = on;  // applied to the sound player, then stored
    SetSwitch(imgButtonSound.get(), imgSoundBG.get(), on, sprtSoundOn, sprtSoundOff);
}

void SettingPopup::OnMusicTapped() {
    const bool on = !UserData::musicOn;
    UserData::musicOn = on;
    SetSwitch(imgButtonMusic.get(), imgMusicBG.get(), on, sprtMusicOn, sprtMusicOff);
}

void SettingPopup::OnRateTapped() {
    if (GameObject* rate = FindRatePopup()) {
        if (rate->activeSelf()) rate->SetActive(false);  // shown again: its entry plays again
        rate->SetActive(true);
    }
}

void SettingPopup::OnLanguageTapped() {
    CachePopup* holder = popupCacheLanguage.get();
    if (!holder) return;
    holder->gameObject()->SetAsLastSibling();
    MainPopupBridge::Show(holder);
    if (auto* list = holder->GetOriginComponent<LanguageSelectPopup>()) {
        Ref<SettingPopup> self(this);
        // The callback tests its reference first, so a language picked after this popup is gone
        // refreshes nothing.
        list->onLanguageSelected = [self] {
            if (self) self->RefreshLanguage();
        };
    }
}

void SettingPopup::RefreshLanguage() {
    const LanguageEntry& language = kLanguages[static_cast<size_t>(LanguageEntryOfStored(UserData::selectedLanguageIndex))];
    // Text and picture exclude each other: a language with a label picture gets an empty text, and
    // one without gets the picture hidden.
    if (Text* t = txtLanguage.get()) t->text = language.labelPicture ? "" : language.label;
    if (Image* picture = imgLanguageName.get()) {
        picture->gameObject()->SetActive(language.labelPicture != nullptr);
        if (language.labelPicture) picture->SetSprite(language.labelPicture);
    }
    if (Image* flag = imgLanguageFlag.get()) flag->SetSprite(language.flag);
}

void SettingPopup::LayoutEntries() {
    std::vector<RectTransform*> shown;
    float total = 0;
    for (const Ref<GameObject>& e : entries)
        if (GameObject* go = e.get(); go && go->activeSelf()) {
            shown.push_back(go->transform());
            total += go->transform()->sizeDelta.y;
        }
    // Three entries have two gaps. The check for none matters because size() is unsigned and 0 - 1
    // would wrap to a huge number.
    if (!shown.empty()) total += entriesGap * float(shown.size() - 1);
    const float height = entriesTopInset + total + entriesBottomInset;
    if (RectTransform* f = frame.get()) f->sizeDelta.y = height;
    float y = height * 0.5f - entriesTopInset;  // the top of the stack, from the frame's centre
    for (RectTransform* t : shown) {
        const float h = t->sizeDelta.y;
        // y is the entry's top edge and the pivot lies h * (1 - pivot.y) below it. With y = 100, h
        // = 40 and a pivot of 0.5 the entry goes to 80, and the next top edge is 60 less the gap.
        t->anchoredPosition.y = y - h * (1 - t->pivot.y);
        y -= h + entriesGap;
    }
}
