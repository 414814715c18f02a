// Doll Atelier: command line, wiring of the real platform, the main loop.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Options.h"
#include "Script.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/preferences.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The start-up scene until the game's own content is wired in.
void BuildStartupScene() {
    GameObject* root = GameObject::Create("StartUp");
    (void)root;
}
}  // namespace

int main(int argc, char** argv) {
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

    ScriptRunner script;
    bool hasScript = !opts->scriptPath.empty();
    if (hasScript && !script.Load(opts->scriptPath, error)) {
        std::fprintf(stderr, "doll-atelier: %s\n", error.c_str());
        return 2;
    }

    const std::string dataDir = ResolveDataDir(*opts);
    auto prefs = platform::OpenSqlitePreferences((std::filesystem::path(dataDir) / "prefs.sqlite3").string(), &error);
    if (!prefs) {
        std::fprintf(stderr, "doll-atelier: cannot open the preference store in %s: %s\n", dataDir.c_str(),
                     error.c_str());
        return 1;
    }
    platform::SetCurrentPreferences(prefs.get());

    if (opts->seed) Random::InitState(*opts->seed);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    int exitCode = 0;
    {
        Engine engine;
        LocalClock::SetStart(opts->now);
        engine.RegisterScene(0, BuildStartupScene);
        engine.LoadScene(0);
        if (hasScript) {
            engine.hooks.afterFrame = [&] { script.Tick(engine); };
        }

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (!engine.quitRequested() && !g_stop) {
            if (opts->headless) {
                engine.Step(1.0 / 60.0);  // virtual clock, as fast as the machine allows
            } else {
                auto now = Clock::now();
                double dt = std::chrono::duration<double>(now - last).count();
                last = now;
                engine.Step(std::min(dt, 0.25));
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
            }
        }
        engine.ApplicationQuit();
        if (hasScript && script.exitCode != 0) {
            std::fprintf(stderr, "doll-atelier: %s\n", script.failure.c_str());
            exitCode = script.exitCode;
        }
    }
    prefs->Sync();
    platform::SetCurrentPreferences(nullptr);
    return exitCode;
}
