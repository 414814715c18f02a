/*
 * Keeps the chosen colour, size and tool, passes them to the canvas and shows them by marks. The
 * tap handlers change one choice and then call Refresh, which sets every mark afresh. The eraser
 * flag lives on the canvas alone, so there is no second copy to keep in step.
 */
#include "content/paint/PaintScreen.h"

#include "core/DollConst.h"
#include "engine/Input.h"
#include "flow/GameManagerData.h"
#include "ui/AnimationPopup.h"

void PaintScreen::Start() {
    // The defaults go through the tap handlers, so brush and marks agree from the start. An index
    // outside the lists is ignored.
    OnColorTapped(color_);
    OnSizeTapped(size_);
}

void PaintScreen::Update() {
    if (!Input::GetKeyDown("Escape")) return;
    GameObject* question = objClearPopup.get();
    // An open question takes the back key first; leaving needs another press.
    if (question && question->activeSelf()) OnClearCancelled();
    else OnBackTapped();
}

void PaintScreen::OnColorTapped(int index) {
    if (index < 0 || index >= int(palette.size())) return;
    color_ = index;
    if (PaintCanvas* c = canvas.get()) {
        c->brushColor = palette[size_t(index)];
        c->eraser = false;  // a colour means painting again
    }
    Refresh();
}

void PaintScreen::OnSizeTapped(int index) {
    if (index < 0 || index >= int(brushSizes.size())) return;
    size_ = index;
    // The eraser stays chosen, as it uses the same radius.
    if (PaintCanvas* c = canvas.get()) c->brushRadius = brushSizes[size_t(index)];
    Refresh();
}

void PaintScreen::OnBrushTapped() {
    if (PaintCanvas* c = canvas.get()) c->eraser = false;
    Refresh();
}

void PaintScreen::OnEraserTapped() {
    if (PaintCanvas* c = canvas.get()) c->eraser = true;
    Refresh();
}

void PaintScreen::OnClearTapped() {
    if (GameObject* question = objClearPopup.get()) question->SetActive(true);
    else OnClearConfirmed();
}

void PaintScreen::OnClearConfirmed() {
    if (PaintCanvas* c = canvas.get()) c->Clear();
    OnClearCancelled();
}

void PaintScreen::OnClearCancelled() {
    GameObject* question = objClearPopup.get();
    if (!question || !question->activeSelf()) return;
    if (auto* popup = question->GetComponent<AnimationPopup>()) popup->OnHide();
    else question->SetActive(false);
}

void PaintScreen::OnBackTapped() {
    if (GameManagerData* manager = GameManagerData::instance.get()) manager->LoadToScene(ScreenType::home, 1.0f);
}

void PaintScreen::Refresh() {
    // While erasing no colour is marked, yet color_ is kept, so the brush returns to it.
    const bool erasing = canvas && canvas->eraser;
    for (size_t i = 0; i < colorMarks.size(); ++i)
        if (GameObject* mark = colorMarks[i].get()) mark->SetActive(!erasing && int(i) == color_);
    for (size_t i = 0; i < sizeMarks.size(); ++i)
        if (GameObject* mark = sizeMarks[i].get()) mark->SetActive(int(i) == size_);
    if (GameObject* mark = brushMark.get()) mark->SetActive(!erasing);
    if (GameObject* mark = eraserMark.get()) mark->SetActive(erasing);
}
