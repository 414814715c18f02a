// The dress-up screen's costs on the headless device's software renderer at 1080 x 1920, as a
// window would have them drawn. Prints the median and the worst of N samples of:
//
//   opening     loading scene 1 from the home screen: the scene built, the doll applied, the open
//               category's page built and the first frame drawn (the frames until it shows)
//   page, new   the first switch to each category: the tab's work (the page built from the
//               catalogue, its buttons' states, the old page hidden) and its layout; then the whole
//               frame it is drawn in, separately
//   page        the same for a switch between pages already built
//   rest frame  one whole engine frame of the screen at rest (layout, input, updates, the draw walk)
//   baseline    the same frame's pictures handed straight to the renderer, with the same clips,
//               clear and present: the batches the frame drew, replayed as they are (the goal's
//               baseline: only the renderer's own work), and every quad as a draw call of its own
//
// The game starts on an in-memory store with a fixed seed and date, so every run measures the same
// screen. Goals: opening <= 50 ms, a page switch <= 8 ms, the rest frame <= 1.25 x the baseline.
//
//   bench_dressup [--samples N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "dressup/DollDecoreController.h"
#include "dressup/DollSkinController.h"
#include "engine/Camera.h"
#include "engine/Drawing.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "flow/GameManagerData.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Figures {
    double median = 0, worst = 0;
};
Figures Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v[v.size() / 2], v.back()};
}

// Passes everything to the real renderer and keeps what one frame drew: each batch's texture,
// vertices and indices, and the clip it was drawn under.
class RecordingProxy : public platform::Renderer {
public:
    explicit RecordingProxy(platform::Renderer& real) : real_(real) {}
    struct Piece {
        const platform::Texture* texture;
        std::vector<platform::Vertex> verts;
        std::vector<int> indices;
        platform::RectI clip;
        bool clipped;
    };
    std::vector<Piece> pieces;

    platform::SpriteHandle LoadSprite(const std::string& name) override { return real_.LoadSprite(name); }
    platform::TexturePtr CreateTexture(const platform::Image& image) override { return real_.CreateTexture(image); }
    void DrawTriangles(const platform::Texture* t, const platform::Vertex* v, int n, const int* idx, int ni) override {
        Piece p{t, std::vector<platform::Vertex>(v, v + n), {}, real_.CurrentClip(), depth_ > 0};
        if (idx) p.indices.assign(idx, idx + ni);
        pieces.push_back(std::move(p));
        real_.DrawTriangles(t, v, n, idx, ni);
    }
    void PushClip(const platform::RectI& r) override {
        ++depth_;
        real_.PushClip(r);
    }
    void PopClip() override {
        --depth_;
        real_.PopClip();
    }
    platform::RectI CurrentClip() const override { return real_.CurrentClip(); }
    platform::TextTexture RenderText(const std::string& s, int px, bool bold, int wrap, platform::TextAlign a) override {
        return real_.RenderText(s, px, bold, wrap, a);
    }
    int MeasureText(const std::string& s, int px, bool bold) override { return real_.MeasureText(s, px, bold); }
    platform::FontMetrics GetFontMetrics(int px, bool bold) override { return real_.GetFontMetrics(px, bold); }
    size_t FitText(const std::string& s, int px, bool bold, int w, int* fit) override { return real_.FitText(s, px, bold, w, fit); }
    bool HasFont() const override { return real_.HasFont(); }
    platform::TexturePtr CreateTarget(int w, int h) override { return real_.CreateTarget(w, h); }
    void SetTarget(const platform::Texture* t) override { real_.SetTarget(t); }
    void Clear(const platform::Color& c) override { real_.Clear(c); }
    bool ReadPixels(const platform::Texture* t, platform::Image& out) override { return real_.ReadPixels(t, out); }
    void Present() override { real_.Present(); }
    int OutputWidth() const override { return real_.OutputWidth(); }
    int OutputHeight() const override { return real_.OutputHeight(); }
    std::string Name() const override { return real_.Name(); }

private:
    platform::Renderer& real_;
    int depth_ = 0;
};

// One quad (two triangles) of a recorded batch, as a picture drawn on its own would be.
struct Quad {
    const platform::Texture* texture;
    platform::Vertex v[4];
    platform::RectI clip;
    bool clipped;
};

std::vector<Quad> Split(const std::vector<RecordingProxy::Piece>& pieces) {
    std::vector<Quad> quads;
    for (const auto& p : pieces) {
        // Batches are quads of four vertices with six indices each (text and pictures alike).
        const size_t n = p.indices.empty() ? p.verts.size() / 4 : p.indices.size() / 6;
        for (size_t q = 0; q < n; ++q) {
            Quad out{p.texture, {}, p.clip, p.clipped};
            for (int k = 0; k < 4; ++k) {
                const size_t at = q * 4 + size_t(k);
                if (at < p.verts.size()) out.v[k] = p.verts[at];
            }
            quads.push_back(out);
        }
    }
    return quads;
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 20;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--samples" && i + 1 < argc) samples = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_dressup [--samples N]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_dressup: %s\n", error.c_str());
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
            std::fprintf(stderr, "bench_dressup: no SDL renderer\n");
            return 1;
        }
        host.drawEveryFrame = false;
        RegisterGameContent(engine);
        engine.LoadScene(0);
        engine.StepFrames(12 * 60);  // splash, loading, the first start's dress-up screen
        if (engine.activeSceneIndex() != ScreenType::character || !GameManagerData::instance) {
            std::fprintf(stderr, "bench_dressup: the game is on scene %d, not the dress-up screen\n", engine.activeSceneIndex());
            return 1;
        }
        host.drawEveryFrame = true;
        engine.StepFrames(30);  // warm: every texture of the screen made, its texts rendered

        auto bar = [] {
            GameManagerData* m = GameManagerData::instance.get();
            return m ? dynamic_cast<DollDecoreController*>(m->decoreController.get()) : nullptr;
        };
        auto pageShowing = [&](int decoreId) {
            DollDecoreController* b = bar();
            GameObject* page = b && decoreId < b->categoryCount() ? b->listScrollCache[size_t(decoreId)].get() : nullptr;
            return page && page->activeInHierarchy();
        };

        // ---- opening: home screen, then the dress-up screen until its page is drawn ----
        std::vector<double> opening;
        int openingFrames = 0;
        for (int s = 0; s < samples; ++s) {
            host.drawEveryFrame = false;
            engine.LoadScene(ScreenType::home);
            engine.StepFrames(3);
            host.drawEveryFrame = true;
            engine.StepFrames(2);  // the home screen drawn, as it would be before the tap
            auto t0 = Clock::now();
            engine.LoadScene(ScreenType::character);
            int frames = 0;
            do {
                engine.Step(1.0 / 60.0);
            } while (++frames < 10 && !pageShowing(static_cast<int>(DollItemType::dress)));
            opening.push_back(Ms(t0, Clock::now()));
            openingFrames = frames;
            if (!pageShowing(static_cast<int>(DollItemType::dress))) {
                std::fprintf(stderr, "bench_dressup: the dress page did not show\n");
                return 1;
            }
        }
        engine.StepFrames(30);

        // ---- page switches: every category's first opening, then switches between built pages ----
        std::vector<double> firstOpen, firstFrame, switches, switchFrame;
        auto switchTo = [&](int tab, std::vector<double>& work, std::vector<double>& frame) {
            auto t0 = Clock::now();
            bar()->OnDecoreTabClicked(tab);
            LayoutRebuilder::UpdateAll();
            auto t1 = Clock::now();
            engine.Step(1.0 / 60.0);
            work.push_back(Ms(t0, t1));
            frame.push_back(Ms(t1, Clock::now()));
            engine.StepFrames(20);  // the zoom settles
        };
        for (int i = 0; i < DollConst::CATEGORY_COUNT; ++i)
            if (i != static_cast<int>(DollItemType::dress)) switchTo(i, firstOpen, firstFrame);
        const int order[] = {11, 1, 13, 8, 3, 14, 9, 2, 17, 7};
        for (int s = 0; s < samples; ++s) switchTo(order[s % 10], switches, switchFrame);

        // ---- the frame at rest, against its pictures drawn straight ----
        bar()->OnDecoreTabClicked(static_cast<int>(DollItemType::dress));
        engine.StepFrames(60);
        std::vector<double> rest;
        int calls = 0;
        for (int s = 0; s < samples; ++s) {
            sdl->ResetDrawCalls();
            auto t0 = Clock::now();
            engine.Step(1.0 / 60.0);
            rest.push_back(Ms(t0, Clock::now()));
            calls = sdl->drawCalls();
        }
        RecordingProxy proxy(*sdl);
        LayoutRebuilder::UpdateAll();
        proxy.SetTarget(nullptr);
        Drawing::DrawScene(proxy, *Camera::main(), proxy.OutputWidth(), proxy.OutputHeight());
        const std::vector<Quad> quads = Split(proxy.pieces);
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        const platform::Color clear{host.clearColor.r, host.clearColor.g, host.clearColor.b, 1};
        auto straight = [&](auto drawAll) {
            std::vector<double> out;
            for (int s = 0; s < samples; ++s) {
                auto t0 = Clock::now();
                sdl->SetTarget(nullptr);
                sdl->Clear(clear);
                drawAll();
                sdl->Present();
                out.push_back(Ms(t0, Clock::now()));
            }
            return out;
        };
        const std::vector<double> batches = straight([&] {
            for (const auto& p : proxy.pieces) {
                if (p.clipped) sdl->PushClip(p.clip);
                sdl->DrawTriangles(p.texture, p.verts.data(), int(p.verts.size()), p.indices.empty() ? nullptr : p.indices.data(),
                                   int(p.indices.size()));
                if (p.clipped) sdl->PopClip();
            }
        });
        const std::vector<double> perQuad = straight([&] {
            for (const Quad& q : quads) {
                if (q.clipped) sdl->PushClip(q.clip);
                sdl->DrawTriangles(q.texture, q.v, 4, indices, 6);
                if (q.clipped) sdl->PopClip();
            }
        });

        const Figures o = Of(opening), f = Of(firstOpen), ff = Of(firstFrame), p = Of(switches), pf = Of(switchFrame),
                      r = Of(rest), b = Of(batches), q = Of(perQuad);
        std::printf("dress-up screen, software renderer 1080 x 1920, median / worst\n");
        std::printf("  opening scene 1             %7.2f / %7.2f ms  (%d samples, %d frames each; goal <= 50)\n", o.median,
                    o.worst, samples, openingFrames);
        std::printf("  page switch, new page       %7.2f / %7.2f ms  (%zu categories; goal <= 8)\n", f.median, f.worst,
                    firstOpen.size());
        std::printf("    then its frame            %7.2f / %7.2f ms\n", ff.median, ff.worst);
        std::printf("  page switch, built page     %7.2f / %7.2f ms  (%d samples; goal <= 8)\n", p.median, p.worst, samples);
        std::printf("    then its frame            %7.2f / %7.2f ms\n", pf.median, pf.worst);
        std::printf("  frame at rest               %7.2f / %7.2f ms  (%d samples, %d draw calls)\n", r.median, r.worst, samples,
                    calls);
        std::printf("  baseline, its batches       %7.2f / %7.2f ms  (%zu draw calls straight to SDL)\n", b.median, b.worst,
                    proxy.pieces.size());
        std::printf("  baseline, one call a quad   %7.2f / %7.2f ms  (%zu draw calls)\n", q.median, q.worst, quads.size());
        std::printf("  rest / baseline             %7.2f (medians, against its batches; goal <= 1.25)\n",
                    b.median > 0 ? r.median / b.median : 0.0);
        engine.ApplicationQuit();
    }
    platform::SetCurrentPreferences(nullptr);
    return result;
}
