/*
 * Builds the two hair colour controls: a bar of preset swatches that scrolls sideways, and a popup
 * that mixes a colour with three sliders or a hex field under a preview. The builders create and
 * place the objects and fill in the fields of ColorPickerHair and ColorPickerPanel; what a tap or
 * a drag does is decided in those components. The swatches, their tap indices and their marks all
 * follow the order of the catalog's preset list. The bar is handed back hidden, and the popup's
 * root is also stored on the controller when there is one.
 */
#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "content/Widgets.h"
#include "content/dressup/DressUpParts.h"
#include "dressup/ColorPickerHair.h"
#include "dressup/ColorPickerPanel.h"
#include "dressup/DollSkinController.h"
#include "engine/InputField.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"

namespace DressUpParts {

ColorPickerHair* BuildHairColorBar(GameObject* parent, float y) {
    const glm::vec2 size{theme::kCanvas.x - 2 * theme::kDressPanelMargin, theme::kHairBarHeight};
    Image* panel = build::Picture("objHairColorBar", parent, theme::sprite::kPanelWhite, {0, y}, size, true);
    GameObject* bar = panel->gameObject();
    auto* picker = bar->AddComponent<ColorPickerHair>();
    // Set before the swatches are made, because their count and colours are read back from the
    // picker below.
    picker->listHairColors = DollCatalog::Get().hairColorPresets.listHairColors;

    // Positions count from the bar's centre, so its left edge is at minus half the width. With a
    // bar 1000 wide and a gap of 20, left is -480, and a button 100 wide is centred at -430.
    const float left = -size.x * 0.5f + theme::kGap;
    Button* rgb = build::RoundButton("OnShowRGB", bar, theme::sprite::kIconHairColor,
                                     {left + theme::kHairSwatch.x * 0.5f, 0}, theme::kHairSwatch);
    build::Bind(rgb, picker, &ColorPickerHair::OnShowRGB);

    // The presets scroll sideways right of the panel button.
    const float areaLeft = left + theme::kHairSwatch.x + theme::kGap;
    // What remains between the button and the bar's right edge, less a small gap. The node is
    // placed by its centre, hence the half width added to areaLeft.
    const float areaWidth = size.x * 0.5f - theme::kGapSmall - areaLeft;
    GameObject* area = build::Node("presets", bar, {areaLeft + areaWidth * 0.5f, 0}, {areaWidth, size.y});
    Image* hit = area->AddComponent<Image>();
    hit->color = Color::clear();
    area->AddComponent<RectMask2D>();
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    const int n = static_cast<int>(picker->listHairColors.size());
    // The swatches, the gaps between them and a small gap at each end: 5 swatches of 100 with gaps
    // of 10 and ends of 8 need 500 + 40 + 16 = 556. Without the max, an empty list would subtract
    // a gap.
    const float contentWidth = n * theme::kHairSwatch.x + std::max(0, n - 1) * theme::kHairSwatchGap + 2 * theme::kGapSmall;
    GameObject* content = build::Node("Content", area, {0, 0}, {contentWidth, size.y});
    // Anchor and pivot both sit at the left middle, so the row starts at the area's left edge
    // however wide the content is.
    Pin(content, {0, 0.5f});
    scroll->content = content->transform();
    scroll->viewport = area->transform();

    std::vector<GameObject*> swatches;
    for (int i = 0; i < n; ++i) {
        Image* swatch = build::Picture("color_" + std::to_string(i), content, theme::sprite::kSwatch, {0, 0},
                                       theme::kHairSwatch, true);
        swatch->color = picker->listHairColors[static_cast<size_t>(i)];
        // The index is the preset's place in listHairColors. presetMarks is filled in the same
        // order, so entry i of both belongs to the same swatch.
        build::Bind(swatch->gameObject()->AddComponent<Button>(), picker, &ColorPickerHair::OnColorTapped, i);
        GameObject* ring = build::Picture("mark", swatch->gameObject(), theme::sprite::kSwatchRing, {0, 0}, theme::kHairSwatch)
                               ->gameObject();
        ring->SetActive(false);
        picker->presetMarks.emplace_back(ring);
        swatches.push_back(swatch->gameObject());
    }
    build::Row(swatches, 0, theme::kHairSwatchGap);
    bar->SetActive(false);
    return picker;
}

namespace {

Slider* BuildSlider(const std::string& name, GameObject* parent, glm::vec2 pos, Color tint) {
    GameObject* root = build::Node(name, parent, pos, theme::kSliderSize);
    Image* hit = root->AddComponent<Image>();
    hit->color = Color::clear();
    auto* slider = root->AddComponent<Slider>();
    const float track = theme::kSliderTrack, handle = theme::kSliderHandle.x;
    Image* back = build::Picture("track", root, theme::sprite::kProgressTrack, {0, 0},
                                 {theme::kSliderSize.x - handle * 0.5f, track});
    GameObject* fillArea = build::Node("fillArea", root, {0, 0}, {theme::kSliderSize.x - handle * 0.5f - 8, track - 8});
    Image* fill = build::Picture("fill", fillArea, theme::sprite::kSliderFill, {0, 0}, {0, 0});
    fill->type = Image::Type::Sliced;
    fill->color = tint;
    fill->transform()->sizeDelta = {0, 0};
    // One handle shorter than the slider, so a knob centred on either end stays within it: for a
    // slider of 600 and a handle of 60, the area ends at 270 and the knob's edge at 300.
    GameObject* handleArea = build::Node("handleArea", root, {0, 0}, {theme::kSliderSize.x - handle, theme::kSliderSize.y});
    Image* knob = build::Picture("handle", handleArea, theme::sprite::kSwatch, {0, 0}, {handle, 0});
    // The height is a difference from the area's height once the anchors stretch vertically: an
    // area 80 high with a handle of 60 gets -20, which leaves a square knob of 60.
    knob->transform()->sizeDelta = {handle, handle - theme::kSliderSize.y};
    (void)back;
    slider->fillRect = fill->transform();
    slider->handleRect = knob->transform();
    slider->targetGraphic = knob;
    return slider;
}

}  // namespace

GameObject* BuildHairColorPopup(GameObject* canvas, DollSkinController* controller) {
    build::PopupOptions options;
    options.title = "调配发色";
    options.size = theme::kHairPanelPopup;
    build::PopupParts p = build::PopupShell("objPopupHairColor", canvas, options);
    const glm::vec2 frame = theme::kHairPanelPopup;
    GameObject* content = p.content;
    auto* panel = content->AddComponent<ColorPickerPanel>();

    // The preview: copies of the doll's two hair pictures on the doll's own canvas, cut to the head.
    const float previewY = frame.y * 0.5f - 150 - theme::kHairPreview.y * 0.5f;
    Image* card = build::Picture("preview", content, theme::sprite::kPanelCream, {0, previewY}, theme::kHairPreview);
    GameObject* window = build::Node("window", card->gameObject(), {0, 0}, theme::kHairPreview - glm::vec2{24, 24});
    window->AddComponent<RectMask2D>();
    // Has the doll canvas's full size, so both hair pictures keep their places relative to each
    // other. The scale shrinks it, and the shift of -150, in the window's units, chooses which
    // part shows through the mask.
    GameObject* hairCanvas = build::Node("hairCanvas", window, {0, -150},
                                         {DollViewPrefab::kCanvasWidth, DollViewPrefab::kCanvasHeight});
    hairCanvas->transform()->localScale = {0.55f, 0.55f, 1};
    Image* back = build::ColourBox("backHair", hairCanvas, theme::kWhite, {0, 0}, {0, 0});
    back->transform()->StretchToParent();
    // Made after the back hair so that it is drawn over it.
    Image* front = build::ColourBox("frontHair", hairCanvas, theme::kWhite, {0, 0}, {0, 0});
    front->transform()->StretchToParent();
    panel->backHair = back;
    panel->frontHair = front;

    // Red, green, blue: a label, the slider, the value.
    const char* names[3] = {"R", "G", "B"};
    // The captions are what the player reads, while the letters above only name the objects. Both
    // arrays, the tints and the sliders share the index c, so their order must stay red, green,
    // blue.
    const char* captions[3] = {"红", "绿", "蓝"};
    const Color tints[3] = {theme::kSliderRed, theme::kSliderGreen, theme::kSliderBlue};
    Slider* sliders[3];
    Text* values[3];
    float y = previewY - theme::kHairPreview.y * 0.5f - theme::kGap - theme::kSliderSize.y * 0.5f;
    for (int c = 0; c < 3; ++c) {
        GameObject* row = build::Node(std::string("row") + names[c], content, {0, y}, {frame.x - 2 * theme::kPadding, theme::kSliderSize.y});
        // Centred 40 inside the row's left edge and 80 wide, so the label starts exactly at that
        // edge.
        build::Label("txtName", row, captions[c], theme::kSliderLabel, {-(frame.x * 0.5f - theme::kPadding - 40), 0}, {80, 80});
        sliders[c] = BuildSlider(std::string("slider") + names[c], row, {-10, 0}, tints[c]);
        values[c] = build::Label(std::string("textValue") + names[c], row, "0", theme::kSliderValue,
                                 {frame.x * 0.5f - theme::kPadding - 70, 0}, {120, 80});
        y -= theme::kSliderSize.y + theme::kGapSmall;
    }
    panel->sliderR = sliders[0], panel->sliderG = sliders[1], panel->sliderB = sliders[2];
    panel->textValueR = values[0], panel->textValueG = values[1], panel->textValueB = values[2];

    // The colour as "#RRGGBB", typed or following the sliders.
    y -= theme::kGapSmall;
    // The loop has already moved y one step past the blue row, so only the extra small gap was
    // added to set this row apart.
    GameObject* hexRow = build::Node("rowHex", content, {0, y}, {frame.x - 2 * theme::kPadding, theme::kHexField.y});
    build::Label("txtHex", hexRow, "色号", theme::kSliderLabel, {-170, 0}, {160, 80});
    Image* fieldBox = build::Picture("inputHex", hexRow, theme::sprite::kInputField, {60, 0}, theme::kHexField, true);
    auto* field = fieldBox->gameObject()->AddComponent<InputField>();
    Text* fieldText = build::Label("Text", fieldBox->gameObject(), "", theme::kBody, {0, 0},
                                   theme::kHexField - glm::vec2{40, 20});
    field->textComponent = fieldText;
    // Room for the "#" and six digits, as in "#FF8040".
    field->characterLimit = 7;
    panel->inputHex = field;

    // Apply hands the colour on, then the panel goes.
    Button* apply = build::TextButton("OnYesTapped", content, theme::kConfirmButton, "应用",
                                      {0, -frame.y * 0.5f + theme::kPadding + theme::kConfirmButton.size.y * 0.5f + 10});
    build::Bind(apply, panel, &ColorPickerPanel::OnYesTapped);
    build::Bind(apply, p.popup, &AnimationPopup::OnHide);
    // The controller may be null; the popup is then reachable only through the return value.
    if (controller) controller->objPopupHairColor = p.root;
    return p.root;
}

}  // namespace DressUpParts
