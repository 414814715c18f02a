#pragma once
// The game started for real on a device host (the start-up scene with its sound player, service hub
// and popup resources), then a small screen built the way the dress-up and home screens use the
// shell: a top bar with the gear, a plain button, a content container, the scene's popup bridge and
// its popups. Taps go through the real event system at a node's centre. With real pixels the
// screen can be captured as the player would see it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../core/StoreFixture.h"
#include "content/Backdrop.h"
#include "content/GameContent.h"
#include "content/Widgets.h"
#include "content/ui/MainPopups.h"
#include "content/ui/SettingsButton.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/headless/NullAudio.h"
#include "platform/remote_config.h"
#include "platform/renderer.h"
#include "ui/MainPopupBridge.h"
#include "services/GameServiceController.h"
#include "ui/UIContainer.h"

inline constexpr int kShellTestScene = 7;

// The test screen: what a real screen's builder does with the shell's helpers.
inline void BuildShellTestScreen() {
    GameObject* root = GameObject::Create("TestScreen");
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    Backdrop::Add(root);
    GameObject* container = build::Fill("uiContainer", root);
    container->AddComponent<UIContainer>();
    GameObject* topBar = build::Node("topBar", container);
    build::TopStrip(topBar, theme::kTopBarHeight);
    build::ColourBox("barBackground", topBar, theme::kBarTint, {0, 0}, {0, 0})->transform()->StretchToParent();
    AddSettingsButton(topBar, {theme::kCanvas.x * 0.5f - theme::kMargin - theme::kRoundButton.x * 0.5f, -theme::kTopBarHeight * 0.5f});
    build::TextButton("btnPlain", container, theme::kPrimaryButton, "普通按钮", {0, -200});
    auto* bridge = root->AddComponent<MainPopupBridge>();
    BuildMainPopups(root, bridge);
}

class ShellTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        platform::SetCurrentRemoteConfig(&remote);
    }
    void TearDown() override {
        host_.reset();
        engine_.reset();
        platform::SetCurrentRemoteConfig(nullptr);
        services_.reset();
        GameManagerHooks::Clear();
        LocalClock::SetStart(std::nullopt);
        StoreTest::TearDown();
    }

    // Starts the game (the first run's dress-up scene comes at 6 s, its loading bar is gone by
    // 9 s), then opens the test screen.
    void Start(bool realPixels = false, int safeTop = 0) {
        host_.reset();  // a second run of the app in one test: the old one goes first
        engine_.reset();
        platform::DeviceOptions o;
        o.width = 1080;
        o.height = 1920;
        o.safeTop = safeTop;
        o.realPixels = realPixels;
        std::string error;
        auto device = platform::CreateHeadlessDevice(o, &error);
        ASSERT_TRUE(device) << error;
        engine_ = std::make_unique<Engine>();
        host_ = std::make_unique<EngineHost>(*engine_, std::move(device));
        host_->drawEveryFrame = false;
        DateTime now;
        now.Year = 2026, now.Month = 12, now.Day = 24, now.Hour = 10;
        LocalClock::SetStart(now);
        RegisterGameContent(*engine_);
        engine_->RegisterScene(kShellTestScene, BuildShellTestScreen);
        engine_->LoadScene(0);
        Advance(10);
        engine_->LoadScene(kShellTestScene);
        Advance(0.1);
    }
    void Advance(double seconds) { engine_->AdvanceSeconds(seconds); }

    // "name" is the first active object of that name; "name/child/..." goes on from there.
    GameObject* Node(const std::string& name) {
        const size_t slash = name.find('/');
        GameObject* first = SceneQuery::FindNode("//" + name.substr(0, slash));
        if (slash == std::string::npos || !first) return first;
        return first->Find(name.substr(slash + 1));
    }
    // A tap at the centre of the named node, through the event system; the tap's frames run.
    void Tap(const std::string& name) {
        GameObject* go = Node(name);
        ASSERT_TRUE(go) << name;
        const glm::vec2 at = SceneQuery::ScreenCentre(go);
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, at.x, at.y));
        engine_->Step(1.0 / 60);
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, at.x, at.y));
        engine_->Step(1.0 / 60);
    }
    // Taps, then lets an entry or exit animation end.
    void TapAndSettle(const std::string& name) {
        Tap(name);
        Advance(0.4);
    }
    bool Visible(const std::string& name) {
        GameObject* go = Node(name);
        return go && go->activeInHierarchy();
    }
    std::string SpriteOf(const std::string& path) {
        GameObject* go = Node(path);
        Image* img = go ? go->GetComponent<Image>() : nullptr;
        return img && img->sprite ? img->sprite->name() : "";
    }

    platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(host_->audio()); }
    size_t clicks() { return audio().effectsPlayed().size(); }
    GameManagerData* manager() { return GameManagerData::instance.get(); }
    MainPopupBridge* bridge() { return manager() ? manager()->mainPopupController.get() : nullptr; }
    Engine& engine() { return *engine_; }
    EngineHost& host() { return *host_; }

    // The screen as drawn now, written under the build folder for a person to look at.
    std::string Screenshot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(DA_TEST_BIN_DIR) / "screens";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        platform::Image img = host_->CaptureScreen();
        EXPECT_TRUE(img.Valid());
        EXPECT_TRUE(platform::EncodePNG(img, path, platform::PngLevel::Fast)) << path;
        return path;
    }

    platform::MemoryEventList events;
    platform::MemoryRemoteConfig remote;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineHost> host_;
};
