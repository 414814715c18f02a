#include "decoration/DecoreHolderFit.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/RectTransform.h"

void DecoreHolderFit::Solve(glm::vec2 photo, float scale, glm::vec2 frameCentre, glm::vec2 cameraCentre,
                            glm::vec2& pivot, glm::vec2& offset) {
    // With d the holder's centre seen from its pivot (local units) and P the pivot's place:
    // P + scale * d = frame centre, P + d = camera centre.
    if (std::fabs(1.0f - scale) < 1e-4f || photo.x <= 0 || photo.y <= 0) {
        pivot = {0.5f, 0.5f};
        offset = {0, 0};
        return;
    }
    const glm::vec2 d = (frameCentre - cameraCentre) / (scale - 1.0f);
    pivot = glm::vec2(0.5f) - d / photo;
    offset = (cameraCentre - d) - frameCentre;
}

void DecoreHolderFit::Fit() {
    GameObject* go = holder.get();
    if (!go) return;
    RectTransform* frame = transform();
    const glm::vec2 size = frame->size();
    glm::vec3 corners[4];
    frame->GetWorldCorners(corners);
    const glm::vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (centre == fittedCentre_ && size == fittedSize_) return;
    fittedCentre_ = centre;
    fittedSize_ = size;
    const float scale = std::fmin(size.x / photoSize.x, size.y / photoSize.y);
    const glm::vec3 cam = Camera::main()->position();
    glm::vec2 pivot, offset;
    Solve(photoSize, scale, centre, {cam.x, cam.y}, pivot, offset);
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = {0.5f, 0.5f};
    t->sizeDelta = photoSize;
    t->pivot = pivot;
    t->localScale = {scale, scale, 1};
    // The frame is drawn at scale 1 with its pivot at its centre (the builder makes it so), so its
    // local units are world units around its centre.
    t->anchoredPosition = offset;
}
