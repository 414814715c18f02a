// Drawing cost of the engine against the renderer used directly: 200 rotated, tinted 256 x 512
// pictures on a 1080 x 1920 screen, drawn (a) through the engine - objects with images on a
// canvas, a whole engine frame with layout, pointer step and the tree walk - and (b) as the same
// 200 quads handed straight to the renderer, in the same run on the same renderer. Prints the frame
// time of each (median of several runs of many frames) and their ratio.
//
//   bench_draw [--renderer software|opengl|opengles2|null] [--frames N] [--runs N]
//
// "null" draws nothing at all: what is left is the engine's own work per frame.
//
// The renderer is picked through SDL's render-driver hint; by default SDL's software renderer,
// which is what the headless device asks for. Each run ends by reading the screen back, so work a
// GPU still has queued is counted.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Image.h"
#include "platform/device.h"

namespace {

constexpr int kCount = 200, kW = 256, kH = 512;

struct Placement {
    float x, y, degrees;
    Color tint;
};

std::vector<Placement> Layout() {
    std::vector<Placement> out;
    for (int i = 0; i < kCount; ++i) {
        float x = -450 + float(i % 10) * 100, y = -850 + float(i / 10) * 90;
        Color tint = Color::FromRGB(i % 3 == 0 ? 0xF7A8C4 : i % 3 == 1 ? 0x9FE3C9 : 0xC9A7F2);
        tint.a = 0.85f;
        out.push_back({x, y, float(i * 17 % 360), tint});
    }
    return out;
}

// A soft picture with transparent corners, so blending does real work.
platform::Image Picture() {
    platform::Image img;
    img.width = kW;
    img.height = kH;
    img.rgba.resize(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * kW + x) * 4];
            float dx = (x - kW / 2.0f) / (kW / 2.0f), dy = (y - kH / 2.0f) / (kH / 2.0f);
            float d = dx * dx + dy * dy;
            p[0] = 255;
            p[1] = uint8_t(200 + 55 * (y % 64) / 64);
            p[2] = uint8_t(220);
            p[3] = d < 1 ? uint8_t(255 * (1 - 0.5f * d)) : 0;
        }
    return img;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    std::string rendererName;
    int frames = 120, runs = 5;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--renderer" && i + 1 < argc) rendererName = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_draw [--renderer software|opengl|opengles2|null] [--frames N] [--runs N]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    if (rendererName == "null") opts.realPixels = false;
    else if (!rendererName.empty()) setenv("SDL_RENDER_DRIVER", rendererName.c_str(), 1);
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_draw: %s\n", error.c_str());
        return 1;
    }
    Engine engine;
    EngineHost host(engine, std::move(device));
    platform::Renderer& r = host.renderer();
    SpritePtr sprite = Sprite::Create(Picture(), "bench");
    if (!sprite || (!sprite->texture() && rendererName != "null")) {
        std::fprintf(stderr, "bench_draw: the picture could not be made on the %s renderer\n", r.Name().c_str());
        return 1;
    }

    const std::vector<Placement> places = Layout();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const Placement& p : places) {
        GameObject* g = GameObject::Create("pic", canvas);
        g->transform()->anchoredPosition = {p.x, p.y};
        g->transform()->sizeDelta = {float(kW), float(kH)};
        g->transform()->SetLocalEulerZ(p.degrees);
        Image* img = g->AddComponent<Image>();
        img->sprite = sprite;
        img->color = p.tint;
        img->raycastTarget = false;
    }
    engine.StepFrames(5);  // warm up: starts, first layout, textures on the GPU

    // The same quads, straight to the renderer: corners computed here, one draw call each.
    auto direct = [&] {
        r.SetTarget(nullptr);
        r.Clear(platform::Color{0.98f, 0.90f, 0.94f, 1});
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        const float hx[4] = {-kW / 2.0f, -kW / 2.0f, kW / 2.0f, kW / 2.0f};
        const float hy[4] = {-kH / 2.0f, kH / 2.0f, kH / 2.0f, -kH / 2.0f};
        const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
        for (const Placement& p : places) {
            float rad = p.degrees * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
            float cx = 540 + p.x, cy = 960 - p.y;
            platform::Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                float wx = c * hx[k] - s * hy[k], wy = s * hx[k] + c * hy[k];
                v[k] = platform::Vertex{cx + wx, cy - wy, p.tint.r, p.tint.g, p.tint.b, p.tint.a, us[k], vs[k]};
            }
            r.DrawTriangles(sprite->texture(), v, 4, idx, 6);
        }
        r.Present();
    };
    for (int i = 0; i < 5; ++i) direct();

    std::vector<double> engineMs, directMs;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first so neither always meets a warm or a cold cache.
        for (int which = 0; which < 2; ++which) {
            bool eng = (run + which) % 2 == 0;
            auto t0 = Clock::now();
            for (int f = 0; f < frames; ++f) {
                if (eng) engine.Step(1.0 / 60.0);
                else direct();
            }
            // A GPU may still be drawing what it was given: reading the screen waits for all of it.
            if (!r.ReadPixels(nullptr).Valid()) std::fprintf(stderr, "bench_draw: reading the screen failed\n");
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
            (eng ? engineMs : directMs).push_back(ms);
        }
    }
    double e = Median(engineMs), d = Median(directMs);
    std::printf("renderer: %s, %d pictures of %dx%d on 1080x1920, %d runs of %d frames\n", r.Name().c_str(), kCount,
                kW, kH, runs, frames);
    std::printf("engine frame:  %.2f ms (median of runs; runs:", e);
    for (double v : engineMs) std::printf(" %.2f", v);
    std::printf(")\ndirect frame:  %.2f ms (runs:", d);
    for (double v : directMs) std::printf(" %.2f", v);
    std::printf(")\nratio engine/direct: %.3f (goal <= 1.25); engine frame %s 16.6 ms\n", d > 0 ? e / d : 0.0,
                e < 16.6 ? "under" : "over");
    return 0;
}
