#pragma once
// The paper of the paint scene: a picture the finger paints on. The painting lives in an offscreen
// picture of the renderer (one pixel a canvas unit), shown by `paper`; each press and drag adds a
// round-capped line in the brush colour (the paper colour for the eraser), drawn into the picture
// before the frame is drawn. Nothing is stored: the paint scene is a toy, not part of the game.
#include <vector>

#include <glm/vec2.hpp>

#include "content/paint/PaintStroke.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/UIBehaviour.h"

class PaintCanvas : public UIBehaviour,
                    public IPointerDownHandler,
                    public IInitializePotentialDragHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    PaintCanvas() : UIBehaviour(0) {}

    Ref<Image> paper;  // shows the painting; its rectangle is where the finger paints
    Color paperColor = Color::white();
    Color brushColor{0.24f, 0.23f, 0.29f, 1.0f};
    float brushRadius = 14;
    bool eraser = false;

    void Clear();
    // The painting's pixels (straight alpha); invalid without a renderer that draws.
    platform::Image ReadPixels() const;
    glm::ivec2 pixelSize() const { return pixels_; }
    // Lines waiting for the next drawing step (they go into the picture each LateUpdate).
    size_t pendingDabs() const { return pending_.size(); }

    // A line from one paper point to another (canvas units, origin at the paper's centre).
    void PaintLine(glm::vec2 from, glm::vec2 to);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool EnsureTarget();
    glm::vec2 PaperPoint(const PointerEventData& e) const;
    glm::vec2 PaperSize() const;
    void Flush();

    platform::TexturePtr target_;
    glm::ivec2 pixels_{0, 0};
    std::vector<PaintDab> pending_;
    bool clearPending_ = false;
    glm::vec2 last_{0, 0};
};
