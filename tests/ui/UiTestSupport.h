#pragma once
// A small world for UI tests: an engine on a virtual clock, a device host over a fake device whose
// renderer draws nothing but records every triangle, and a root canvas. Pointer helpers inject
// events the way the device would and step a frame so they are dispatched.
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "platform/device.h"
#include "platform/headless/NullRenderer.h"

struct RecordedDraw {
    const platform::Texture* texture;
    std::vector<platform::Vertex> verts;  // expanded from the indices: three per triangle
    platform::RectI clip;
};

class RecordingRenderer : public platform::NullRenderer {
public:
    using NullRenderer::NullRenderer;
    std::vector<RecordedDraw> draws;
    void DrawTriangles(const platform::Texture* t, const platform::Vertex* v, int n, const int* idx, int ni) override {
        NullRenderer::DrawTriangles(t, v, n, idx, ni);
        RecordedDraw d{t, {}, CurrentClip()};
        if (idx && ni > 0)
            for (int i = 0; i < ni; ++i) d.verts.push_back(v[idx[i]]);
        else
            d.verts.assign(v, v + n);
        draws.push_back(std::move(d));
    }
};

class FakeDevice : public platform::Device {
public:
    FakeDevice(int w, int h, int safeTop = 0, int safeBottom = 0) : renderer_(w, h) {
        SetLetterbox(platform::Letterbox{0, 0, w, h});
        SetSafeAreaInsets(safeTop, safeBottom);
    }
    void StartTextInput() override {
        textInput_ = true;
        ++textStarts;
    }
    void StopTextInput() override {
        textInput_ = false;
        ++textStops;
    }
    void SetTextInputRect(const platform::RectI& r) override { textRect = r; }
    bool OpenURL(const std::string&) override { return false; }
    platform::Renderer& renderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }
    RecordingRenderer& recorder() { return renderer_; }

    int textStarts = 0, textStops = 0;
    platform::RectI textRect;

protected:
    void PollSystemEvents(std::vector<platform::InputEvent>&) override {}

private:
    RecordingRenderer renderer_;
};

struct UiWorld {
    Engine engine;
    FakeDevice* device;
    std::unique_ptr<EngineHost> host;
    GameObject* canvas;

    explicit UiWorld(int w = 1080, int h = 1920) {
        auto d = std::make_unique<FakeDevice>(w, h);
        device = d.get();
        host = std::make_unique<EngineHost>(engine, std::move(d));
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiWorld() { host.reset(); }

    void Step(int frames = 1) { engine.StepFrames(frames); }
    RecordingRenderer& recorder() { return device->recorder(); }

    // Screen pixels, bottom-left origin; each call is dispatched in the next frame.
    void Down(float x, float y) { Send(platform::InputType::PointerDown, x, y); }
    void Move(float x, float y) { Send(platform::InputType::PointerMove, x, y); }
    void Up(float x, float y) { Send(platform::InputType::PointerUp, x, y); }
    void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
    }
    // Down, then `steps` moves towards (x + dx, y + dy), then up there.
    void Drag(float x, float y, float dx, float dy, int steps = 10) {
        Down(x, y);
        for (int i = 1; i <= steps; ++i) Move(x + dx * i / steps, y + dy * i / steps);
        Up(x + dx, y + dy);
    }
    void Send(platform::InputType t, float x, float y) {
        host->Inject(platform::InputEvent::Pointer(t, x, y));
        Step();
    }
    void Key(const std::string& name) {
        host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, name));
        host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, name));
        Step();
    }
    void Type(const std::string& text) {
        host->Inject(platform::InputEvent::Text(text));
        Step();
    }
    void Compose(const std::string& text) {
        host->Inject(platform::InputEvent::Editing(text, 0));
        Step();
    }
};

// A child at a spot of its parent: anchors and pivot at the centre unless changed afterwards.
inline GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->anchoredPosition = pos;
    g->transform()->sizeDelta = size;
    return g;
}

// A box with a plain colour picture: something the pointer can hit.
inline GameObject* Panel(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* g = Box(name, parent, pos, size);
    g->AddComponent<Image>();
    return g;
}

// Screen pixel of a canvas point, for the 1080 x 1920 screen (canvas centre at the screen centre).
inline glm::vec2 ScreenOf(glm::vec2 canvas) { return {canvas.x + 540, canvas.y + 960}; }
