/*
 * Centres the holder in this object's rectangle and scales it evenly, redoing the work only when
 * the rectangle's size changes.
 */
#include "decoration/DecoreHolderFit.h"

#include <algorithm>

#include "engine/RectTransform.h"

float DecoreHolderFit::FitScale(glm::vec2 photo, glm::vec2 frame) {
    if (photo.x <= 0 || photo.y <= 0) return 1.0f;
    // The tighter side wins: a 1280x1920 photo in a 640x1200 frame gives min(0.5, 0.625) = 0.5.
    return std::max(0.0f, std::min(frame.x / photo.x, frame.y / photo.y));
}

void DecoreHolderFit::Fit() {
    GameObject* go = holder.get();
    if (!go) return;
    const glm::vec2 size = transform()->size();
    if (size == fittedSize_) return;
    fittedSize_ = size;
    const float scale = FitScale(photoSize, size);
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->sizeDelta = photoSize;
    t->anchoredPosition = {0, 0};
    t->localScale = {scale, scale, 1};
}
