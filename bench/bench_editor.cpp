// The photo editor's costs on the headless device's software renderer at 1080 x 1920. Prints the
// median and the worst of N samples of:
//
//   compose 100   composing a photo record of 100 placed objects (stickers, bubbles with text,
//                 furniture, exterior and event pieces, dolls) into the photo: the placed objects
//                 made from the template, their pictures, places, scales and turns
//     + frame     the frame after it: the objects start (panels, text fields) and are drawn
//   frame, 200    one whole engine frame of the editor with a photo of 200 placed objects at rest
//   baseline      the same frame's pictures handed straight to the renderer, with the same clips,
//                 clear and present (the batches the frame drew, replayed as they are), and every
//                 quad as a draw call of its own
//
// The game starts on an in-memory store with a fixed seed and date, so every run measures the same
// photo. Goals: composing 100 objects <= 30 ms; the frame of 200 <= 1.25 x its baseline.
//
//   bench_editor [--samples N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/DecoreCatalog.h"
#include "content/GameContent.h"
#include "core/DollConst.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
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

// Passes everything to the real renderer and keeps what one frame drew.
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

struct Quad {
    const platform::Texture* texture;
    platform::Vertex v[4];
    platform::RectI clip;
    bool clipped;
};

std::vector<Quad> Split(const std::vector<RecordingProxy::Piece>& pieces) {
    std::vector<Quad> quads;
    for (const auto& p : pieces) {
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

// A photo record of `count` objects spread over the photo, of every kind the catalogue has; every
// tenth a doll, every seventh a bubble with text.
ImageDecoreDataPtr PhotoOf(int count) {
    const DecoreItemConfigScriptable& config = DecoreCatalog::Get().imageDecoreConfig;
    auto photo = std::make_shared<ImageDecoreData>(0);
    photo->idBackground = 1;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<ImageDecoreItemData>();
        if (i % 10 == 9) {
            item->characterId = 1;
        } else {
            const int category = i % 7 == 3 ? 2 : 1 + (i % 5);
            item->decoreId = category;
            item->itemId = config.Count(category) > 0 ? i % config.Count(category) : 0;
            if (category == 2) item->messageText = "一起拍照吧";
        }
        item->posX = -560 + (i * 97) % 1120;
        item->posY = -880 + (i * 53) % 1760;
        const float s = 0.5f + float(i % 7) * 0.12f;
        item->scaleX = i % 4 == 1 ? -s : s;
        item->scaleY = s;
        item->localRotation = glm::angleAxis(glm::radians(float((i * 29) % 90) - 45.0f), glm::vec3(0, 0, 1));
        photo->listImageDecoreItems.push_back(item);
    }
    return photo;
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 15;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--samples" && i + 1 < argc) samples = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_editor [--samples N]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_editor: %s\n", error.c_str());
        return 1;
    }
    auto store = platform::MakeMemoryPreferences();
    platform::SetCurrentPreferences(store.get());
    Random::InitState(7);
    DateTime start;
    start.Year = 2026, start.Month = 12, start.Day = 23, start.Hour = 10;
    LocalClock::SetStart(start);

    {
        Engine engine;
        EngineHost host(engine, std::move(device));
        auto* sdl = dynamic_cast<platform::SdlRenderer*>(&host.renderer());
        if (!sdl) {
            std::fprintf(stderr, "bench_editor: no SDL renderer\n");
            return 1;
        }
        host.drawEveryFrame = false;
        RegisterGameContent(engine);
        engine.LoadScene(0);
        engine.StepFrames(12 * 60);  // splash, loading, the first start's dress-up screen
        GameManagerData* manager = GameManagerData::instance.get();
        if (!manager) {
            std::fprintf(stderr, "bench_editor: the game did not start\n");
            return 1;
        }
        engine.LoadScene(ScreenType::decore);
        engine.StepFrames(10);
        if (!DecoreSceneController::instance) {
            std::fprintf(stderr, "bench_editor: the photo editor did not open\n");
            return 1;
        }
        host.drawEveryFrame = true;
        engine.StepFrames(20);

        // ---- composing 100 objects (a template applied to an empty photo composes it) ----
        std::vector<double> compose, composeFrame;
        for (int s = 0; s < samples + 1; ++s) {
            DecoreSceneController* editor = DecoreSceneController::instance.get();
            editor->OnClearAll();
            engine.StepFrames(2);  // the cleared objects go
            manager->SetSelectedBackground(PhotoOf(100));
            auto t0 = Clock::now();
            editor->ForceChangeBackgroundDecore();
            auto t1 = Clock::now();
            engine.Step(1.0 / 60.0);
            auto t2 = Clock::now();
            if (editor->PlacedObjects().size() != 100) {
                std::fprintf(stderr, "bench_editor: %zu objects composed, not 100\n", editor->PlacedObjects().size());
                return 1;
            }
            if (s == 0) continue;  // the first one loads the pictures
            compose.push_back(Ms(t0, t1));
            composeFrame.push_back(Ms(t1, t2));
        }

        // ---- a photo of 200 at rest, against its pictures drawn straight ----
        {
            DecoreSceneController* editor = DecoreSceneController::instance.get();
            editor->OnClearAll();
            engine.StepFrames(2);
            manager->SetSelectedBackground(PhotoOf(200));
            editor->ForceChangeBackgroundDecore();
            engine.StepFrames(60);  // started, panels closed, every text rendered
        }
        const size_t placed = DecoreSceneController::instance->PlacedObjects().size();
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
                sdl->DrawTriangles(p.texture, p.verts.data(), int(p.verts.size()),
                                   p.indices.empty() ? nullptr : p.indices.data(), int(p.indices.size()));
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

        const Figures c = Of(compose), cf = Of(composeFrame), r = Of(rest), b = Of(batches), q = Of(perQuad);
        std::printf("photo editor, software renderer 1080 x 1920, median / worst of %d samples\n", samples);
        std::printf("  compose 100 objects         %7.2f / %7.2f ms  (goal <= 30)\n", c.median, c.worst);
        std::printf("    then its frame            %7.2f / %7.2f ms  (the objects start and are drawn)\n", cf.median,
                    cf.worst);
        std::printf("  frame, %zu objects at rest  %7.2f / %7.2f ms  (%d draw calls)\n", placed, r.median, r.worst, calls);
        std::printf("  baseline, its batches       %7.2f / %7.2f ms  (%zu draw calls straight to SDL)\n", b.median, b.worst,
                    proxy.pieces.size());
        std::printf("  baseline, one call a quad   %7.2f / %7.2f ms  (%zu draw calls)\n", q.median, q.worst, quads.size());
        std::printf("  frame / baseline            %7.2f (medians, against its batches; goal <= 1.25)\n",
                    b.median > 0 ? r.median / b.median : 0.0);
        engine.ApplicationQuit();
    }
    platform::SetCurrentPreferences(nullptr);
    return 0;
}
