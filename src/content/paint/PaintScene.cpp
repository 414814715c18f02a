// Scene 3, the paint scene: a sheet of paper to paint on with a finger, a palette, three brush
// sizes, the eraser, clearing, and back to the home screen.
#include "content/paint/PaintScene.h"

#include <algorithm>

#include "content/Backdrop.h"
#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "content/paint/PaintCanvas.h"
#include "content/paint/PaintScreen.h"
#include "engine/Canvas.h"
#include "ui/SceneButtonSounds.h"

namespace {

using namespace theme::paint;

// A ring round a control that shows it is the chosen one; hidden until chosen.
GameObject* Mark(GameObject* control, glm::vec2 size) {
    // The ring is larger than its control by kMarkScale. Moved to the front of the child list, it
    // is drawn beneath children made earlier, such as the colour disc or the size dot, and shows
    // as a rim around them.
    Image* ring = build::Picture("mark", control, theme::sprite::kSwatchRing, {0, 0}, size * kMarkScale);
    ring->gameObject()->SetAsFirstSibling();
    ring->gameObject()->SetActive(false);
    return ring->gameObject();
}

// Asks before the painting is wiped. The screen keeps the root, since it shows the question on a
// tap on clear and hides it again after either answer.
void BuildClearQuestion(GameObject* root, PaintScreen* screen) {
    build::PopupOptions options;
    options.title = "清空画纸";
    options.size = theme::kPopupSmall;
    // No close button: the "no" answer already does nothing but close, and the back key is handled
    // by the screen as that same answer.
    options.closeButton = false;
    build::PopupParts p = build::PopupShell("objClearPopup", root, options);
    build::Label("txtQuestion", p.content, "要擦掉整张画吗？", theme::kBody, {0, 40},
                 {theme::kPopupSmall.x - 2 * theme::kPadding, 200});
    Button* no = build::TextButton("OnClearCancelled", p.content, theme::kDialogCancel, "不要", {0, 0});
    Button* yes = build::TextButton("OnClearConfirmed", p.content, theme::kDialogConfirm, "清空", {0, 0});
    build::Row({no->gameObject(), yes->gameObject()},
               -theme::kPopupSmall.y * 0.5f + theme::kPadding + theme::kDialogConfirm.size.y * 0.5f + theme::kGap,
               theme::kPadding);
    build::Bind(no, screen, &PaintScreen::OnClearCancelled);
    build::Bind(yes, screen, &PaintScreen::OnClearConfirmed);
    screen->objClearPopup = Ref<GameObject>(p.root);
}

}  // namespace

void BuildPaintScene() {
    GameObject* root = GameObject::Create("PaintScene");
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    root->AddComponent<SceneStartChecks>();
    root->AddComponent<SceneButtonSounds>();
    Backdrop::Add(root);
    // Created before the controls, because their buttons are bound to it and its lists are filled
    // while they are built. The lists must be complete by the time its Start picks the first
    // colour and size.
    auto* screen = root->AddComponent<PaintScreen>();
    GameObject* ui = MainUI(root);
    // The UI node's sizeDelta.y is its difference from the canvas height: with a canvas of 1920
    // and a difference of -80, 1840 units are left to share out.
    const float height = theme::kCanvas.y + ui->transform()->sizeDelta.y;

    // Top bar: back, the title, clear.
    Image* bar = build::ColourBox("topBar", ui, theme::kBarTint, {0, 0}, {0, 0});
    build::TopStrip(bar->gameObject(), theme::kTopBarHeight);
    GameObject* barObject = bar->gameObject();
    Button* back = build::PictureButton("OnBackTapped", barObject, theme::sprite::kBack,
                                        {-theme::kCanvas.x * 0.5f + theme::kMargin + theme::kRoundButton.x * 0.5f, 0},
                                        theme::kRoundButton);
    build::Bind(back, screen, &PaintScreen::OnBackTapped);
    build::Label("txtTitle", barObject, "涂鸦画板", theme::kTitle, {0, 0}, {600, 120});
    Button* clear = build::RoundButton("OnClearTapped", barObject, sprite::kClear,
                                       {theme::kCanvas.x * 0.5f - theme::kMargin - theme::kRoundButton.x * 0.5f, 0},
                                       theme::kRoundButton, "清空");
    build::Bind(clear, screen, &PaintScreen::OnClearTapped);

    // The paper, as large as the room between the bars allows.
    const float room = height - theme::kTopBarHeight - kToolPanelHeight - 2 * theme::kGap;
    // Shrinks the paper when the room is short, but never enlarges it. A room of 900 for a framed
    // paper of 1000 gives 0.9; a room of 1200 gives 1, and one of 300 is held at 0.4 so the paper
    // stays large enough to paint on.
    const float scale = std::clamp(room / (kPaper.y + 2 * kPaperFrame), 0.4f, 1.0f);
    const glm::vec2 paperSize = kPaper * scale;
    // Centre of the framed paper, counted down from the top edge. With a height of 1800, a bar of
    // 200, a gap of 20, paper 1000 high and a frame of 20, it is 900 - 200 - 20 - 520 = 160.
    const float paperY = height * 0.5f - theme::kTopBarHeight - theme::kGap - (paperSize.y * 0.5f + kPaperFrame);
    Image* frame = build::Picture("paperFrame", ui, theme::sprite::kPanelWhite, {0, paperY},
                                  paperSize + glm::vec2(2 * kPaperFrame));
    Image* paper = build::ColourBox("paper", frame->gameObject(), kPaperColour, {0, 0}, paperSize, true);
    // Sits on the same object as the paper's image, which is the one that takes the touches.
    // Should Awake run as the component is added, paper is still empty then and the picture is
    // created at a later Flush instead.
    auto* canvas = paper->gameObject()->AddComponent<PaintCanvas>();
    canvas->paper = Ref<Image>(paper);
    // Must match the colour of the box above: clearing and the eraser both paint with it.
    canvas->paperColor = kPaperColour;
    screen->canvas = Ref<PaintCanvas>(canvas);

    // The tools: the palette over the brush, the eraser and the sizes.
    Image* panel = build::ColourBox("toolPanel", ui, theme::kBarTint, {0, 0}, {0, 0});
    build::BottomStrip(panel->gameObject(), kToolPanelHeight);
    GameObject* tools = panel->gameObject();
    const float paletteY = kToolPanelHeight * 0.5f - theme::kPadding * 0.5f - kSwatch.y * 0.5f;
    std::vector<GameObject*> swatches;
    // Colour, mark and handler all use the same index, so the palette and colorMarks lists must
    // grow together.
    for (size_t i = 0; i < std::size(kPalette); ++i) {
        // An invisible box of the full swatch size takes the tap, while the disc inside is scaled
        // by kSwatchFill, so a finger slightly beside the disc still hits.
        Image* hit = build::ColourBox("color_" + std::to_string(i), tools, Color::clear(), {0, 0}, kSwatch, true);
        Button* b = hit->gameObject()->AddComponent<Button>();
        Image* disc = build::Picture("swatch", hit->gameObject(), theme::sprite::kSwatch, {0, 0}, kSwatch * kSwatchFill);
        disc->color = kPalette[i];
        screen->palette.push_back(kPalette[i]);
        screen->colorMarks.emplace_back(Mark(hit->gameObject(), kSwatch * kSwatchFill));
        build::Bind(b, screen, &PaintScreen::OnColorTapped, int(i));
        swatches.push_back(hit->gameObject());
    }
    build::Row(swatches, paletteY, kSwatchGap);

    // Measured from the panel's bottom edge, as paletteY is from its top, so a higher panel moves
    // the two rows apart.
    const float toolY = -kToolPanelHeight * 0.5f + theme::kPadding + kTool.y * 0.5f;
    Button* brush = build::RoundButton("OnBrushTapped", tools, sprite::kBrush, {0, 0}, kTool, "画笔");
    Button* eraser = build::RoundButton("OnEraserTapped", tools, sprite::kEraser, {0, 0}, kTool, "橡皮");
    screen->brushMark = Ref<GameObject>(Mark(brush->gameObject(), kTool));
    screen->eraserMark = Ref<GameObject>(Mark(eraser->gameObject(), kTool));
    build::Bind(brush, screen, &PaintScreen::OnBrushTapped);
    build::Bind(eraser, screen, &PaintScreen::OnEraserTapped);
    // The tools and the sizes share one row, in the order they are added here.
    std::vector<GameObject*> row = {brush->gameObject(), eraser->gameObject()};
    for (size_t i = 0; i < std::size(kBrushSizes); ++i) {
        Image* button = build::Picture("size_" + std::to_string(i), tools, theme::sprite::kButtonRound, {0, 0},
                                       kSizeButton, true);
        Button* b = button->gameObject()->AddComponent<Button>();
        // Brush sizes are radii, hence the doubling. A radius of 14 at a scale of 0.5 gives a dot
        // 14 wide; the scale affects the drawing on the button, not the brush.
        const float dot = 2 * kBrushSizes[i] * kSizeDotScale;
        Image* d = build::Picture("dot", button->gameObject(), theme::sprite::kSwatch, {0, 2}, {dot, dot});
        d->color = kDotColour;
        screen->brushSizes.push_back(kBrushSizes[i]);
        screen->sizeMarks.emplace_back(Mark(button->gameObject(), kSizeButton));
        build::Bind(b, screen, &PaintScreen::OnSizeTapped, int(i));
        row.push_back(button->gameObject());
    }
    build::Row(row, toolY, theme::kGap);

    // Built after the bars and the paper, and on the root instead of the UI node that holds them.
    BuildClearQuestion(root, screen);
}
