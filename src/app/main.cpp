// Doll Atelier: command line, wiring of the real platform, the main loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <atomic>
#include <cmath>

#include "Automation.h"
#include "DemoScene.h"
#include "Options.h"
#include "PermissionDialog.h"
#include "Script.h"
#include "core/DollUtilities.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Random.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/local/LocalServices.h"
#include "platform/local/TestAdNetwork.h"
#include "platform/paths.h"
#include "platform/preferences.h"

#if __has_include("content/GameContent.h")
#include "content/GameContent.h"
#include "services/GameServiceController.h"
#define DA_HAVE_GAME_CONTENT 1
#endif

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The headless screen has the canvas's own size, so script coordinates are canvas units too.
constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
// Game time between a request to a service and its answer in a headless run.
constexpr double kServiceLatencySeconds = 0.25;
}  // namespace

int main(int argc, char** argv) {
    // First of all: whatever comes next may take a while, and a stop request must never be lost
    // (SDL, started later, keeps handlers it finds in place).
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string error;
    auto opts = ParseOptions(argc, argv, error);
    if (!opts) {
        if (error == "help") {
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
        return 2;
    }
    if (!opts->assetsDir.empty()) platform::SetAssetsDir(opts->assetsDir);

    // The script file is read before the screen or the store: one that cannot be read touches nothing.
    ScriptRunner script;
    bool hasScript = !opts->scriptPath.empty();
    std::string scriptText;
    if (hasScript && !ReadScriptFile(opts->scriptPath, scriptText, error)) {
        std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
        return 2;
    }

    // The screen first: without one there is nothing to do, and the store stays untouched.
    platform::DeviceOptions dev;
    dev.safeTop = opts->safeTop;
    dev.safeBottom = opts->safeBottom;
    std::unique_ptr<platform::Device> device;
    if (opts->headless) {
        dev.width = kHeadlessWidth;
        dev.height = kHeadlessHeight;
        device = platform::CreateHeadlessDevice(dev, &error);
    } else {
        device = platform::CreateWindowedDevice(dev, &error);
    }
    if (!device) {
        std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<platform::Audio> audio = opts->headless ? platform::MakeNullAudio() : platform::CreateAudio();

    const std::string dataDir = ResolveDataDir(*opts);
    auto prefs = platform::OpenSqlitePreferences((std::filesystem::path(dataDir) / "prefs.sqlite3").string(), &error);
    if (!prefs) {
        std::fprintf(stderr, "doll-atelier: cannot open the preference store in %s: %s\n", dataDir.c_str(),
                     error.c_str());
        return 1;
    }
    platform::SetCurrentPreferences(prefs.get());

    // The outside services: event log, remote configuration, picture folder, share command. They
    // post their answers to the main thread; event times come from the frame clock.
    std::atomic<double> eventClock{0};
    // Headless runs hear back from the services at fixed moments of game time, so that a script
    // gives the same event log on every machine; a window takes answers as they come.
    platform::AnswerGate gate(opts->headless, kServiceLatencySeconds);
    platform::LocalServicesOptions so;
    so.dataDir = dataDir;
    so.dataDirGiven = !opts->dataDir.empty();
    so.remoteConfigUrl = opts->remoteConfig;
    so.defaultRemoteDocument = platform::DataDir() + "/remote_config.json";
    platform::ParsePhotoPermissionMode(opts->photoPermission, &so.photoPermission);
    so.askPhotoPermission = [](std::function<void(bool)> answer) {
        // The question stands for the system's own: on a phone the game goes to the background
        // while it is up, and the way back must not bring an app-open ad.
#ifdef DA_HAVE_GAME_CONTENT
        if (GameServiceController* hub = GameServiceController::instance.get())
            if (AdControllerBase* ads = hub->adsController()) ads->SetIsAdShowed(true);
#endif
        if (Engine* e = Engine::Current()) e->ApplicationPause(true);
        AskPhotoPermissionDialog([answer = std::move(answer)](bool granted) {
            if (Engine* e = Engine::Current()) e->ApplicationPause(false);
            if (answer) answer(granted);
        });
    };
    so.clock = [&eventClock] { return eventClock.load(); };
    so.post = [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); };
    so.gate = &gate;
    // The test ad network; its draws follow --seed unless the settings name a seed of their own.
    platform::TestAdSettings adSettings;
    platform::ParseTestAdSettings(opts->ads, adSettings, nullptr);  // checked with the options
    if (!adSettings.seed && opts->seed) adSettings.seed = *opts->seed;
    so.ads = adSettings;
    auto services = platform::LocalServices::Install(so, &error);
    if (!services) {
        std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
        platform::SetCurrentPreferences(nullptr);
        return 1;
    }


    int exitCode = 0;
    {
        Engine engine;
        gate.SetClock([&engine] { return engine.unscaledTimeD(); });
        // The clock and the random source belong to the engine.
        LocalClock::SetStart(opts->now);
        if (opts->seed) Random::InitState(*opts->seed);
        EngineHost host(engine, std::move(device), std::move(audio));
        // Nobody watches a headless screen: frames are drawn when a screenshot asks for one.
        host.drawEveryFrame = !host.device().IsHeadless();

        DollUtilities::urlOpener = [&host](const std::string& url) { return host.device().OpenURL(url); };
        // Event times in milliseconds of the frame clock, as the log shows them.
        auto frameDone = [&eventClock, &engine] { eventClock = std::round(engine.timeD() * 1000.0) / 1000.0; };
        engine.hooks.afterFrame = frameDone;
        if (hasScript) {
            AddAppCommands(script, host);
            if (!script.LoadText(scriptText, error)) {
                std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
                platform::SetCurrentPreferences(nullptr);
                return 2;
            }
            engine.hooks.afterFrame = [&, frameDone] {
                frameDone();
                script.Tick(engine);
            };
        }

#ifdef DA_HAVE_GAME_CONTENT
        if (opts->demo) demo::Register(engine);
        else RegisterGameContent(engine);
#else
        demo::Register(engine);
#endif
        engine.LoadScene(0);

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (!engine.quitRequested() && !g_stop) {
            gate.Pump();
            if (host.device().IsHeadless()) {
                engine.Step(1.0 / 60.0);  // virtual clock, as fast as the machine allows
            } else {
                auto now = Clock::now();
                double dt = std::chrono::duration<double>(now - last).count();
                last = now;
                engine.Step(std::min(dt, 0.25));
                // The renderer waits for the display where it can; this keeps a software one from
                // spinning a core.
                auto spent = Clock::now() - now;
                if (spent < std::chrono::milliseconds(15)) std::this_thread::sleep_for(std::chrono::milliseconds(15) - spent);
            }
        }
        engine.ApplicationQuit();
        gate.SetClock(nullptr);
        DollUtilities::urlOpener = nullptr;
        if (hasScript && script.exitCode != 0) {
            std::fprintf(stderr, "doll-atelier: %s\n", script.failure.c_str());
            exitCode = script.exitCode;
        }
    }
    prefs->Sync();
    platform::SetCurrentPreferences(nullptr);
    return exitCode;
}
