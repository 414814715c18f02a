#pragma once
// The ads as the game runs them, on a virtual clock: an engine over a fake screen, the ad overlay,
// the service hub (which creates the pacing controller and, 0.1 s later, the app-open controller)
// and the local test ad network answering through a repeatable answer gate, on a fresh store with
// the events in memory. A stand-in game manager records what the ad code asks of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "ServiceFixture.h"
#include "content/ads/AdOverlayPrefab.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SceneQuery.h"
#include "engine/Time.h"
#include "platform/answer_gate.h"
#include "platform/local/TestAdNetwork.h"
#include "services/AdController.h"
#include "services/AdGameLinks.h"
#include "services/AdOverlay.h"
#include "services/AppOpenAdController.h"
#include "services/GameServiceController.h"
#include "ui/PopupVideoLoading.h"

class FakeGameManager : public IAdGameManager {
public:
    bool bottom = false;
    bool started = false;
    int starts = 0;
    std::vector<float> heights;
    std::vector<std::thread::id> threads;  // where each call came from

    bool AdBannerBottom() const override { return bottom; }
    void AdBannerHeight(float h) override {
        heights.push_back(h);
        threads.push_back(std::this_thread::get_id());
    }
    bool AdGameStarted() const override { return started; }
    void AdStartGame() override {
        ++starts;
        started = true;
        threads.push_back(std::this_thread::get_id());
    }
};

class FakeTutorial : public IAdTutorial {
public:
    bool onScreen = true;
    bool AdTutorialOnScreen() const override { return onScreen; }
};

// Settings for tests: every format filled after half a second, two-second videos, no refresh.
inline platform::TestAdSettings QuickAds() {
    platform::TestAdSettings s;
    s.latency = 0.5;
    s.video = 2;
    s.refresh = 0;
    return s;
}

class AdWorld : public ServiceTest {
protected:
    void TearDown() override {
        Stop();
        ServiceTest::TearDown();
    }

    // The world with the network on `settings`; the hub's first frame has run when this returns.
    void Start(const platform::TestAdSettings& settings, bool withManager = true,
               const std::function<void(GameServiceController&)>& configure = nullptr) {
        Stop();
        world = std::make_unique<UiWorld>();
        gate = std::make_unique<platform::AnswerGate>(true, 0.25);
        gate->SetClock([this] { return world->engine.unscaledTimeD(); });
        network = std::make_unique<platform::TestAdNetwork>(
            settings, [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); }, gate.get());
        platform::SetCurrentAdNetwork(network.get());
        if (withManager) AdGameLinks::SetGameManager(&manager);
        AdOverlayPrefab::Build();
        GameObject* hubObject = GameObject::Create("GameServiceController");
        auto* h = hubObject->AddComponent<GameServiceController>();
        h->gameConfig.adsConfig.enableTestID = false;  // no debug lines in the test output
        if (configure) configure(*h);
        Frames(1);
    }
    void Stop() {
        if (gate) gate->SetClock(nullptr);  // its clock is the engine's, which goes first
        world.reset();
        platform::SetCurrentAdNetwork(nullptr);
        network.reset();
        gate.reset();
        MainThreadDispatcher::Clear();
    }

    // Frames of 1/60 s, the gate pumped before each as the app's loop does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            gate->Pump();
            world->engine.Step(1.0 / 60.0);
        }
    }
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Until the frame clock reads at least `t`.
    void AdvanceTo(double t) {
        while (static_cast<double>(Time::time) < t - 1e-4) Frames(1);
    }
    double Now() const { return static_cast<double>(Time::time); }

    // A press and a release on the node's centre, through the event system.
    bool Tap(const std::string& node) {
        GameObject* go = SceneQuery::FindNode(node);
        if (!go || !go->activeInHierarchy()) return false;
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world->host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, p.x, p.y));
        Frames(1);
        world->host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, p.x, p.y));
        Frames(1);
        return true;
    }
    bool CloseAd() { return Tap("//adClose"); }
    // The app goes to the background and comes back, as a minimised window does.
    void PauseAndResume() {
        world->host->Inject(platform::InputEvent::Simple(platform::InputType::Pause));
        Frames(1);
        world->host->Inject(platform::InputEvent::Simple(platform::InputType::Resume));
        Frames(2);
    }

    GameServiceController* hub() const { return GameServiceController::instance.get(); }
    AdController* ads() const { return dynamic_cast<AdController*>(hub() ? hub()->adsController() : nullptr); }
    ServiceAd* admob() const { return ads() ? ads()->GetAdmob() : nullptr; }
    AppOpenAdController* appOpen() const { return hub() ? hub()->appOpenAd() : nullptr; }
    AdOverlay* overlay() const { return AdOverlay::instance.get(); }
    bool AdOnScreen() const { return overlay() && overlay()->IsShowingFullScreen(); }
    std::string OnScreenKind() const {
        return AdOnScreen() && overlay()->txtAdKind ? overlay()->txtAdKind->text : std::string();
    }
    GameObject* LoadingPanel() const { return SceneQuery::FindNode("//PopupVideoLoading"); }
    int Count(const std::string& name) const { return events.Count("analytics", name); }
    // The parameters of the last analytics event of that name.
    platform::EventParams Params(const std::string& name) const {
        platform::EventParams out;
        for (const auto& e : events.Events())
            if (e.service == "analytics" && e.name == name) out = e.params;
        return out;
    }
    // The analytics event names in the order sent.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events.Events())
            if (e.service == "analytics") out.push_back(e.name);
        return out;
    }

    std::unique_ptr<UiWorld> world;
    std::unique_ptr<platform::AnswerGate> gate;
    std::unique_ptr<platform::TestAdNetwork> network;
    FakeGameManager manager;
};
