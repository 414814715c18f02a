#pragma once
// The paint scene's controls: which colour, brush size and tool are chosen (each shown by its mark),
// clearing the paper after a question, and back to the home screen (also the back key). No game
// state: nothing here is stored.
#include <vector>

#include "content/paint/PaintCanvas.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class PaintScreen : public MonoBehaviour {
public:
    Ref<PaintCanvas> canvas;
    std::vector<Color> palette;
    std::vector<float> brushSizes;          // radii in canvas units
    std::vector<Ref<GameObject>> colorMarks;  // one per palette colour, shown on the chosen one
    std::vector<Ref<GameObject>> sizeMarks;   // one per brush size
    Ref<GameObject> brushMark, eraserMark;    // on the chosen tool
    Ref<GameObject> objClearPopup;            // "clear the paper?"

    int selectedColor() const { return color_; }
    int selectedSize() const { return size_; }

    void OnColorTapped(int index);
    void OnSizeTapped(int index);
    void OnBrushTapped();
    void OnEraserTapped();
    void OnClearTapped();     // asks first
    void OnClearConfirmed();
    void OnClearCancelled();
    void OnBackTapped();

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    int color_ = 0;
    int size_ = 1;
};
