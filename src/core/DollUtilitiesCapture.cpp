// The parts of DollUtilities that work on screen objects: positions, the capture and the gallery save.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DollUtilities.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "platform/gallery.h"
#include "platform/share.h"

glm::vec3 DollUtilities::GetWorldPosition(const Camera& camera, glm::vec3 inputPosition) {
    // The z of inputPosition still takes part in the camera's conversion; only the z of the result
    // is replaced.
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
    // Written as a negated test so that NaN is turned away as well; it would pass a plain "<= 0"
    // check and reach the integer casts.
    if (!(safeAreaHeight > 0)) return {0, 0};
    // Each side is cut down on its own: a height of 1000 gives 666 x 1000.
    return {static_cast<int>(safeAreaHeight / 3.0f * 2.0f), static_cast<int>(safeAreaHeight)};
}

void DollUtilities::SetAndStretchToParentSize(RectTransform* _mRect, RectTransform* _parent) {
    if (!_mRect || !_parent) return;
    _mRect->anchorMin = {0.5f, 0.5f};
    _mRect->anchorMax = {0.5f, 0.5f};
    _mRect->pivot = {0.5f, 0.5f};
    // Already its child: left in its place among the siblings (a new parent would put it last, over
    // the photo).
    if (_mRect->gameObject()->parent() != _parent->gameObject()) _mRect->gameObject()->SetParent(_parent->gameObject(), true);
    _mRect->SetPosition(_parent->position());
    // The 800 and 400 are totals for both sides together: a parent of 1000 x 1500 gives 1800 x
    // 1900.
    _mRect->SetSize(_parent->size() + glm::vec2(800, 400));
}

const BoolPref DollUtilities::saveHighResolution{"keyPictureHD", false};

namespace {
// Kept as engine-local data, so a screen is only called through the engine it registered on. The
// pointers are raw and own nothing: a screen must call Remove before it is destroyed.
struct ScreenList {
    std::vector<IScreenshotScreens*> items;
};
// Null while no engine is current; Add, Remove and ForEach then do nothing.
std::vector<IScreenshotScreens*>* Screens() {
    Engine* e = Engine::Current();
    return e ? &e->Local<ScreenList>().items : nullptr;
}

// The captured pixels as the services take them: shared with the picture, never copied.
platform::PicturePixels PixelsOf(const Texture2DPtr& picture) {
    if (!picture) return nullptr;
    // The aliasing constructor: the result points at the pixel buffer but shares ownership of the
    // whole picture, so the texture stays alive while a service still holds its pixels.
    return platform::PicturePixels(picture, &picture->pixels());
}
}  // namespace

void ScreenshotScreens::Add(IScreenshotScreens* screen) {
    auto* list = Screens();
    if (!list || !screen) return;
    // A screen added twice is kept once, so it hears each event a single time.
    if (std::find(list->begin(), list->end(), screen) == list->end()) list->push_back(screen);
}

void ScreenshotScreens::Remove(IScreenshotScreens* screen) {
    if (auto* list = Screens()) std::erase(*list, screen);
}

void ScreenshotScreens::ForEach(const std::function<void(IScreenshotScreens&)>& fn) {
    auto* list = Screens();
    if (!list || list->empty()) return;
    // The walk runs over a copy because a callback may add or remove screens, which would
    // invalidate iterators into the live list.
    const std::vector<IScreenshotScreens*> snapshot = *list;
    for (IScreenshotScreens* s : snapshot) {
        // Looked up again before each call: a screen that an earlier callback removed may already
        // be gone, so its pointer must not be used. A screen added during the walk is not in the
        // copy and first hears the next event.
        list = Screens();
        if (list && std::find(list->begin(), list->end(), s) != list->end()) fn(*s);
    }
}

void DollUtilities::CameraCapture(const Camera* cam, GameObject* decoreView,
                                  const std::function<void(Texture2DPtr)>& onCompleted) {
    CameraCapture(cam, decoreView, 1, onCompleted);
}

void DollUtilities::CameraCapture(const Camera* cam, GameObject* decoreView, int multiplier,
                                  const std::function<void(Texture2DPtr)>& onCompleted) {
    // Runs ahead of the null check, so the notices are hidden even when nothing can be captured.
    ScreenshotScreens::ForEach([](IScreenshotScreens& s) {
        s.HideSavedNoti();
        s.HideScreenshotNoti();
    });
    if (!cam || !decoreView) {
        if (onCompleted) onCompleted(nullptr);
        return;
    }
    RectTransform* view = decoreView->transform();
    const glm::vec3 scale = view->localScale;
    // Unlike the scale, this change to the first child is not undone after the capture.
    if (decoreView->childCount() > 0) SetAndStretchToParentSize(decoreView->GetChild(0)->transform(), view);
    // Has to come before TransformPoint below, so that the centre is worked out at the same scale
    // the view is rendered at.
    view->localScale = {1, 1, 1};
    const auto [w, h] = CaptureSize(Screen::safeArea.height);
    // Zero or a negative multiplier counts as 1, and anything above 4 as 4, which bounds the size
    // of the picture.
    const int m = std::clamp(multiplier, 1, 4);
    // The camera's view height, 2:3, around the view's middle.
    const float worldHeight = 2.0f * cam->ResolvedOrthographicSize();
    // Taken from the truncated pixel size rather than an exact 2:3, so pixels stay square: 666 x
    // 1000 with a world height of 10 gives a width of 6.66. The test for h avoids dividing by zero
    // when CaptureSize returns 0 x 0.
    const float worldWidth = h > 0 ? worldHeight * float(w) / float(h) : 0.0f;
    // Uses the middle of the rect, not the view's position, so a pivot off the centre does not
    // shift the captured area.
    const glm::vec3 centre = view->TransformPoint(glm::vec3(view->rect().center(), 0.0f));
    const Rect area{centre.x - worldWidth * 0.5f, centre.y - worldHeight * 0.5f, worldWidth, worldHeight};
    Texture2DPtr picture = Capture::RenderArea(decoreView, area, w * m, h * m);
    // Put back before the callback, which therefore sees the view at its usual scale.
    view->localScale = scale;
    if (onCompleted) onCompleted(picture);
}

void DollUtilities::SaveScreenshot(const Camera* cam, GameObject* decoreView,
                                   std::function<void(Texture2DPtr, bool)> onCompleted) {
    Texture2DPtr picture;
    // Capturing the local by reference works only because CameraCapture calls back before it
    // returns. If the capture ever became asynchronous, picture would still be empty below and the
    // reference would dangle.
    CameraCapture(cam, decoreView, saveHighResolution ? 2 : 1, [&](Texture2DPtr p) { picture = std::move(p); });
    // Owns the caller's callback, because it is copied into the gallery's answer and can run after
    // this function has returned.
    auto report = [onCompleted = std::move(onCompleted)](Texture2DPtr shown, bool saved) {
        ScreenshotScreens::ForEach([&](IScreenshotScreens& s) { s.OnScreenshotFz(shown, saved); });
        if (onCompleted) onCompleted(shown, saved);
    };
    platform::Gallery* gallery = platform::CurrentGallery();
    // These failures are reported before the function returns. The picture passed on may be null,
    // or a good one when only the gallery is absent, so receivers must check it even though saved
    // is false.
    if (!picture || !picture->valid() || !gallery) {
        Log::Debug("screenshot: nothing captured or no gallery");
        report(picture, false);
        return;
    }
    // The answer comes on the main thread once the file is written; the picture lives on in the
    // answer, so the flash shows it even when the screen that asked is gone.
    gallery->SavePicture(PixelsOf(picture), GetFileName(),
                         [picture, report](bool ok, const std::string&) { report(picture, ok); });
}

void DollUtilities::SharePicture(const Texture2DPtr& picture, const std::string& subject, const std::string& text,
                                 std::function<void(bool)> done) {
    platform::ShareService* share = platform::CurrentShare();
    // In this case done runs before the function returns; otherwise it is handed to the share
    // service, so callers must cope with both timings.
    if (!share || !picture || !picture->valid()) {
        if (done) done(false);
        return;
    }
    share->SharePicture(PixelsOf(picture), SHARED_FILE_NAME, subject, text, std::move(done));
}
