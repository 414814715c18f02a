// Frame cost of the engine core: 10,000 active objects with one behaviour each, 1,000 running tweens
// and 1,000 pending keyed calls, against a bare loop of 10,000 virtual calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"

namespace {
struct Spinner : MonoBehaviour {
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};

}  // namespace

// The baseline must make real calls, as the engine does: in an anonymous namespace the compiler sees
// the only implementation and inlines it, and even here it guesses the target and inlines that
// unless the body stays out of line.
namespace bench_baseline {
struct Bare {
    virtual ~Bare() = default;
    virtual void Update() = 0;
};
struct BareSpinner : Bare {
    float angle = 0;
    [[gnu::noinline]] void Update() override { angle += Time::deltaTime; }
};
}  // namespace bench_baseline
using bench_baseline::Bare;
using bench_baseline::BareSpinner;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main() {
    constexpr int kObjects = 10000, kTweens = 1000, kCalls = 1000, kFrames = 300;
    Engine engine;
    std::vector<Spinner*> spinners;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < kObjects; ++i)
        spinners.push_back(GameObject::Create("o", root)->AddComponent<Spinner>());
    float sink = 0;
    for (int i = 0; i < kTweens; ++i)
        DOValue(spinners[i], 0, 1, 1e6f, [&sink](float v) { sink += v; }).SetEase(Ease::OutQuad);
    for (int i = 0; i < kCalls; ++i) spinners[i]->Invoke("later", 1e6f, [&sink] { sink += 1; });
    engine.StepFrames(5);

    std::vector<double> frames;
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        engine.Step(1.0 / 60.0);
        frames.push_back(Ms(Clock::now() - t0));
    }

    std::vector<std::unique_ptr<Bare>> bare;
    for (int i = 0; i < kObjects; ++i) bare.push_back(std::make_unique<BareSpinner>());
    std::vector<double> loops;
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        for (auto& b : bare) b->Update();
        loops.push_back(Ms(Clock::now() - t0));
    }
    double f = Median(frames), l = Median(loops);
    std::printf("engine frame (%d behaviours, %zu tweens, %zu pending calls): median %.3f ms, max %.3f ms\n",
                kObjects, engine.runningTweenCount(), engine.pendingInvokeCount(), f,
                *std::max_element(frames.begin(), frames.end()));
    std::printf("bare loop of %d virtual calls: median %.3f ms\n", kObjects, l);
    std::printf("ratio engine/bare: %.1f\n", l > 0 ? f / l : 0.0);
    std::printf("(sink %g)\n", static_cast<double>(sink));
    return 0;
}
