/*
 * Assembles the settings popup from rows that are themselves buttons, then hands the SettingPopup
 * component what it needs to run them: sprites for both states of each switch, the images to swap,
 * the row objects and the insets for its layout. Rows are created at the origin, since their final
 * places and the frame's height follow from the entries shown. A nested lazy holder leads on to
 * the language list, and both popups are registered here by resource path.
 */
#include "content/Widgets.h"
#include "content/ui/ShellPopups.h"
#include "engine/Resources.h"
#include "platform/device.h"
#include "ui/CachePopup.h"
#include "ui/SettingPopup.h"

namespace {

// A row of the settings: a cream card that is the button, an icon at its left and a label.
Button* Row(const std::string& name, GameObject* parent, const char* icon, const std::string& label, Image** iconOut) {
    // Position {0, 0} is provisional: the row's place is settled later through the popup's
    // entries.
    Image* card = build::Picture(name, parent, theme::sprite::kPanelWhite, {0, 0}, theme::kSettingRow, true);
    Button* b = card->gameObject()->AddComponent<Button>();
    const float left = -theme::kSettingRow.x * 0.5f + theme::kPadding;
    Image* img = build::Icon("icon", card->gameObject(), icon, {left + theme::kSettingIcon.x * 0.5f, 0}, theme::kSettingIcon);
    // Callers that never change the icon pass nullptr.
    if (iconOut) *iconOut = img;
    // The offset of 170 is half the label's width of 340, so its left edge starts one gap after
    // the icon.
    build::Label("txtLabel", card->gameObject(), label, theme::kRowLabel, {left + theme::kSettingIcon.x + theme::kGap + 170, 0},
                 {340, 80});
    return b;
}

// A switch at the right end of a row.
Image* Switch(const std::string& name, GameObject* row) {
    // The extra 8 puts the switch that much nearer the edge than a chevron would be.
    const float x = theme::kSettingRow.x * 0.5f - theme::kPadding + 8 - theme::kSwitch.x * 0.5f;
    return build::Picture(name, row, theme::sprite::kSwitchOn, {x, 0}, theme::kSwitch);
}

// A chevron at the right end of a row that opens something.
void Chevron(GameObject* row) {
    // Keeps the chevron's right edge one padding inside the row, whatever the size of the picture.
    const float x = theme::kSettingRow.x * 0.5f - theme::kPadding - theme::kChevronSize.x * 0.5f;
    build::Icon("chevron", row, theme::sprite::kChevron, {x, 0}, theme::kChevronSize);
}

}  // namespace

GameObject* BuildSettingPopup(GameObject* parent) {
    build::PopupOptions options;
    options.title = "设置";
    options.size = {theme::kSettingPopupWidth, 1000};  // the height follows the entries shown
    build::PopupParts p = build::PopupShell("SettingPopup", parent, options);
    // The ribbon and the close button keep to the top of the frame as its height changes.
    for (const char* top : {"ribbon", "btnClose"})
        if (GameObject* go = p.content->Find(top)) {
            // Moving the anchor from the centre to the top edge shifts the origin by half the
            // height, which is taken off again to keep the place. With the height of 1000, a y of
            // 480 from the centre becomes -20 from the top, and that distance then holds at other
            // heights.
            RectTransform* t = go->transform();
            t->anchorMin = t->anchorMax = {0.5f, 1.0f};
            t->anchoredPosition.y -= options.size.y * 0.5f;
        }
    auto* popup = p.root->AddComponent<SettingPopup>();
    popup->sprtSoundOn = Sprite::Load(theme::sprite::kSoundOn);
    popup->sprtSoundOff = Sprite::Load(theme::sprite::kSoundOff);
    popup->sprtMusicOn = Sprite::Load(theme::sprite::kMusicOn);
    popup->sprtMusicOff = Sprite::Load(theme::sprite::kMusicOff);
    popup->sprtButtonOn = Sprite::Load(theme::sprite::kSwitchOn);
    popup->sprtButtonOff = Sprite::Load(theme::sprite::kSwitchOff);

    // One variable serves both rows, so each icon has to be stored in the popup before the next
    // Row call overwrites it.
    Image* icon = nullptr;
    Button* sound = Row("OnSoundTapped", p.content, theme::sprite::kSoundOn, "音效", &icon);
    // Renamed from the common "icon" so that the object carries the name of the field holding it.
    icon->gameObject()->name = "imgButtonSound";
    popup->imgButtonSound = icon;
    // The switch starts with the "on" picture; sprtButtonOn and sprtButtonOff are there to replace
    // it.
    popup->imgSoundBG = Switch("imgSoundBG", sound->gameObject());
    build::Bind(sound, popup, &SettingPopup::OnSoundTapped);

    Button* music = Row("OnMusicTapped", p.content, theme::sprite::kMusicOn, "音乐", &icon);
    icon->gameObject()->name = "imgButtonMusic";
    popup->imgButtonMusic = icon;
    popup->imgMusicBG = Switch("imgMusicBG", music->gameObject());
    build::Bind(music, popup, &SettingPopup::OnMusicTapped);

    // The language entry names the current choice under its label, with the flag beside the chevron.
    Button* language = Row("OnLanguageTapped", p.content, theme::sprite::kLanguage, "语言", nullptr);
    GameObject* languageRow = language->gameObject();
    // Raised from the middle of the row to make space for a second line at -34.
    if (GameObject* label = languageRow->Find("txtLabel")) label->transform()->anchoredPosition.y = 26;
    const glm::vec2 labelAt = languageRow->Find("txtLabel")->transform()->anchoredPosition;
    popup->txtLanguage = build::Label("txtLanguage", languageRow, "", theme::kCaption, {labelAt.x, -34}, {340, 50});
    popup->txtLanguage->alignment = TextAnchor::MiddleLeft;
    // The picture shares the second line with the text caption. Its left edge meets the caption's:
    // 170 back from the label's centre, then half of its own width at the 0.8 scale.
    popup->imgLanguageName = build::Icon("imgLanguageName", languageRow, "ui_label_thai",
                                         {labelAt.x - 170 + theme::kLabelPicture.x * 0.5f * 0.8f, -34},
                                         theme::kLabelPicture * 0.8f);  // the caption's size
    Chevron(languageRow);
    // Counts inwards from the right edge: padding, chevron, one gap, then half the flag.
    const float flagX = theme::kSettingRow.x * 0.5f - theme::kPadding - theme::kChevronSize.x - theme::kGap - theme::kFlag.x * 0.5f;
    popup->imgLanguageFlag = build::Icon("imgLanguageFlag", languageRow, "icon_flag_zh_hans", {flagX, 0}, theme::kFlag);
    build::Bind(language, popup, &SettingPopup::OnLanguageTapped);

    Button* rate = Row("OnRateTapped", p.content, theme::sprite::kRate, "给我们评分", nullptr);
    Chevron(rate->gameObject());
    build::Bind(rate, popup, &SettingPopup::OnRateTapped);
    popup->objButtonRate = rate->gameObject();

    Text* version = build::Label("txtVersion", p.content, "版本 " + platform::Device::AppVersion(), theme::kCaption,
                                 {0, theme::kPadding + 28}, {600, 56});
    // Anchored to the bottom edge, so the version follows it when the height changes. The 28 in
    // its position is half the text's height of 56, which leaves one padding below it.
    version->transform()->anchorMin = version->transform()->anchorMax = {0.5f, 0.0f};
    // The order from top to bottom. A row that should take part in the layout has to be listed
    // here as well as built.
    popup->entries = {sound->gameObject(), music->gameObject(), languageRow, rate->gameObject()};
    popup->frame = p.content->transform();
    popup->entriesTopInset = theme::kPopupHeaderBand + theme::kPadding;
    // Reserves the version line, its padding and two gaps, so that the last row stays clear of the
    // text; it has to change together with the label's height.
    popup->entriesBottomInset = theme::kPadding + 56 + theme::kGap * 2;
    popup->entriesGap = theme::kGap;

    // The language list opens over the settings.
    GameObject* holder = build::Fill("popupCacheLanguage", p.root);
    holder->SetActive(false);
    auto* cache = holder->AddComponent<CachePopup>();
    // Has to match the part after "Popups/" in the registration below.
    cache->popupFileName = "LanguageSelectPopup";
    popup->popupCacheLanguage = cache;
    return p.root;
}

// Only the builder functions are recorded here; nothing is created until a path is asked for, so
// this has to run before the first request.
void RegisterShellPopups() {
    Resources::Register("Popups/SettingPopup", BuildSettingPopup);
    Resources::Register("Popups/LanguageSelectPopup", BuildLanguageSelectPopup);
}
