// Frame cost of the game's real screens: the dress-up screen (where a first start lands) and the
// home screen, drawn every frame on the headless device's software renderer at 1080 x 1920, as a
// window would have them drawn. Prints, per screen, the median frame time (a whole engine frame:
// layout, pointer step, updates and the draw walk, without presenting) and the draw calls of one
// frame (batches that reached SDL). The game starts on an in-memory store with a fixed seed and
// date, so every run draws the same screens.
//
//   bench_screens [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Random.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_screens [--frames N]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_screens: %s\n", error.c_str());
        return 1;
    }
    auto store = platform::MakeMemoryPreferences();
    platform::SetCurrentPreferences(store.get());
    Random::InitState(7);
    DateTime start;
    start.Year = 2026, start.Month = 12, start.Day = 23, start.Hour = 10;
    LocalClock::SetStart(start);

    int result = 0;
    {
        Engine engine;
        EngineHost host(engine, std::move(device));
        auto* sdl = dynamic_cast<platform::SdlRenderer*>(&host.renderer());
        if (!sdl) {
            std::fprintf(stderr, "bench_screens: no SDL renderer\n");
            return 1;
        }
        // Nothing is presented, as a headless run has it; every frame is drawn.
        host.drawEveryFrame = false;
        RegisterGameContent(engine);
        engine.LoadScene(0);
        engine.StepFrames(12 * 60);  // splash, loading, the first start's dress-up screen

        auto measure = [&](const char* name, int scene) {
            if (engine.activeSceneIndex() != scene) {
                std::printf("%s: the game is on scene %d, not %d\n", name, engine.activeSceneIndex(), scene);
                result = 1;
                return;
            }
            host.drawEveryFrame = true;
            engine.StepFrames(30);  // warm: textures made, texts rendered
            std::vector<double> ms;
            int calls = 0;
            for (int f = 0; f < frames; ++f) {
                sdl->ResetDrawCalls();
                auto t0 = Clock::now();
                engine.Step(1.0 / 60.0);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                calls = sdl->drawCalls();
            }
            host.drawEveryFrame = false;
            std::printf("%-16s frame %6.2f ms (median of %d), %4d draw calls a frame\n", name, Median(ms), frames, calls);
        };
        measure("dress-up screen", ScreenType::character);
        engine.LoadScene(ScreenType::home);
        engine.StepFrames(3 * 60);
        measure("home screen", ScreenType::home);
        engine.ApplicationQuit();
    }
    platform::SetCurrentPreferences(nullptr);
    return result;
}
