/*
 * Turns presses and drags into brush lines, queues them, and draws the queue into an offscreen
 * picture once a frame. The pointer handlers convert screen positions to paper units and share
 * last_, the end of the previous piece, so that successive pieces join. Painting and clearing
 * merely record what is wanted; Flush, run from LateUpdate, clears first and then draws the lines
 * in the order they came.
 */
#include "content/paint/PaintCanvas.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"

void PaintCanvas::Awake() {
    EnsureTarget();
    Clear();
}

glm::vec2 PaintCanvas::PaperSize() const {
    Image* image = paper.get();
    return image ? image->transform()->size() : glm::vec2(0, 0);
}

// Can be called again and again until it succeeds: it fails while the renderer, the paper or a
// usable size is lacking. After success the pixel size stays fixed.
bool PaintCanvas::EnsureTarget() {
    if (target_) return true;
    platform::Renderer* r = Graphics::renderer();
    Image* image = paper.get();
    const glm::vec2 size = PaperSize();
    if (!r || !image || size.x < 1 || size.y < 1) return false;
    pixels_ = {int(std::lround(size.x)), int(std::lround(size.y))};
    target_ = r->CreateTarget(pixels_.x, pixels_.y);
    if (!target_) return false;
    image->sprite = Sprite::Create(target_, "painting");
    image->color = Color::white();
    return true;
}

void PaintCanvas::Clear() {
    // Lines queued before the clear would be wiped anyway; lines added after it survive, because
    // Flush clears first.
    pending_.clear();
    clearPending_ = true;
}

void PaintCanvas::PaintLine(glm::vec2 from, glm::vec2 to) {
    PaintDab dab;
    dab.from = from;
    dab.to = to;
    // Radius and colour are copied now, so changing the brush later in the frame leaves queued
    // lines alone.
    dab.radius = brushRadius;
    const Color c = eraser ? paperColor : brushColor;
    dab.color = {c.r, c.g, c.b, 1.0f};  // opaque on opaque paper: the picture stays exact
    pending_.push_back(dab);
}

glm::vec2 PaintCanvas::PaperPoint(const PointerEventData& e) const {
    Image* image = paper.get();
    if (!image) return {0, 0};
    const glm::vec3 world = Camera::main()->ScreenToWorldPoint(glm::vec3(e.position, 0));
    const glm::vec3 local = image->transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

void PaintCanvas::OnPointerDown(PointerEventData& e) {
    last_ = PaperPoint(e);
    // A line of no length becomes a dot, so a mere tap leaves a mark.
    PaintLine(last_, last_);
}

// The brush follows the finger from the first pixel, not after the drag threshold.
void PaintCanvas::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void PaintCanvas::OnBeginDrag(PointerEventData& e) {
    const glm::vec2 p = PaperPoint(e);
    PaintLine(last_, p);
    last_ = p;
}

void PaintCanvas::OnDrag(PointerEventData& e) {
    const glm::vec2 p = PaperPoint(e);
    PaintLine(last_, p);
    last_ = p;
}

void PaintCanvas::OnEndDrag(PointerEventData& e) {
    const glm::vec2 p = PaperPoint(e);
    if (p != last_) PaintLine(last_, p);
}

void PaintCanvas::LateUpdate() { Flush(); }

void PaintCanvas::Flush() {
    if (!clearPending_ && pending_.empty()) return;
    platform::Renderer* r = Graphics::renderer();
    if (!r || !EnsureTarget()) {
        // Dropped so the queue can't grow without a target. clearPending_ stays set, so a picture
        // created later still starts as blank paper.
        pending_.clear();
        return;
    }
    r->SetTarget(target_.get());
    if (clearPending_) r->Clear({paperColor.r, paperColor.g, paperColor.b, 1.0f});
    clearPending_ = false;
    std::vector<platform::Vertex> triangles;
    const glm::vec2 size = PaperSize();
    for (const PaintDab& dab : pending_) PaintStroke::AppendTriangles(dab, size, pixels_, triangles);
    pending_.clear();
    if (!triangles.empty()) r->DrawTriangles(nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
    r->SetTarget(nullptr);  // the screen again, for the frame's drawing
}

platform::Image PaintCanvas::ReadPixels() const {
    platform::Renderer* r = Graphics::renderer();
    if (!r || !target_) return {};
    platform::Image out = r->ReadPixels(target_.get());
    r->SetTarget(nullptr);
    return out;
}
