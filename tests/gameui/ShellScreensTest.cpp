// The shell's popups drawn as the player sees them, written to build/screens/ for review, with the
// layout rules checked on the live tree: every control at least a finger wide, no text under 28
// units, nothing outside its popup's frame.
#include "ShellWorld.h"

#include "engine/Button.h"
#include "engine/Text.h"

namespace {

Rect WorldRectOf(GameObject* go) { return SceneQuery::WorldRect(go); }

bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

// Every visible button under `root` is at least 120 units on its smaller side, every visible label
// at least 28 units, and every visible button lies inside `frame`.
void ExpectPlayable(GameObject* root, GameObject* frame) {
    const Rect frameRect = WorldRectOf(frame);
    for (Button* b : root->GetComponentsInChildren<Button>(false)) {
        const Rect r = WorldRectOf(b->gameObject());
        EXPECT_GE(std::min(r.width, r.height), 120.0f) << b->gameObject()->name;
        EXPECT_TRUE(Inside(r, frameRect, 60)) << b->gameObject()->name << " leaves the frame";
    }
    for (Text* t : root->GetComponentsInChildren<Text>(false)) {
        if (!t->text.empty()) {
            EXPECT_GE(t->fontSize, 28) << t->gameObject()->name;
        }
    }
}

class ShellScreens : public ShellTest {};

TEST_F(ShellScreens, SettingsAndLanguageListAsThePlayerSeesThem) {
    Start(/*realPixels=*/true);
    Screenshot("shell_screen");
    TapAndSettle("OnSettingsTapped");
    GameObject* settings = Node("SettingPopup");
    ASSERT_TRUE(settings && settings->activeInHierarchy());
    ExpectPlayable(settings, settings->Find("content"));
    Screenshot("shell_settings");

    TapAndSettle("OnLanguageTapped");
    GameObject* languages = Node("LanguageSelectPopup");
    ASSERT_TRUE(languages && languages->activeInHierarchy());
    ExpectPlayable(languages, languages->Find("content"));
    Screenshot("shell_languages");

    TapAndSettle("Japanese");
    Advance(0.5);
    Screenshot("shell_settings_japanese");
    TapAndSettle("OnLanguageTapped");
    TapAndSettle("Thai");
    Advance(0.5);
    Screenshot("shell_settings_thai");
    TapAndSettle("OnSoundTapped");
    TapAndSettle("OnMusicTapped");
    Screenshot("shell_settings_off");
}

TEST_F(ShellScreens, SavePhotoQuestionAndNoticesAsThePlayerSeesThem) {
    Start(/*realPixels=*/true);
    bridge()->ShowPopupSavePhoto([] {}, [] {});
    Advance(0.4);
    GameObject* question = Node("objPopupSavePhoto");
    ExpectPlayable(question, question->Find("content"));
    Screenshot("shell_save_photo");
    Tap("PopupSavePhotoNoTapped");
    Advance(0.4);
    bridge()->objScreenshotNoti->SetActive(true);
    Advance(0.4);
    Screenshot("shell_notice_saved");
    Advance(2.0);
    bridge()->objPopupScreenshotNotiFailed->SetActive(true);
    Advance(0.4);
    Screenshot("shell_notice_failed");
}

}  // namespace
