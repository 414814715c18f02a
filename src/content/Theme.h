#pragma once
// The look of every screen in one place: named colours, text styles, the standard sizes of buttons,
// cells, bars and popup frames, spacings, and the UI kit's picture names. Builders say
// theme::kPrimaryButton, never a colour or a size of their own. Sizes are canvas units on the
// 1080 x 1920 canvas; anything a finger taps is at least kMinTap on its smaller side.
#include <glm/vec2.hpp>

#include "engine/Color.h"
#include "engine/Text.h"

namespace theme {

constexpr Color Hex(unsigned rgb, float a = 1.0f) {
    return Color{float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

// ---- colours ------------------------------------------------------------------------------------
inline constexpr Color kInk = Hex(0x4A2F4F);        // text on light
inline constexpr Color kInkSoft = Hex(0x7A5A7E);    // secondary text
inline constexpr Color kOnColour = Hex(0xFFFFFF);   // text on coloured buttons
inline constexpr Color kWarning = Hex(0xE0436B);    // a message that something is wrong
inline constexpr Color kPink = Hex(0xF7A8C4);
inline constexpr Color kRose = Hex(0xE46FA1);
inline constexpr Color kLilac = Hex(0xC9A7F2);
inline constexpr Color kViolet = Hex(0x8E6CCF);
inline constexpr Color kMint = Hex(0x9FE3C9);
inline constexpr Color kButter = Hex(0xFCE38A);
inline constexpr Color kCream = Hex(0xFFF4E0);
inline constexpr Color kWhite = Hex(0xFFFFFF);
inline constexpr Color kBarTint = Hex(0xFFF7FA, 0.94f);  // top and bottom bars over the backdrop
inline constexpr Color kDimmer = Hex(0x2A1630);          // behind popups; its alpha is the popup's
inline constexpr float kDimmerAlpha = 0.55f;

// ---- text ---------------------------------------------------------------------------------------
struct TextStyle {
    int size;
    Color color;
    FontStyle style;
    TextAnchor align;
};
// Never below 28 units: that is what still reads on a phone.
inline constexpr TextStyle kTitle{64, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kPopupTitle{56, kOnColour, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kHeading{48, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kBody{40, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kBodyLeft{40, kInk, FontStyle::Normal, TextAnchor::MiddleLeft};
inline constexpr TextStyle kCaption{32, kInkSoft, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kSmall{28, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kWarningText{34, kWarning, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kOnButton{46, kOnColour, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kOnSmallButton{36, kOnColour, FontStyle::Bold, TextAnchor::MiddleCenter};

// ---- spacing and sizes ----------------------------------------------------------------------------
inline constexpr float kMinTap = 120;        // smallest side of anything tapped
inline constexpr float kGap = 24;            // between neighbours
inline constexpr float kGapSmall = 12;
inline constexpr float kMargin = 40;         // from the screen's edges
inline constexpr float kPadding = 48;        // inside panels and popups
inline constexpr glm::vec2 kCanvas{1080, 1920};
inline constexpr float kTopBarHeight = 180;
inline constexpr float kBottomBarHeight = 200;

// ---- pictures of the UI kit -------------------------------------------------------------------------
namespace sprite {
inline constexpr const char* kBackdrop = "ui_backdrop";
inline constexpr const char* kPanelWhite = "ui_panel_white";
inline constexpr const char* kPanelCream = "ui_panel_cream";
inline constexpr const char* kPopupFrame = "ui_popup_frame";
inline constexpr const char* kRibbon = "ui_popup_header_ribbon";
inline constexpr const char* kButtonPink = "ui_button_pink";
inline constexpr const char* kButtonViolet = "ui_button_violet";
inline constexpr const char* kButtonMint = "ui_button_mint";
inline constexpr const char* kButtonYellow = "ui_button_yellow";
inline constexpr const char* kButtonGrey = "ui_button_grey";
inline constexpr const char* kButtonRound = "ui_button_round";
inline constexpr const char* kClose = "ui_close";
inline constexpr const char* kBack = "ui_back";
inline constexpr const char* kTabNormal = "ui_tab_normal";
inline constexpr const char* kTabSelected = "ui_tab_selected";
inline constexpr const char* kCell = "ui_cell_item";
inline constexpr const char* kCellSelected = "ui_cell_item_selected";
inline constexpr const char* kCheck = "ui_check_mark";
inline constexpr const char* kInputField = "ui_input_field";
inline constexpr const char* kRedDot = "ui_red_dot";
inline constexpr const char* kNewTag = "ui_new_tag";
inline constexpr const char* kVideo = "ui_video_badge";
inline constexpr const char* kLock = "ui_lock";
inline constexpr const char* kCoin = "ui_coin";
inline constexpr const char* kProgressTrack = "ui_progress_track";
inline constexpr const char* kProgressFill = "ui_progress_fill";
inline constexpr const char* kSparkle = "ui_sparkle";
}  // namespace sprite

// ---- buttons ------------------------------------------------------------------------------------
struct ButtonStyle {
    const char* sprite;
    glm::vec2 size;
    TextStyle text;
};
inline constexpr ButtonStyle kPrimaryButton{sprite::kButtonPink, {520, 150}, kOnButton};
inline constexpr ButtonStyle kSecondaryButton{sprite::kButtonViolet, {520, 150}, kOnButton};
inline constexpr ButtonStyle kConfirmButton{sprite::kButtonMint, {400, 140}, kOnButton};
inline constexpr ButtonStyle kCancelButton{sprite::kButtonGrey, {400, 140}, kOnButton};
inline constexpr ButtonStyle kSmallButton{sprite::kButtonPink, {300, 120}, kOnSmallButton};
// A round button that holds an icon (top and bottom bars, tools beside the doll).
inline constexpr glm::vec2 kRoundButton{150, 150};
inline constexpr glm::vec2 kRoundIcon{96, 96};
inline constexpr glm::vec2 kCloseButton{130, 130};
inline constexpr glm::vec2 kBadge{44, 44};

// ---- popups, tabs, cells ------------------------------------------------------------------------
inline constexpr glm::vec2 kPopupFrame{940, 1180};
inline constexpr glm::vec2 kPopupSmall{900, 720};
inline constexpr glm::vec2 kRibbonSize{700, 170};
inline constexpr glm::vec2 kTab{150, 150};
inline constexpr glm::vec2 kTabIcon{104, 104};
inline constexpr glm::vec2 kInputSize{720, 130};

// ---- settings, language list, notices (the UI shell) ----------------------------------------------
namespace sprite {
inline constexpr const char* kSettings = "icon_home_settings";
inline constexpr const char* kSoundOn = "icon_sound_on";
inline constexpr const char* kSoundOff = "icon_sound_off";
inline constexpr const char* kMusicOn = "icon_music_on";
inline constexpr const char* kMusicOff = "icon_music_off";
inline constexpr const char* kLanguage = "icon_language";
inline constexpr const char* kRate = "ui_star_full";
inline constexpr const char* kSwitchOn = "ui_switch_on";
inline constexpr const char* kSwitchOff = "ui_switch_off";
inline constexpr const char* kChevron = "ui_chevron";
inline constexpr const char* kNoticeOk = "ui_check_mark";
inline constexpr const char* kNoticeFailed = "ui_notice_failed";
}  // namespace sprite
inline constexpr TextStyle kRowLabel{48, kInk, FontStyle::Bold, TextAnchor::MiddleLeft};
inline constexpr TextStyle kRowValue{36, kInkSoft, FontStyle::Normal, TextAnchor::MiddleRight};
inline constexpr TextStyle kNotice{40, kInk, FontStyle::Bold, TextAnchor::MiddleLeft};
inline constexpr float kSettingPopupWidth = 900;
inline constexpr float kPopupHeaderBand = 172;  // the frame's coloured top, under the ribbon
inline constexpr glm::vec2 kSettingRow{780, 170};
inline constexpr glm::vec2 kSettingIcon{104, 104};
inline constexpr glm::vec2 kSwitch{216, 120};
inline constexpr glm::vec2 kChevronSize{40, 56};
inline constexpr glm::vec2 kLanguagePopup{940, 1450};
inline constexpr glm::vec2 kLabelPicture{200, 64};  // a label drawn as a picture, at the labels' size
inline constexpr glm::vec2 kLanguageCell{400, 150};
inline constexpr glm::vec2 kFlag{100, 72};
inline constexpr glm::vec2 kFlagSmall{76, 54};
inline constexpr glm::vec2 kNoticeSize{820, 160};
inline constexpr glm::vec2 kNoticeIcon{92, 92};
// The two answers of a small question, side by side inside its frame.
inline constexpr ButtonStyle kDialogConfirm{sprite::kButtonMint, {330, 140}, kOnButton};
inline constexpr ButtonStyle kDialogCancel{sprite::kButtonGrey, {330, 140}, kOnButton};
inline constexpr float kNoticeY = -520;        // notices sit in the lower half, clear of the doll
inline constexpr float kNoticeSeconds = 2.0f;  // then they go by themselves

// ---- the dress-up screen ------------------------------------------------------------------------
namespace sprite {
inline constexpr const char* kIconHome = "icon_dress_home";
inline constexpr const char* kIconQuest = "icon_home_quest";
inline constexpr const char* kIconWardrobe = "icon_home_wardrobe";
inline constexpr const char* kIconGallery = "icon_home_gallery";
inline constexpr const char* kIconStore = "icon_home_store";
inline constexpr const char* kIconRandom = "icon_home_random";
inline constexpr const char* kIconUndo = "icon_home_undo";
inline constexpr const char* kIconRedo = "icon_dress_redo";
inline constexpr const char* kIconLayer = "icon_home_layer";
inline constexpr const char* kIconReset = "icon_home_reset";
inline constexpr const char* kIconHairColor = "icon_dress_hair";
inline constexpr const char* kIconSave = "icon_home_save";
inline constexpr const char* kIconNone = "icon_dress_none";
inline constexpr const char* kSwatch = "ui_swatch";          // white: the preset's colour tints it
inline constexpr const char* kSwatchRing = "ui_swatch_ring";
inline constexpr const char* kSliderFill = "ui_slider_fill";  // white: tinted per component
inline constexpr const char* kItemIconPrefix = "icon_item_";  // + the catalogue picture name
inline constexpr const char* kTabIconPrefix = "icon_tab_";    // + the category name
}  // namespace sprite
inline constexpr glm::vec2 kDressBarButton{132, 132};  // top bar
inline constexpr float kDressBarIconFill = 0.64f;      // an icon inside its round button
inline constexpr glm::vec2 kDressTool{144, 144};       // beside the doll
inline constexpr float kDressToolGap = 22;
inline constexpr glm::vec2 kDressCounter{70, 70};      // the random button's free-count box
inline constexpr TextStyle kDressCounterText{34, kOnColour, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr float kDressDollScale = 0.8f;
inline constexpr float kDressDollZoomScale = 1.6f;     // the face categories
inline constexpr float kDressDollFaceY = 315;          // the face's height over the doll's middle, doll units
inline constexpr float kDressTabStrip = 176;           // height of the category strip
inline constexpr float kDressTabGap = 14;
inline constexpr float kDressPageHeight = 640;         // the open item page
inline constexpr float kDressPanelMargin = 17;         // the bottom panel's inset: pages 1022 wide, cells of a whole 188
inline constexpr float kItemIconFill = 0.8f;           // an item's picture inside its cell
inline constexpr glm::vec2 kItemCheck{72, 72};
inline constexpr glm::vec2 kItemVideo{70, 70};
inline constexpr glm::vec2 kItemNewTag{100, 50};
inline constexpr float kHairBarHeight = 164;
inline constexpr glm::vec2 kHairSwatch{120, 120};
inline constexpr float kHairSwatchGap = 14;
inline constexpr glm::vec2 kHairPanelPopup{940, 1260};
inline constexpr glm::vec2 kHairPreview{440, 330};
inline constexpr glm::vec2 kSliderSize{520, 120};
inline constexpr float kSliderTrack = 36;
inline constexpr Color kSliderRed = Hex(0xFF6B6B);
inline constexpr Color kSliderGreen = Hex(0x5CCB8F);
inline constexpr Color kSliderBlue = Hex(0x6B9BF2);
inline constexpr glm::vec2 kSliderHandle{84, 84};
inline constexpr TextStyle kSliderLabel{44, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kSliderValue{40, kInk, FontStyle::Normal, TextAnchor::MiddleRight};
inline constexpr glm::vec2 kHexField{340, 130};
inline constexpr glm::vec2 kDressPopup{900, 760};
inline constexpr glm::vec2 kDressPopupTall{900, 980};
inline constexpr ButtonStyle kDressPopupButton{sprite::kButtonPink, {360, 140}, kOnButton};
inline constexpr ButtonStyle kDressPopupButtonAlt{sprite::kButtonGrey, {360, 140}, kOnButton};
inline constexpr ButtonStyle kDressPopupWide{sprite::kButtonPink, {620, 140}, kOnButton};
inline constexpr ButtonStyle kDressPopupWideAlt{sprite::kButtonViolet, {620, 140}, kOnButton};
inline constexpr ButtonStyle kDressPopupWideGrey{sprite::kButtonGrey, {620, 140}, kOnButton};

// ---- home screen and doll list ---------------------------------------------------------------------
namespace home {
// The feature buttons of the top bar: round buttons with a caption, in one row from the left (the
// settings gear is the first of the photo editor's tools on the right).
inline constexpr glm::vec2 kFeatureButton{120, 120};
inline constexpr glm::vec2 kFeatureCell{125, 168};   // a button and its caption
inline constexpr int kFeatureColumns = 8;
inline constexpr float kFeatureCaptionHeight = 40;
inline constexpr float kGearRoom = 0;
inline constexpr float kTopPadding = 28;
// The photo card and its save button.
inline constexpr glm::vec2 kPhotoCard{640, 850};
inline constexpr glm::vec2 kPhotoView{590, 800};
inline constexpr float kPhotoDollScale = 0.66f;
inline constexpr float kPhotoDollY = -40;
// The bottom: the doll list above the tab bar.
inline constexpr float kListPanelHeight = 500;
inline constexpr float kTabBarHeight = 190;
inline constexpr glm::vec2 kDollCell{320, 416};     // fits the photo editor's page
inline constexpr glm::vec2 kCellPicture{176, 323};   // the doll's picture (its canvas's proportions)
inline constexpr glm::vec2 kCellButton{120, 120};
inline constexpr float kCellSpacing = 20;
inline constexpr float kCellNameHeight = 50;
// Names and small captions in the regular weight: the bold one fills in dense characters.
inline constexpr TextStyle kCellName{32, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kAddCaption{40, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kFeatureCaption{32, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr TextStyle kTabCaption{32, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr glm::vec2 kAddIcon{170, 170};
inline constexpr glm::vec2 kCellIcon{84, 84};
// Small confirmations and notices.
inline constexpr glm::vec2 kConfirmPopup{880, 780};
inline constexpr glm::vec2 kConfirmDoll{140, 257};  // the doll asked about (its picture's proportions)
inline constexpr glm::vec2 kNamePopup{900, 700};
inline constexpr float kPopupHeader = 170;  // the frame's coloured top and the panel's edge
inline constexpr ButtonStyle kDeleteButton{theme::sprite::kButtonPink, {320, 140}, kOnButton};
inline constexpr ButtonStyle kKeepButton{theme::sprite::kButtonGrey, {320, 140}, kOnButton};
namespace sprite {
inline constexpr const char* kAdd = "icon_home_add";
inline constexpr const char* kRename = "icon_home_rename";
inline constexpr const char* kDressUp = "icon_home_dressup";
inline constexpr const char* kDelete = "icon_home_delete";
inline constexpr const char* kSave = "icon_home_save";
inline constexpr const char* kDollTab = "icon_tab_doll";
inline constexpr const char* kPhotoBackground = "loading_bg_01";
}  // namespace sprite
}  // namespace home

// ---- the photo editor (scene 2) ------------------------------------------------------------------
namespace editor {
// The photo as the capture takes it (2:3, the canvas's height), shown shrunk into its frame.
inline constexpr glm::vec2 kPhotoSize{1280, 1920};
inline constexpr float kFrameBorder = 12;          // the white frame around the photo
inline constexpr glm::vec4 kPanelInset{12, 8, 12, 16};  // ui_panel_white's card inside its box: left, top, right, bottom
inline constexpr Color kPhotoBackdrop = Hex(0xFFFFFF);
// The tools beside the photo: round buttons with a caption, in a column each side.
inline constexpr glm::vec2 kToolButton{130, 130};
inline constexpr glm::vec2 kToolCell{196, 176};    // a button and its caption
inline constexpr float kToolCaptionHeight = 40;
inline constexpr TextStyle kToolCaption{28, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
// The bottom: a strip of tabs over the open page.
inline constexpr float kTabStripHeight = 164;
inline constexpr glm::vec2 kTab{150, 150};
inline constexpr glm::vec2 kTabIcon{86, 86};
inline constexpr float kTabGap = 10;
inline constexpr TextStyle kTabCaption{28, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr float kPageHeight = 440;
inline constexpr glm::vec2 kItemCell{196, 196};
inline constexpr glm::vec2 kItemSpacing{14, 14};
inline constexpr float kItemPictureFill = 0.78f;
inline constexpr glm::vec2 kItemVideo{64, 64};
inline constexpr glm::vec2 kItemNewTag{96, 48};
// A placed object's control panel: the frame hugging the object and the handles round it.
inline constexpr glm::vec2 kHandle{120, 120};
inline constexpr float kPanelLine = 5;
inline constexpr float kPanelMargin = 14;
inline constexpr Color kPanelLineColour = Hex(0xE46FA1, 0.9f);
inline constexpr float kRotateHandleDegrees = 130;  // from the object's x axis
inline constexpr float kDeleteHandleDegrees = 50;
inline constexpr float kFlipHandleDegrees = 230;
inline constexpr float kScaleHandleDegrees = 310;
inline constexpr float kCloseHandleDegrees = 270;
// The bubble's text, in photo units (the photo is shown at about half size).
inline constexpr TextStyle kBubbleText{56, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr int kBubbleTextMin = 40;          // still 28 on screen at the bubble's first size
inline constexpr float kBubbleTextWidth = 0.8f;    // of the bubble's width
inline constexpr float kBubbleTextHeight = 0.34f;  // of its height
inline constexpr float kBubbleTextY = 0.06f;       // above the middle (the tail hangs below)
inline constexpr int kBubbleTextLimit = 24;
// The doll's touch area inside its 1024 x 1024 holder (the doll's picture: 0.9 of its canvas).
inline constexpr glm::vec2 kDollControl{470, 960};
inline constexpr glm::vec2 kDollControlAt{0, -100};
inline constexpr TextStyle kEmptyHint{36, kInkSoft, FontStyle::Normal, TextAnchor::MiddleCenter};
// The top bar in background editing.
inline constexpr TextStyle kModeTitle{48, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr glm::vec2 kQuestionPopup{880, 640};
inline constexpr glm::vec2 kClearPopup{880, 780};
inline constexpr glm::vec2 kColourPopup{900, 1000};
inline constexpr glm::vec2 kColourPreview{440, 220};
namespace sprite {
inline constexpr const char* kScale = "icon_editor_scale";
inline constexpr const char* kRotate = "icon_editor_rotate";
inline constexpr const char* kFlip = "icon_home_flip";
inline constexpr const char* kDelete = "icon_home_delete";
inline constexpr const char* kClose = "ui_check_mark";
inline constexpr const char* kBack = "ui_back";
inline constexpr const char* kUndo = "icon_home_undo";
inline constexpr const char* kRedo = "icon_dress_redo";
inline constexpr const char* kClear = "icon_home_reset";
inline constexpr const char* kNewPhoto = "icon_home_add";
inline constexpr const char* kSave = "icon_home_save";
inline constexpr const char* kPicture = "icon_home_photo";
inline constexpr const char* kShare = "icon_home_share";
inline constexpr const char* kDressUp = "icon_home_dressup";
inline constexpr const char* kTabDolls = "icon_tab_doll";
inline constexpr const char* kTabBackgrounds = "icon_tab_background";
inline constexpr const char* kTabStickers = "icon_tab_sticker";
inline constexpr const char* kTabBubbles = "icon_tab_bubble";
inline constexpr const char* kTabPhotos = "icon_tab_photos";
inline constexpr const char* kTabBackgroundSlots = "icon_tab_backgrounds";
inline constexpr const char* kTabFurniture = "icon_tab_furniture";
inline constexpr const char* kTabExterior = "icon_tab_exterior";
inline constexpr const char* kTabEvents = "icon_tab_event";
}  // namespace sprite
}  // namespace editor

// ---- photo gallery, previews, pictures and sharing --------------------------------------------------
namespace gallery {
// The photo as the editor composes it (its decoreView), which thumbnails and previews show scaled.
inline constexpr glm::vec2 kPhotoSize = editor::kPhotoSize;
// The slot cells, in two shapes: in the gallery a 2:3 thumbnail with the name and the cell's button
// (view, or edit for a background) under it; on the editor's low tab page the thumbnail with the
// name and the button beside it.
inline constexpr float kCellEdge = 20;
inline constexpr glm::vec2 kThumb{344, 516};
inline constexpr float kCellFooter = 164;
inline constexpr glm::vec2 kCell{384, 20 + 516 + 8 + 164};
inline constexpr glm::vec2 kThumbRow{240, 360};
inline constexpr float kRowEdge = 22;
inline constexpr float kRowColumn = 150;  // the name and the button beside the thumbnail
inline constexpr glm::vec2 kCellRow{22 + 240 + 16 + 150 + 16, 416};
inline constexpr float kThumbBorder = 6;           // a soft frame round the thumbnail
inline constexpr Color kThumbBorderColour = Hex(0xF3D9E6);
inline constexpr glm::vec2 kCellEmptyIcon{150, 150};
inline constexpr float kCellEmptyAlpha = 0.35f;
inline constexpr glm::vec2 kCellButton{150, 150};
inline constexpr glm::vec2 kCellButtonRow{136, 136};
inline constexpr glm::vec2 kCellLock{120, 120};
inline constexpr glm::vec2 kCellCheck{84, 84};
inline constexpr Color kCellLockVeil = Hex(0xF3E8FB, 0.92f);  // a soft lilac over a locked slot
inline constexpr float kCellSpacing = 24;
inline constexpr TextStyle kCellName{40, kInk, FontStyle::Bold, TextAnchor::MiddleLeft};
inline constexpr TextStyle kCellNameLocked{40, kInkSoft, FontStyle::Normal, TextAnchor::MiddleLeft};
inline constexpr TextStyle kCellNameRow{36, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kCellNameRowLocked{36, kInkSoft, FontStyle::Normal, TextAnchor::MiddleCenter};
inline constexpr float kMinCellScale = 0.8f;  // a cell never shrinks below: its text and button stay readable
// The gallery popup.
inline constexpr glm::vec2 kGalleryPopup{960, 1480};  // clear of a banner at the top or the bottom
inline constexpr int kGalleryColumns = 2;
inline constexpr ButtonStyle kCreateButton{sprite::kButtonPink, {460, 140}, kOnButton};
// The preview: the photo large, its buttons in a row under it.
inline constexpr glm::vec2 kPreviewPopup{960, 1480};
inline constexpr glm::vec2 kPreviewPhoto{560, 840};
inline constexpr glm::vec2 kPreviewButton{150, 150};
inline constexpr float kPreviewButtonGap = 40;
inline constexpr TextStyle kButtonCaption{32, kInk, FontStyle::Normal, TextAnchor::MiddleCenter};
// The flash after a picture and the share popup.
inline constexpr glm::vec2 kFlashCard{700, 1010};
inline constexpr glm::vec2 kFlashPicture{640, 960};
inline constexpr glm::vec2 kSharePopup{960, 1480};
inline constexpr glm::vec2 kSharePicture{440, 660};
inline constexpr float kPictureCardEdge = 16;
inline constexpr glm::vec2 kHdSwitch{216, 120};
inline constexpr glm::vec2 kHdRow{660, 130};
inline constexpr TextStyle kHdLabel{40, kInk, FontStyle::Bold, TextAnchor::MiddleLeft};
// The small questions: a locked slot's video, the missing permission.
inline constexpr glm::vec2 kAdVideoPopup{900, 760};
inline constexpr glm::vec2 kAdVideoIcon{150, 150};
inline constexpr glm::vec2 kPermissionPopup{900, 860};
inline constexpr glm::vec2 kPermissionIcon{130, 130};
namespace sprite {
inline constexpr const char* kView = "icon_gallery_view";
inline constexpr const char* kEdit = "icon_home_rename";
inline constexpr const char* kRemove = "icon_home_delete";
inline constexpr const char* kDownload = "icon_home_save";
inline constexpr const char* kShare = "icon_home_share";
inline constexpr const char* kAlbum = "icon_tab_photos";
inline constexpr const char* kCamera = "icon_home_photo";
}  // namespace sprite
}  // namespace gallery

// ---- the paint scene ------------------------------------------------------------------------------
namespace paint {
inline constexpr glm::vec2 kPaper{960, 1200};       // the paper, one picture pixel a canvas unit
inline constexpr float kPaperFrame = 24;            // the card's edge round the paper
inline constexpr float kToolPanelHeight = 380;      // the palette and the tools under the paper
inline constexpr glm::vec2 kTool{150, 150};
inline constexpr glm::vec2 kSwatch{124, 124};       // the tap area; the colour disc is a little smaller
inline constexpr float kSwatchFill = 0.86f;
inline constexpr float kSwatchGap = 14;
inline constexpr glm::vec2 kSizeButton{136, 136};
inline constexpr float kMarkScale = 1.18f;          // the ring round the chosen colour, size or tool
inline constexpr float kSizeDotScale = 1.6f;        // a size button's dot: the brush's width on screen, enlarged
inline constexpr Color kPaperColour = Hex(0xFFFDF8);
inline constexpr Color kDotColour = Hex(0x4A2F4F);
// The palette: the art direction's colours, a deep one first.
inline constexpr Color kPalette[] = {Hex(0x3D3A4B), Hex(0xE46FA1), Hex(0xFF8C7A), Hex(0xFCE38A),
                                     Hex(0x3FB8A9), Hex(0x9CCBF5), Hex(0x8E6CCF)};
inline constexpr float kBrushSizes[] = {6, 14, 28};  // radii
namespace sprite {
inline constexpr const char* kBrush = "icon_home_paint";
inline constexpr const char* kEraser = "icon_paint_eraser";
inline constexpr const char* kClear = "icon_home_reset";
}  // namespace sprite
}  // namespace paint

// ---- ads: the test network's overlay and the video loading panel ----------------------------------
inline constexpr Color kAdBackdrop = Hex(0xFFF4E0);    // behind a full-screen test ad
inline constexpr Color kAdVideo = Hex(0x4A2F4F);       // the video area
inline constexpr Color kAdVideoBar = Hex(0xE46FA1);    // how far the video has run
inline constexpr Color kAdBanner = Hex(0xFFFFFF);      // the banner strip
inline constexpr Color kAdTag = Hex(0xFCE38A);         // the "广告" tag
inline constexpr TextStyle kAdBannerText{32, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kAdTagText{28, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kAdHeadline{72, kInk, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr TextStyle kAdVideoText{40, kOnColour, FontStyle::Bold, TextAnchor::MiddleCenter};
inline constexpr glm::vec2 kAdCard{900, 1080};
inline constexpr glm::vec2 kAdVideoArea{780, 460};
inline constexpr glm::vec2 kAdPlayIcon{180, 180};
inline constexpr glm::vec2 kAdProgress{780, 40};
inline constexpr glm::vec2 kAdTagSize{84, 40};
inline constexpr glm::vec2 kVideoLoadingCard{800, 480};
inline constexpr glm::vec2 kVideoLoadingIcon{150, 150};

// ---- the logo lockup (start-up screen, loading screen) -------------------------------------------
namespace sprite {
inline constexpr const char* kLogo = "ui_logo";  // 1000 x 390
}  // namespace sprite
inline constexpr float kLogoAspect = 390.0f / 1000.0f;  // height over width
inline constexpr float kSplashLogoWidth = 920;
inline constexpr glm::vec2 kSplashLogoAt{0, 300};
inline constexpr float kSplashLogoFrom = 0.82f;    // its scale when the entrance starts
inline constexpr float kSplashLogoEntrance = 0.7f;  // seconds
inline constexpr float kLoadingLogoWidth = 480;
inline constexpr glm::vec2 kLoadingLogoAt{0, -510};  // between the doll's feet and the bar

}  // namespace theme
