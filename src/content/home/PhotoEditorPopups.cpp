// The photo editor's own questions and notices: save before leaving (back and the other exits),
// save before the gallery, save the background being edited, the clear / delete question (its yes
// is bound anew by each use), the saved and not-saved notices, and the background colour picker.
#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "content/ui/MainPopups.h"
#include "decoration/DecoreSceneController.h"
#include "dressup/ColorPickerPanel.h"
#include "engine/InputField.h"
#include "engine/Slider.h"

namespace home {

namespace {

// Handlers for the two answers, listed no first and yes second. Both have the same type, so
// swapping them would compile and silently turn a refusal into a consent.
struct Answers {
    void (DecoreSceneController::*no)();
    void (DecoreSceneController::*yes)();
};

// A question with two answers; its close button only closes it.
GameObject* BuildQuestion(const char* name, GameObject* canvas, DecoreSceneController* scene, const char* title,
                          const char* question, const char* noCaption, const char* yesCaption, Answers answers,
                          const char* noName, const char* yesName) {
    using namespace theme::editor;
    // The caller gives the root's name and both button names as well as the texts, so questions
    // built from this one layout stay distinguishable in the tree.
    build::PopupOptions options;
    options.title = title;
    options.size = kQuestionPopup;
    build::PopupParts p = build::PopupShell(name, canvas, options);
    const glm::vec2 size = kQuestionPopup;
    build::Label("txtQuestion", p.content, question, theme::kBody, {0, 40}, {size.x - 2 * theme::kPadding, 220});
    Button* no = build::TextButton(noName, p.content, theme::kDialogCancel, noCaption, {0, 0});
    Button* yes = build::TextButton(yesName, p.content, theme::kDialogConfirm, yesCaption, {0, 0});
    // Both buttons were created at the origin; the row sets them side by side. Its y is the
    // buttons' centre, measured up from the bottom edge: padding, half a button's height, then one
    // more gap.
    build::Row({no->gameObject(), yes->gameObject()},
               -size.y * 0.5f + theme::kPadding + theme::kDialogConfirm.size.y * 0.5f + theme::kGap, theme::kPadding);
    // No hide is bound to either answer here, unlike the colour picker's apply, so closing after
    // an answer is left to the controller's handlers.
    build::Bind(no, scene, answers.no);
    build::Bind(yes, scene, answers.yes);
    return p.root;
}

// Lays the popup out from both ends: the doll's picture hangs from the header, the buttons stand
// on the bottom padding, and the message gets whatever height remains. The message and the yes
// button are handed to the controller, because both change with each use.
GameObject* BuildClearPopup(GameObject* canvas, DecoreSceneController* scene) {
    using namespace theme::editor;
    build::PopupOptions options;
    options.title = "确认";
    options.size = kClearPopup;
    build::PopupParts p = build::PopupShell("objClearPopup", canvas, options);
    const glm::vec2 size = kClearPopup;
    // Coordinates start at the popup's centre with y upwards, so this is the lower edge of the
    // header.
    const float top = size.y * 0.5f - theme::home::kPopupHeader;
    // The doll asked about, when a doll is.
    Image* doll = build::Picture("imgDeleteDoll", p.content, nullptr, {0, top - theme::home::kConfirmDoll.y * 0.5f},
                                 theme::home::kConfirmDoll);
    doll->preserveAspect = true;
    // Hidden at first, since a question that isn't about a doll has no sprite to show here. Its
    // room stays reserved either way: the text's top edge below is computed from the picture's
    // full height.
    doll->gameObject()->SetActive(false);
    const float buttonsY = -size.y * 0.5f + theme::kPadding + theme::home::kDeleteButton.size.y * 0.5f;
    const float textTop = top - theme::home::kConfirmDoll.y - theme::kGapSmall;
    // The label is placed by its centre and height, so both edges are needed. With textTop at 100
    // and textBottom at -60 it is centred at 20 and is 160 high. A taller picture or button
    // shrinks the text, not the popup.
    const float textBottom = buttonsY + theme::home::kDeleteButton.size.y * 0.5f + theme::kGapSmall;
    Text* message = build::Label("txtClearPopup", p.content, "", theme::kBody, {0, (textTop + textBottom) * 0.5f},
                                 {size.x - 2 * theme::kPadding, textTop - textBottom});
    message->supportRichText = false;  // a doll's name is shown as typed
    Button* yes = build::TextButton("buttonYesClearPopup", p.content, theme::home::kDeleteButton, "确定", {0, 0});
    Button* no = build::TextButton("HideClearPopup", p.content, theme::home::kKeepButton, "取消", {0, 0});
    build::Row({no->gameObject(), yes->gameObject()}, buttonsY, theme::kGap * 2);
    build::Bind(no, scene, &DecoreSceneController::HideClearPopup);
    // Left without a handler here: until a use of the question binds one, pressing yes has no
    // action from this builder.
    scene->buttonYesClearPopup = yes;
    scene->txtClearPopup = message;
    return p.root;
}

// Builds the slider's parts from back to front: track, coloured fill, knob. The fill and the knob
// each get an area of their own as parent, because the slider moves them relative to that parent.
Slider* BuildSlider(const std::string& name, GameObject* parent, glm::vec2 pos, Color tint) {
    GameObject* root = build::Node(name, parent, pos, theme::kSliderSize);
    // A fully transparent image over the whole slider rectangle, so the touch area isn't limited
    // to the thin track.
    Image* hit = root->AddComponent<Image>();
    hit->color = Color::clear();
    auto* slider = root->AddComponent<Slider>();
    const float track = theme::kSliderTrack, handle = theme::kSliderHandle.x;
    build::Picture("track", root, theme::sprite::kProgressTrack, {0, 0}, {theme::kSliderSize.x - handle * 0.5f, track});
    // Eight units smaller than the track in both directions, which leaves a rim of four units of
    // track visible round the fill.
    GameObject* fillArea = build::Node("fillArea", root, {0, 0}, {theme::kSliderSize.x - handle * 0.5f - 8, track - 8});
    Image* fill = build::Picture("fill", fillArea, theme::sprite::kSliderFill, {0, 0}, {0, 0});
    fill->type = Image::Type::Sliced;
    fill->color = tint;
    // Narrower by one handle, so that the knob's centre stops half a handle before each end. A 400
    // wide slider with a 60 wide handle lets the centre travel from -170 to 170, and the knob's
    // edges just reach -200 and 200.
    GameObject* handleArea = build::Node("handleArea", root, {0, 0}, {theme::kSliderSize.x - handle, theme::kSliderSize.y});
    Image* knob = build::Picture("handle", handleArea, theme::sprite::kSwatch, {0, 0}, {handle, 0});
    // The height is written as a difference from the handle area's, for a knob stretched over that
    // area. With a slider 90 high and a handle of 70 it is -20, and 90 - 20 gives back a round
    // knob of 70.
    knob->transform()->sizeDelta = {handle, handle - theme::kSliderSize.y};
    slider->fillRect = fill->transform();
    slider->handleRect = knob->transform();
    slider->targetGraphic = knob;
    return slider;
}

// The plain background's colour: a sample, three sliders, the "#RRGGBB" field and apply.
GameObject* BuildColourPicker(GameObject* canvas) {
    using namespace theme::editor;
    build::PopupOptions options;
    options.title = "背景颜色";
    options.size = kColourPopup;
    build::PopupParts p = build::PopupShell("objColorPicker", canvas, options);
    const glm::vec2 frame = kColourPopup;
    GameObject* content = p.content;
    // Added before its controls exist; the fields it works with are filled in one by one below.
    auto* panel = content->AddComponent<ColorPickerPanel>();

    const float previewY = frame.y * 0.5f - 150 - kColourPreview.y * 0.5f;
    Image* card = build::Picture("preview", content, theme::sprite::kPanelCream, {0, previewY}, kColourPreview);
    // The sample is 32 smaller than its card, so a cream border of 16 shows on each side, even
    // round a white sample.
    Image* sample = build::ColourBox("imgBackgroundPreview", card->gameObject(), Color::white(), {0, 0},
                                     kColourPreview - glm::vec2{32, 32});
    panel->imgBackgroundPreview = sample;

    const char* names[3] = {"R", "G", "B"};
    const char* captions[3] = {"红", "绿", "蓝"};
    const Color tints[3] = {theme::kSliderRed, theme::kSliderGreen, theme::kSliderBlue};
    Slider* sliders[3];
    Text* values[3];
    // From here y is the centre of the next row and moves downwards as rows are added.
    float y = previewY - kColourPreview.y * 0.5f - theme::kGap - theme::kSliderSize.y * 0.5f;
    // The index ties name, caption, tint, slider and value together; the assignments after the
    // loop rely on 0, 1, 2 being red, green, blue.
    for (int c = 0; c < 3; ++c) {
        GameObject* row = build::Node(std::string("row") + names[c], content, {0, y},
                                      {frame.x - 2 * theme::kPadding, theme::kSliderSize.y});
        // Centred 40 inside the row's left end and 80 wide, so the caption starts exactly at the
        // popup's padding.
        build::Label("txtName", row, captions[c], theme::kSliderLabel, {-(frame.x * 0.5f - theme::kPadding - 40), 0}, {80, 80});
        sliders[c] = BuildSlider(std::string("slider") + names[c], row, {-10, 0}, tints[c]);
        values[c] = build::Label(std::string("textValue") + names[c], row, "0", theme::kSliderValue,
                                 {frame.x * 0.5f - theme::kPadding - 70, 0}, {120, 80});
        y -= theme::kSliderSize.y + theme::kGapSmall;
    }
    panel->sliderR = sliders[0], panel->sliderG = sliders[1], panel->sliderB = sliders[2];
    panel->textValueR = values[0], panel->textValueG = values[1], panel->textValueB = values[2];

    // The loop has already stepped past the last slider, so this only widens the gap before the
    // colour code.
    y -= theme::kGapSmall;
    GameObject* hexRow = build::Node("rowHex", content, {0, y}, {frame.x - 2 * theme::kPadding, theme::kHexField.y});
    build::Label("txtHex", hexRow, "色号", theme::kSliderLabel, {-170, 0}, {160, 80});
    Image* fieldBox = build::Picture("inputHex", hexRow, theme::sprite::kInputField, {60, 0}, theme::kHexField, true);
    auto* field = fieldBox->gameObject()->AddComponent<InputField>();
    Text* fieldText = build::Label("Text", fieldBox->gameObject(), "", theme::kBody, {0, 0}, theme::kHexField - glm::vec2{40, 20});
    field->textComponent = fieldText;
    // Room for "#" and six hexadecimal digits.
    field->characterLimit = 7;
    panel->inputHex = field;

    Button* apply = build::TextButton("OnYesTapped", content, theme::kConfirmButton, "应用",
                                      {0, -frame.y * 0.5f + theme::kPadding + theme::kConfirmButton.size.y * 0.5f + 10});
    build::Bind(apply, panel, &ColorPickerPanel::OnYesTapped);
    // A second handler on the same button: one press both applies the colour and closes the popup.
    build::Bind(apply, p.popup, &AnimationPopup::OnHide);
    return p.root;
}

}  // namespace

// Builds each popup once and keeps its root on the controller, which needs them to show and hide.
// Without a canvas or a controller nothing is built and those fields stay as they were.
void BuildEditorPopups(GameObject* canvas, DecoreSceneController* scene) {
    if (!canvas || !scene) return;
    scene->objPopupSave = BuildQuestion("objPopupSave", canvas, scene, "保存照片", "照片有改动，要先保存吗？", "不保存",
                                        "保存", {&DecoreSceneController::OnLeaveSaveNo, &DecoreSceneController::OnLeaveSaveYes},
                                        "OnLeaveSaveNo", "OnLeaveSaveYes");
    scene->popupCacheGallerySave =
        BuildQuestion("popupCacheGallerySave", canvas, scene, "保存照片", "打开相册前，要先保存这张照片吗？", "不保存", "保存",
                      {&DecoreSceneController::OnGallerySaveNo, &DecoreSceneController::OnGallerySaveYes},
                      "OnGallerySaveNo", "OnGallerySaveYes");
    scene->objPopupSaveBackground =
        BuildQuestion("objPopupSaveBackground", canvas, scene, "保存背景", "背景有改动，要保存吗？", "不保存", "保存",
                      {&DecoreSceneController::CancelBackgroundDecore, &DecoreSceneController::SaveBackgroundDecore},
                      "CancelBackgroundDecore", "SaveBackgroundDecore");
    // Besides the root stored here, this call sets the controller's buttonYesClearPopup and
    // txtClearPopup.
    scene->objClearPopup = BuildClearPopup(canvas, scene);
    scene->objColorPicker = BuildColourPicker(canvas);
    // Notices ask nothing, so no controller method is bound to them.
    scene->objSaveNoti = BuildNotice("objSaveNoti", canvas, theme::sprite::kNoticeOk, "保存好啦！");
    scene->objSaveFailedNoti =
        BuildNotice("objSaveFailedNoti", canvas, theme::sprite::kNoticeFailed, "照片还是空的，放点东西再保存吧");
}

}  // namespace home
