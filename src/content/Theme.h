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
inline constexpr glm::vec2 kAdTagSize{130, 56};
inline constexpr glm::vec2 kVideoLoadingCard{800, 520};
inline constexpr glm::vec2 kVideoLoadingIcon{150, 150};

}  // namespace theme
