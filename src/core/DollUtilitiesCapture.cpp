// The parts of DollUtilities that work on screen objects: positions, the capture and the gallery save.
#include <cmath>

#include "core/DollUtilities.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "platform/gallery.h"

glm::vec3 DollUtilities::GetWorldPosition(const Camera& camera, glm::vec3 inputPosition) {
    glm::vec3 p = camera.ScreenToWorldPoint(inputPosition);
    p.z = 90;
    return p;
}

glm::vec3 DollUtilities::GetScreenPosition(const Camera& camera, glm::vec3 inputPosition) {
    glm::vec3 p = camera.WorldToScreenPoint(inputPosition);
    p.z = 0;
    return p;
}

std::pair<int, int> DollUtilities::CaptureSize(float safeAreaHeight) {
    if (!(safeAreaHeight > 0)) return {0, 0};
    return {static_cast<int>(safeAreaHeight / 3.0f * 2.0f), static_cast<int>(safeAreaHeight)};
}

void DollUtilities::SetAndStretchToParentSize(RectTransform* _mRect, RectTransform* _parent) {
    if (!_mRect || !_parent) return;
    _mRect->anchorMin = {0.5f, 0.5f};
    _mRect->anchorMax = {0.5f, 0.5f};
    _mRect->pivot = {0.5f, 0.5f};
    _mRect->gameObject()->SetParent(_parent->gameObject(), true);
    _mRect->SetPosition(_parent->position());
    _mRect->SetSize(_parent->size() + glm::vec2(800, 400));
}

void DollUtilities::CameraCapture(const Camera* cam, GameObject* decoreView,
                                  const std::function<void(Texture2DPtr)>& onCompleted) {
    if (hideDecoreSavedNoti) hideDecoreSavedNoti();
    if (hideScreenshotNoti) hideScreenshotNoti();
    if (!cam || !decoreView) {
        if (onCompleted) onCompleted(nullptr);
        return;
    }
    RectTransform* view = decoreView->transform();
    const glm::vec3 scale = view->localScale;
    if (decoreView->childCount() > 0) SetAndStretchToParentSize(decoreView->GetChild(0)->transform(), view);
    view->localScale = {1, 1, 1};
    const auto [w, h] = CaptureSize(Screen::safeArea.height);
    Texture2DPtr picture = Capture::RenderCamera(*cam, decoreView, w, h);
    if (onCompleted) onCompleted(picture);
    view->localScale = scale;
}

void DollUtilities::SaveScreenshot(const Camera* cam, GameObject* decoreView,
                                   std::function<void(Texture2DPtr, bool)> onCompleted) {
    Texture2DPtr picture;
    CameraCapture(cam, decoreView, [&](Texture2DPtr p) { picture = std::move(p); });
    auto report = [onCompleted = std::move(onCompleted)](Texture2DPtr shown, bool saved) {
        if (onScreenshotFz) onScreenshotFz(shown, saved);
        if (onCompleted) onCompleted(shown, saved);
    };
    platform::Gallery* gallery = platform::CurrentGallery();
    if (!picture || !picture->valid() || !gallery) {
        Log::Debug("screenshot: nothing captured or no gallery");
        report(picture, false);
        return;
    }
    gallery->SavePicture(picture->EncodeToPNG(), GetFileName(),
                         [picture, report](bool ok, const std::string&) { report(picture, ok); });
}
