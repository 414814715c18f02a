#pragma once
// Connects the engine to a device: owns the device (and so its renderer), the sound and the event
// system, and fills the engine's frame hooks. Each frame it reads the device's events (pointer,
// keys, text, quit, pause), updates Screen and the canvases, runs layout and pointer dispatch at
// the engine's pointer step, and draws the scene through the main camera at the drawing step.
#include <memory>
#include <vector>

#include "Color.h"
#include "EventSystem.h"
#include "platform/audio.h"
#include "platform/device.h"

class Engine;

class EngineHost {
public:
    // Without `audio` the game is silent (the null sound).
    EngineHost(Engine& engine, std::unique_ptr<platform::Device> device, std::unique_ptr<platform::Audio> audio = nullptr);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engine& engine() { return engine_; }
    platform::Device& device() { return *device_; }
    platform::Renderer& renderer() { return device_->renderer(); }
    platform::Audio& audio() { return *audio_; }
    EventSystem& eventSystem() { return events_; }

    // Fills the letterbox bars and whatever no picture covers (unless the camera has a background).
    Color clearColor{0.98f, 0.90f, 0.94f, 1};
    // False skips drawing (the state still advances); screenshots still draw.
    bool drawEveryFrame = true;

    // Queues an event as if the device had sent it.
    void Inject(const platform::InputEvent& e) { device_->Inject(e); }
    // The screen as the current state draws it, drawn afresh (not presented).
    platform::Image CaptureScreen();
    // The same into `out`, reusing its memory; false when the pixels could not be read.
    bool CaptureScreen(platform::Image& out);
    // Draws the current state and presents it now (a headless host draws only when asked).
    void DrawAndPresent() { DrawScreen(true); }
    // Reads Screen and the safe area from the device (done every frame; for use before the first).
    void RefreshScreen();
    int framesDrawn() const { return framesDrawn_; }

private:
    void PollEvents();
    void DispatchPointer();
    void DrawScreen(bool present);

    Engine& engine_;
    std::unique_ptr<platform::Device> device_;
    std::unique_ptr<platform::Audio> audio_;
    EventSystem events_;
    std::vector<platform::InputEvent> pending_;
    int framesDrawn_ = 0;
};
