// What the living doll costs: the frame of a doll at rest that breathes and blinks against the same
// doll held still, measured side by side on the headless device's software renderer at 1080 x 1920,
// as a window would have them drawn (the whole engine frame: updates, the pose, the draw walk, the
// renderer, present). Two scenes:
//
//   doll view    one doll view alone on a canvas, dressed (back hair, a dress, shoes, a bag, a hat),
//                at the dress-up screen's scale: the doll's own cost, where any extra shows most
//   dress-up     the whole dress-up screen of a first start, its doll living or still
//
// Still and living frames alternate in blocks (still, living, still, ...) so that the machine's
// drift falls on both; each block runs long enough to hold blinks. Prints the median and the worst
// frame of each and the ratio of the medians (goal: living <= 1.1 x still).
//
//   bench_doll_life [--blocks N] [--frames F]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "dressup/DollLife.h"
#include "dressup/DollSkinController.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Random.h"
#include "flow/GameManagerData.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0, worst = 0;
};
Figures Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v[v.size() / 2], v.back()};
}

// Runs `frames` frames and keeps each one's time.
void Run(Engine& engine, int frames, std::vector<double>& out) {
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        engine.Step(1.0 / 60.0);
        out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

struct Pair {
    std::vector<double> still, living;
    int blinkFrames = 0;
};

// Alternating blocks of the same doll still (life switched off) and living.
Pair SideBySide(Engine& engine, DollLife* life, int blocks, int frames) {
    Pair p;
    DollImage* view = life->dollImage.get();
    for (int b = 0; b < blocks; ++b) {
        life->setEnabled(false);
        engine.StepFrames(2);  // settle: the pose is off
        Run(engine, frames, p.still);
        life->setEnabled(true);
        engine.StepFrames(2);
        const size_t before = p.living.size();
        for (int f = 0; f < frames; ++f) {
            Run(engine, 1, p.living);
            GameObject* eye = view ? view->listDecoreObjects[static_cast<size_t>(DollItemType::eye)]->gameObject() : nullptr;
            GameObject* lid = eye ? eye->Find("eyelid") : nullptr;
            p.blinkFrames += lid && lid->activeSelf();
        }
        (void)before;
    }
    return p;
}

void Report(const char* what, const Pair& p) {
    const Figures s = Of(p.still), l = Of(p.living);
    std::printf("  %-10s still   %7.3f / %7.3f ms  (%zu frames)\n", what, s.median, s.worst, p.still.size());
    std::printf("  %-10s living  %7.3f / %7.3f ms  (%zu frames, %d of them blinking)\n", "", l.median, l.worst,
                p.living.size(), p.blinkFrames);
    std::printf("  %-10s living / still %.3f (medians; goal <= 1.1)\n", "", s.median > 0 ? l.median / s.median : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    int blocks = 10, frames = 240;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--blocks" && i + 1 < argc) blocks = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_doll_life [--blocks N] [--frames F]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_doll_life: %s\n", error.c_str());
        return 1;
    }
    auto store = platform::MakeMemoryPreferences();
    platform::SetCurrentPreferences(store.get());
    Random::InitState(7);
    DateTime start;
    start.Year = 2026, start.Month = 12, start.Day = 23, start.Hour = 10;
    LocalClock::SetStart(start);
    std::printf("the living doll against the still doll, software renderer 1080 x 1920, median / worst frame\n");
    {
        Engine engine;
        EngineHost host(engine, std::move(device));
        host.drawEveryFrame = true;
        RegisterGameContent(engine);

        // ---- one doll view alone ----
        {
            GameObject* root = GameObject::Create("Canvas");
            root->AddComponent<Canvas>();
            root->transform()->sizeDelta = {1080, 1920};
            GameObject* holder = GameObject::Create("characterTransform", root);
            holder->transform()->localScale = {0.78f, 0.78f, 1};
            DollImage* view = DollViewPrefab::ViewOf(DollViewPrefab::Build(holder));
            CategoryArray outfit = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
            using T = DollItemType;
            outfit[static_cast<size_t>(T::backhair)] = 4;
            outfit[static_cast<size_t>(T::insideshirt)] = -1;
            outfit[static_cast<size_t>(T::pant)] = -1;
            outfit[static_cast<size_t>(T::dress)] = 2;
            outfit[static_cast<size_t>(T::shoe)] = 3;
            outfit[static_cast<size_t>(T::bag)] = 1;
            outfit[static_cast<size_t>(T::hat)] = 2;
            view->UpdateSkinWithData(outfit, Color::FromRGB(0x5C3D31), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
            auto* life = view->gameObject()->AddComponent<DollLife>();
            engine.StepFrames(30);  // warm: every texture made
            Report("doll view", SideBySide(engine, life, blocks, frames));
            Destroy(root);
            engine.StepFrames(2);
        }

        // ---- the dress-up screen ----
        host.drawEveryFrame = false;
        engine.LoadScene(0);
        engine.StepFrames(12 * 60);  // splash, loading, the first start's dress-up screen
        DollSkinController* controller = DollSkinController::instance.get();
        DollImage* view = controller ? controller->characterImage.get() : nullptr;
        DollLife* life = view ? view->GetComponent<DollLife>() : nullptr;
        if (engine.activeSceneIndex() != ScreenType::character || !life) {
            std::fprintf(stderr, "bench_doll_life: no living doll on the dress-up screen (scene %d)\n", engine.activeSceneIndex());
            return 1;
        }
        host.drawEveryFrame = true;
        engine.StepFrames(30);
        Report("dress-up", SideBySide(engine, life, blocks, frames));
        engine.ApplicationQuit();
    }
    platform::SetCurrentPreferences(nullptr);
    return 0;
}
