// Frame cost of the engine core, each case against a baseline measured in the same run:
//  1. 10,000 active behaviours, 1,000 running tweens and 1,000 pending keyed calls, against a loop of
//     10,000 real virtual calls (two types behind a pointer, so the compiler cannot inline them);
//  2. 20,000 behaviours that were never activated (under an inactive parent), against 20,000
//     started ones;
//  3. a deep tree (depth 20) of 10,000 widgets in a scroll view, against the same widgets flat;
//  4. a list of 2,000 cells cleared and refilled in one frame, against filling an empty list;
//  5. a button with 200 listeners clicked, against 200 plain function calls.
// Medians over many frames; the ratios are what to compare between builds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"

namespace {
struct Spinner : MonoBehaviour {
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};

struct Bare {
    virtual ~Bare() = default;
    virtual void Update() = 0;
};
struct BareSpinner : Bare {
    float angle = 0;
    [[gnu::noinline]] void Update() override { angle += Time::deltaTime; }
};
struct BareWobbler : Bare {
    float angle = 0;
    [[gnu::noinline]] void Update() override { angle -= Time::deltaTime; }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
template <class F>
double MedianOf(int runs, F&& f) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        f();
        v.push_back(Ms(Clock::now() - t0));
    }
    return Median(v);
}
void Report(const char* what, double ms, const char* baseline, double baseMs) {
    std::printf("%-58s %10.4f ms   %-34s %10.4f ms   ratio %.2f\n", what, ms, baseline, baseMs, baseMs > 0 ? ms / baseMs : 0.0);
}

// Keeps the optimiser from dropping work whose result nobody reads.
volatile float g_sink = 0;

void CoreFrame() {
    constexpr int kObjects = 10000, kTweens = 1000, kCalls = 1000, kFrames = 300;
    Engine engine;
    std::vector<Spinner*> spinners;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < kObjects; ++i) spinners.push_back(GameObject::Create("o", root)->AddComponent<Spinner>());
    float sink = 0;
    for (int i = 0; i < kTweens; ++i)
        DOValue(spinners[size_t(i)], 0, 1, 1e6f, [&sink](float v) { sink += v; }).SetEase(Ease::OutQuad);
    for (int i = 0; i < kCalls; ++i) spinners[size_t(i)]->Invoke("later", 1e6f, [&sink] { sink += 1; });
    engine.StepFrames(5);
    const double frame = MedianOf(kFrames, [&] { engine.Step(1.0 / 60.0); });

    std::vector<std::unique_ptr<Bare>> bare;
    for (int i = 0; i < kObjects; ++i) {
        if (i % 2) bare.push_back(std::make_unique<BareWobbler>());
        else bare.push_back(std::make_unique<BareSpinner>());
    }
    const double loop = MedianOf(kFrames, [&] {
        for (auto& b : bare) b->Update();
    });
    char what[128];
    std::snprintf(what, sizeof what, "1. frame: %d behaviours, %zu tweens, %zu pending calls", kObjects,
                  engine.runningTweenCount(), engine.pendingInvokeCount());
    Report(what, frame, "10,000 virtual calls", loop);
    g_sink = sink;
}

void NeverActivated() {
    constexpr int kCount = 20000, kFrames = 300;
    double idle = 0, started = 0;
    {
        Engine engine;
        GameObject* off = GameObject::Create("off");
        off->SetActive(false);
        for (int i = 0; i < kCount; ++i) GameObject::Create("o", off)->AddComponent<Spinner>();
        engine.StepFrames(5);
        idle = MedianOf(kFrames, [&] { engine.Step(1.0 / 60.0); });
    }
    {
        Engine engine;
        GameObject* on = GameObject::Create("on");
        for (int i = 0; i < kCount; ++i) GameObject::Create("o", on)->AddComponent<Spinner>();
        engine.StepFrames(5);
        started = MedianOf(kFrames, [&] { engine.Step(1.0 / 60.0); });
    }
    Report("2. frame: 20,000 never-activated behaviours", idle, "20,000 started behaviours", started);
}

// A widget: a picture and a button, as most of a screen is.
GameObject* Widget(GameObject* parent) {
    GameObject* g = GameObject::Create("w", parent);
    g->transform()->sizeDelta = {40, 40};
    g->AddComponent<Image>();
    g->AddComponent<Button>();
    return g;
}

// A canvas with a scroll view whose content holds the widgets: `depth` levels deep in chains, or flat.
double WidgetTreeFrame(int widgets, int depth) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("scroll", canvas);
    view->transform()->sizeDelta = {1000, 1600};
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", view);
    content->transform()->sizeDelta = {1000, 40000};
    scroll->content = Ref<RectTransform>(content->transform());
    for (int made = 0; made < widgets;) {
        GameObject* parent = content;
        for (int d = 0; d < depth && made < widgets; ++d, ++made) parent = Widget(parent);
    }
    engine.StepFrames(5);
    return MedianOf(200, [&] { engine.Step(1.0 / 60.0); });
}

void DeepTree() {
    const double deep = WidgetTreeFrame(10000, 20);
    const double flat = WidgetTreeFrame(10000, 1);
    Report("3. frame: 10,000 widgets 20 deep in a scroll view", deep, "the same widgets flat", flat);
}

void ClearAndRefill() {
    constexpr int kCells = 2000, kRounds = 30;
    Engine engine;
    GameObject* list = GameObject::Create("list");
    auto fill = [&] {
        for (int i = 0; i < kCells; ++i) Widget(list);
    };
    // Baseline: filling an empty list and its frame.
    std::vector<double> fillOnly, refill;
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < list->childCount(); ++i) Destroy(list->GetChild(i));
        engine.Step(1.0 / 60.0);
        auto t0 = Clock::now();
        fill();
        engine.Step(1.0 / 60.0);
        fillOnly.push_back(Ms(Clock::now() - t0));
        // Clearing the full list one cell at a time and filling it again, in one frame.
        t0 = Clock::now();
        for (int i = 0; i < list->childCount(); ++i) Destroy(list->GetChild(i));
        fill();
        engine.Step(1.0 / 60.0);
        refill.push_back(Ms(Clock::now() - t0));
    }
    Report("4. frame: 2,000 cells cleared and refilled", Median(refill), "2,000 cells into an empty list",
           Median(fillOnly));
}

void ManyListeners() {
    constexpr int kListeners = 200, kRuns = 2000;
    Engine engine;
    auto* button = GameObject::Create("button")->AddComponent<Button>();
    int hits = 0;
    std::vector<std::function<void()>> plain;
    for (int i = 0; i < kListeners; ++i) {
        button->onClick.AddListener([&hits] { ++hits; });
        plain.emplace_back([&hits] { ++hits; });
    }
    const double invoke = MedianOf(kRuns, [&] { button->onClick.Invoke(); });
    const double calls = MedianOf(kRuns, [&] {
        for (auto& f : plain) f();
    });
    Report("5. a button with 200 listeners clicked", invoke, "200 plain function calls", calls);
    g_sink = float(hits);
}
}  // namespace

int main() {
    CoreFrame();
    NeverActivated();
    DeepTree();
    ClearAndRefill();
    ManyListeners();
    return 0;
}
