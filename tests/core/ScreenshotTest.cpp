/*
 * Checks how a picture of the decorated view is sized, taken, saved and announced. The fixture
 * builds a small scene on a headless device and puts an in-memory gallery in place of the real
 * one, so a test can choose whether saving succeeds and look at what was stored. SaveScreenshot is
 * expected to tell both the registered screens and the caller's callback the result before it
 * returns, and to leave the view's scale as it was.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/DollUtilities.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "platform/device.h"
#include "platform/gallery.h"
#include "StoreFixture.h"

namespace {

// The width is two thirds of the height with the fraction dropped: 2000 gives 1333.33, so 1333,
// while 1920 gives exactly 1280.
TEST(CaptureSize, TwoByThreeOfTheSafeAreaHeight) {
    EXPECT_EQ(DollUtilities::CaptureSize(2000), (std::pair<int, int>{1333, 2000}));
    EXPECT_EQ(DollUtilities::CaptureSize(1920), (std::pair<int, int>{1280, 1920}));
    EXPECT_EQ(DollUtilities::CaptureSize(0), (std::pair<int, int>{0, 0}));
}

// Renderer, gallery and safe area are process-wide settings, so SetUp installs or remembers them
// and TearDown must put them back, or they would leak into later tests.
class ScreenshotTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        std::string error;
        platform::DeviceOptions o;
        o.width = 540;
        o.height = 960;
        device_ = platform::CreateHeadlessDevice(o, &error);
        // Creating the device can fail on a machine without offscreen rendering. The setup then
        // carries on without a renderer, and a test that needs pixels has to skip itself.
        if (device_) Graphics::SetRenderer(&device_->renderer());
        platform::SetCurrentGallery(&gallery);
        savedArea_ = Screen::safeArea;
        engine_ = std::make_unique<Engine>();
        engine_->RegisterScene(0, [this] {
            GameObject* camera = GameObject::Create("Main Camera");
            camera->AddComponent<Camera>();
            view = GameObject::Create("decoreView");
            view->transform()->sizeDelta = {1080, 1620};
            // A scale other than 1 lets the screenshot test notice if the view is not restored
            // afterwards.
            view->transform()->localScale = {0.8f, 0.8f, 1};
            GameObject* content = GameObject::Create("content", view);
            content->transform()->sizeDelta = {10, 10};
            auto* img = GameObject::Create("sticker", content)->AddComponent<Image>();
            img->color = Color(1, 0, 0, 1);
        });
        engine_->LoadScene(0);
        engine_->StepFrames(2);
    }
    void TearDown() override {
        // The engine goes first, while the renderer is still set. The renderer belongs to the
        // device, so the global pointer is cleared before the device is destroyed.
        engine_.reset();
        Graphics::SetRenderer(nullptr);
        device_.reset();
        platform::SetCurrentGallery(nullptr);
        Screen::safeArea = savedArea_;
        StoreTest::TearDown();
    }

    platform::MemoryGallery gallery;
    // Null until the scene callback registered in SetUp runs.
    GameObject* view = nullptr;

private:
    std::unique_ptr<platform::Device> device_;
    std::unique_ptr<Engine> engine_;
    Rect savedArea_;
};

TEST_F(ScreenshotTest, StretchPlacesTheContentOverItsParentAndLarger) {
    GameObject* content = view->GetChild(0);
    DollUtilities::SetAndStretchToParentSize(content->transform(), view->transform());
    EXPECT_EQ(content->parent(), view);
    EXPECT_EQ(content->transform()->pivot, glm::vec2(0.5f, 0.5f));
    // The content started at 10 by 10, so this size comes from the parent: 1080 + 800 by 1620 +
    // 400.
    EXPECT_EQ(content->transform()->size(), glm::vec2(1880, 2020));
    EXPECT_NEAR(content->transform()->position().x, view->transform()->position().x, 1e-3);
}

// If stretching moved the content to the end of its parent's children, it would be drawn over the
// sticker added after it.
TEST_F(ScreenshotTest, TheStretchedChildKeepsItsPlaceUnderTheOthers) {
    GameObject* content = view->GetChild(0);
    GameObject* onTop = GameObject::Create("sticker", view);
    DollUtilities::SetAndStretchToParentSize(content->transform(), view->transform());
    EXPECT_EQ(content->GetSiblingIndex(), 0) << "still drawn first, under the photo's objects";
    EXPECT_EQ(onTop->GetSiblingIndex(), 1);
}

TEST_F(ScreenshotTest, SavedPictureHasTheSafeAreaHeightAndBothHearTheAnswer) {
    if (!Graphics::renderer()) GTEST_SKIP() << "no offscreen renderer here";
    // A height of 1800 gives a picture 1200 wide, since 1800 * 2 / 3 = 1200.
    Screen::safeArea = Rect{0, 0, 1080, 1800};
    for (bool succeeds : {true, false}) {
        gallery.saveSucceeds = succeeds;
        gallery.saved.clear();
        // An empty optional means the callback never ran, which a plain bool could not tell apart
        // from a failed save.
        std::optional<bool> callerSaw;
        struct Flash : IScreenshotScreens {
            std::optional<bool> saw;
            Texture2DPtr shown;
            void OnScreenshotFz(const Texture2DPtr& p, bool saved) override {
                saw = saved;
                shown = p;
            }
        } flash;
        ScreenshotScreens::Add(&flash);
        DollUtilities::SaveScreenshot(Camera::main(), view, [&](Texture2DPtr, bool saved) { callerSaw = saved; });
        // The listener is a local object, so it must be unregistered before the loop body ends and
        // destroys it.
        ScreenshotScreens::Remove(&flash);
        const Texture2DPtr& shown = flash.shown;
        EXPECT_EQ(flash.saw, std::optional<bool>(succeeds));
        EXPECT_EQ(callerSaw, std::optional<bool>(succeeds));
        ASSERT_TRUE(shown);  // the popup keeps the picture for as long as it shows it
        EXPECT_EQ(shown->width(), 1200);
        EXPECT_EQ(shown->height(), 1800);
        // On failure nothing is stored, yet the listener still receives the picture.
        EXPECT_EQ(gallery.saved.size(), succeeds ? 1u : 0u);
        if (succeeds) {
            EXPECT_EQ(gallery.saved[0].fileName.rfind("decore_", 0), 0u);
        }
        EXPECT_FLOAT_EQ(view->transform()->localScale.x, 0.8f);  // the view's scale is back
    }
}

// The callback must still run and report false when there is nowhere to save. No skip is needed
// here, because false is expected with or without a renderer.
TEST_F(ScreenshotTest, NoGalleryIsAFailedSave) {
    platform::SetCurrentGallery(nullptr);
    std::optional<bool> saved;
    DollUtilities::SaveScreenshot(Camera::main(), view, [&](Texture2DPtr, bool ok) { saved = ok; });
    EXPECT_EQ(saved, std::optional<bool>(false));
}

}  // namespace
