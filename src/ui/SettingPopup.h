#pragma once
// The settings: the sound and music switches (each an icon and a switch whose pictures follow the
// stored value), the language entry that opens the language list, and the rate entry, shown only
// while the loaded scene has a rating popup to open.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "ui/CachePopup.h"

class SettingPopup : public MonoBehaviour {
public:
    Ref<Image> imgButtonSound, imgButtonMusic;  // the switches' icons
    Ref<Image> imgSoundBG, imgMusicBG;          // the switches themselves
    SpritePtr sprtSoundOn, sprtMusicOn, sprtSoundOff, sprtMusicOff, sprtButtonOn, sprtButtonOff;

    Ref<GameObject> objButtonRate;       // the rate entry
    Ref<CachePopup> popupCacheLanguage;  // the language list, over this popup
    Ref<Image> imgLanguageFlag;          // the language entry shows the current choice
    Ref<Text> txtLanguage;
    Ref<Image> imgLanguageName;          // its name as a picture, for a script the font lacks

    // The entries, top to bottom, stacked under the frame's header; the frame takes their height,
    // so a hidden entry leaves no gap.
    std::vector<Ref<GameObject>> entries;
    Ref<RectTransform> frame;
    float entriesTopInset = 0, entriesBottomInset = 0, entriesGap = 0;

    void UpdateViewButtonSettings();
    void OnSoundTapped();
    void OnMusicTapped();
    void OnRateTapped();
    void OnLanguageTapped();
    // Shows the stored language on the language entry.
    void RefreshLanguage();

    // The rating popup of the loaded scene: the decoration scene's, else the dress-up scene's; none
    // before the rating popup is built.
    static GameObject* FindRatePopup();

protected:
    void OnEnable() override;

private:
    void SetSwitch(Image* icon, Image* track, bool on, const SpritePtr& iconOn, const SpritePtr& iconOff);
    void LayoutEntries();
};
