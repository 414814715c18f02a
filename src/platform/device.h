#pragma once
// The device the game runs on: a window (or none), its input as plain events, text input, screen
// and safe-area metrics, the URL opener, the app's identity and the renderer it owns.
//
// The game draws a 9:16 picture. In a window of another shape the picture keeps its shape, centred
// (the letterbox); screen sizes and pointer positions are those of that picture, in pixels, with the
// origin at its BOTTOM-left (as the engine's screen space has it).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "renderer.h"

namespace platform {

enum class InputType {
    PointerDown,   // mouse left button or a finger touches
    PointerMove,   // mouse moves (pressed or not) or a finger moves
    PointerUp,
    Wheel,         // mouse wheel: dx, dy in steps (dy > 0 scrolls away from the user)
    KeyDown,
    KeyUp,
    TextInput,     // committed text (UTF-8)
    TextEditing,   // the input method's composition so far, with its cursor
    Quit,          // the window was closed or the process asked to stop
    Pause,         // minimised or hidden
    Resume,        // restored after a pause
    Resize,        // the game's screen area changed size: width, height
};

struct InputEvent {
    InputType type = InputType::PointerMove;
    int pointer = 0;        // 0: the mouse or the first finger down; other fingers 1, 2, ...
    float x = 0, y = 0;     // pixels in the game's screen area, origin bottom-left
    float dx = 0, dy = 0;   // wheel steps
    std::string key;        // key name: "Escape" (also the system back key), "Return", "A", ...
    bool repeat = false;    // a held key repeating
    std::string text;       // TextInput, TextEditing
    int cursor = 0;         // TextEditing: cursor position in characters
    int selection = 0;      // TextEditing: length of the selected part in characters
    int width = 0, height = 0;  // Resize

    static InputEvent Pointer(InputType t, float x, float y, int pointer = 0);
    static InputEvent Key(InputType t, const std::string& name);
    static InputEvent Text(const std::string& utf8);
    static InputEvent Editing(const std::string& utf8, int cursor, int selection = 0);
    static InputEvent Simple(InputType t);
};

// Where the 9:16 picture sits in the window's drawable pixels (top-left origin).
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest 9:16 (aspectW:aspectH) rectangle centred in a drawable of outW x outH pixels.
Letterbox ComputeLetterbox(int outW, int outH, int aspectW = 9, int aspectH = 16);

// A position in drawable pixels (top-left origin, continuous: the middle of the top-left pixel is
// (0.5, 0.5)) mapped into the game's screen area (bottom-left origin). Positions over the bars map
// outside [0, w) x [0, h); they are not clamped, so a drag that leaves the picture keeps moving.
void MapToScreen(const Letterbox& box, float xTop, float yTop, float* x, float* y);

struct DeviceOptions {
    // Windowed: the window's starting size in screen points. Headless: the screen's size in pixels.
    int width = 540, height = 960;
    // Pixels at the top and bottom of the screen taken by a simulated notch and home bar.
    int safeTop = 0, safeBottom = 0;
    // Headless only: false gives the null renderer and needs no SDL at all (unit tests).
    bool realPixels = true;
    std::string title = DA_APP_NAME;
};

class Device {
public:
    virtual ~Device() = default;

    // Fills `out` (cleared first) with what happened since the last call: injected events first,
    // then the system's.
    void PollEvents(std::vector<InputEvent>& out);
    // Queues an event as if the system had sent it (automation scripts, tests). Positions are
    // already in screen pixels, bottom-left origin.
    void Inject(const InputEvent& e);

    // Text input (the on-screen keyboard or input method) for an input field.
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    bool IsTextInputActive() const { return textInput_; }
    // Where the field being edited is (screen pixels, bottom-left origin), for the candidate window.
    virtual void SetTextInputRect(const RectI& rect) {}

    // The game's screen area in pixels, and the part of it clear of notches (bottom-left origin).
    int ScreenWidth() const { return letterbox_.w; }
    int ScreenHeight() const { return letterbox_.h; }
    RectI SafeArea() const;
    void SetSafeAreaInsets(int top, int bottom);
    // Where the screen area sits in the window.
    const Letterbox& letterbox() const { return letterbox_; }

    // Opens an http(s) or mailto address with the desktop's handler; false when refused or failed.
    virtual bool OpenURL(const std::string& url) = 0;

    static std::string AppName() { return DA_APP_NAME; }
    static std::string AppVersion() { return DA_APP_VERSION; }
    static std::string PackageId() { return DA_PACKAGE_ID; }

    virtual Renderer& renderer() = 0;
    virtual bool IsHeadless() const = 0;

protected:
    virtual void PollSystemEvents(std::vector<InputEvent>& out) = 0;
    void SetLetterbox(const Letterbox& box) { letterbox_ = box; }
    bool textInput_ = false;

private:
    std::deque<InputEvent> injected_;
    Letterbox letterbox_;
    int safeTop_ = 0, safeBottom_ = 0;
};

// Only the schemes the game hands out (store pages, feedback mail) may leave the game.
bool IsOpenableURL(const std::string& url);

// The desktop window: resizable, high-DPI aware, GPU-drawn where possible. Returns none when there
// is no display (or SDL fails); `error` then holds one line for the user, naming --headless.
std::unique_ptr<Device> CreateWindowedDevice(const DeviceOptions& options, std::string* error = nullptr);

// No window: SDL's offscreen video driver and the software renderer, real pixels at the given size
// (or, with realPixels false, the null renderer). Events come only from Inject. The concrete class
// (headless/HeadlessDevice.h) also records the addresses it was asked to open.
std::unique_ptr<Device> CreateHeadlessDevice(const DeviceOptions& options, std::string* error = nullptr);

}  // namespace platform
