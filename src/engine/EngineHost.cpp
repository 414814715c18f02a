/*
 * Bridges a device's input and output to the engine by installing callbacks that the engine runs
 * at set points of its frame. Polling only queues pointer, key and text events, while quit and
 * pause go straight to the engine; the pointer step later hands the queue to the event system, and
 * the draw step renders the scene. The renderer and the sound are also published as globals, so
 * the destructor has to withdraw them along with the callbacks, which capture the host and its
 * device.
 */
#include "EngineHost.h"

#include "AudioSource.h"
#include "Camera.h"
#include "Canvas.h"
#include "Drawing.h"
#include "Engine.h"
#include "Layout.h"
#include "Screen.h"
#include "Sprite.h"

EngineHost::EngineHost(Engine& engine, std::unique_ptr<platform::Device> device, std::unique_ptr<platform::Audio> audio)
    : engine_(engine), device_(std::move(device)), audio_(audio ? std::move(audio) : platform::MakeNullAudio()) {
    Graphics::SetRenderer(&device_->renderer());
    AudioOutput::Set(audio_.get());
    // These callbacks hold the raw device pointer, so they are valid only while device_ lives; the
    // destructor clears them before the members go.
    platform::Device* d = device_.get();
    events_.startTextInput = [d] { d->StartTextInput(); };
    events_.stopTextInput = [d] { d->StopTextInput(); };
    events_.setTextInputRect = [d](const platform::RectI& r) { d->SetTextInputRect(r); };
    engine_.hooks.pollEvents = [this] { PollEvents(); };
    engine_.hooks.dispatchPointer = [this] { DispatchPointer(); };
    engine_.hooks.draw = [this] {
        if (drawEveryFrame) DrawScreen(true);
    };
    RefreshScreen();
}

EngineHost::~EngineHost() {
    engine_.hooks.pollEvents = nullptr;
    engine_.hooks.dispatchPointer = nullptr;
    engine_.hooks.draw = nullptr;
    events_.startTextInput = nullptr;
    events_.stopTextInput = nullptr;
    events_.setTextInputRect = nullptr;
    // Another host may have installed its own output since, so a global is cleared only if it
    // still points at ours.
    if (AudioOutput::current() == audio_.get()) AudioOutput::Set(nullptr);
    if (Graphics::renderer() == &device_->renderer()) Graphics::SetRenderer(nullptr);
}

void EngineHost::RefreshScreen() {
    platform::RectI safe = device_->SafeArea();
    Screen::Set(device_->ScreenWidth(), device_->ScreenHeight(),
                Rect{float(safe.x), float(safe.y), float(safe.w), float(safe.h)});
    Canvas::RefreshAll();
}

void EngineHost::PollEvents() {
    device_->PollEvents(pending_);
    for (const platform::InputEvent& e : pending_) {
        using T = platform::InputType;
        switch (e.type) {
            case T::PointerDown: events_.QueuePointerDown(e.pointer, {e.x, e.y}); break;
            case T::PointerMove: events_.QueuePointerMove(e.pointer, {e.x, e.y}); break;
            case T::PointerUp: events_.QueuePointerUp(e.pointer, {e.x, e.y}); break;
            case T::Wheel: events_.QueueWheel({e.x, e.y}, {e.dx, e.dy}); break;
            case T::KeyDown: events_.QueueKeyDown(e.key, e.repeat); break;
            case T::KeyUp: events_.QueueKeyUp(e.key); break;
            case T::TextInput: events_.QueueTextInput(e.text); break;
            case T::TextEditing: events_.QueueTextEditing(e.text, e.cursor); break;
            case T::Quit: engine_.RequestQuit(); break;
            case T::Pause: engine_.ApplicationPause(true); break;
            case T::Resume: engine_.ApplicationPause(false); break;
            case T::Resize: break;  // read back below
        }
    }
    RefreshScreen();
}

void EngineHost::DispatchPointer() {
    // Layout comes first so that raycasts test the rectangles as they stand now, not those of the
    // last drawing.
    LayoutRebuilder::UpdateAll();
    events_.Process();
}

void EngineHost::DrawScreen(bool present) {
    platform::Renderer& r = device_->renderer();
    // Behaviours and tweens have run since the pointer step and may have changed the layout, so it
    // is brought up to date again.
    LayoutRebuilder::UpdateAll();
    r.SetTarget(nullptr);
    Camera* cam = Camera::main();
    // A camera background with alpha 0 counts as none and clearColor is used; even alpha 0.1 picks
    // the camera's colour.
    Color bg = cam->backgroundColor.a > 0 ? cam->backgroundColor : clearColor;
    r.Clear(platform::Color{bg.r, bg.g, bg.b, bg.a});
    Drawing::DrawScene(r, *cam, r.OutputWidth(), r.OutputHeight());
    if (present) {
        r.Present();
        ++framesDrawn_;
    }
}

platform::Image EngineHost::CaptureScreen() {
    platform::Image img;
    CaptureScreen(img);
    return img;
}

bool EngineHost::CaptureScreen(platform::Image& out) {
    DrawScreen(false);
    return device_->renderer().ReadPixels(nullptr, out);
}
