// The desktop window: SDL video, one resizable high-DPI window, its renderer, and its input turned
// into the game's plain events.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "../device.h"
#include "../headless/PlatformLog.h"
#include "SdlRenderer.h"

namespace platform {
namespace {

// Opens a desktop window through SDL and serves it as the game's Device. CreateWindowedDevice
// starts the video subsystem, makes the window and its renderer, and hands both to an SdlDevice,
// which closes them again when destroyed. On each poll the device drains SDL's queue and Translate
// turns what it knows into InputEvents. Positions pass through the letterbox and the pixel scales
// that UpdateMetrics keeps current, so a size change has to be handled before later pointer events
// can land correctly.
const char* kNoDisplay = "no display to open a window on";

// The engine's key names are SDL's ("Escape", "Return", "A"); the system back key is Escape.
std::string KeyName(SDL_Keycode sym, SDL_Scancode sc) {
    // Both codes are tested because either one alone may identify the back key. Otherwise the name
    // comes from the keycode, then from the scancode; an empty result makes Translate drop the key
    // event.
    if (sc == SDL_SCANCODE_AC_BACK || sym == SDLK_AC_BACK) return "Escape";
    const char* n = SDL_GetKeyName(sym);
    if (n && *n) return n;
    n = SDL_GetScancodeName(sc);
    return n ? n : "";
}

// Owns the window, the renderer and one start of SDL's video subsystem, which CreateWindowedDevice
// made before constructing it.
class SdlDevice : public Device {
public:
    SdlDevice(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer) : window_(window), renderer_(std::move(renderer)) {
        std::vector<InputEvent> ignored;
        // Sets the scales and the letterbox before the first poll. A Resize raised here goes into
        // a throwaway list, so the game is not sent one for the opening size.
        UpdateMetrics(ignored);
    }

    ~SdlDevice() override {
        // The order matters: the renderer draws into the window, and the window belongs to the
        // video subsystem, so they go in reverse order of creation. Without the explicit reset the
        // renderer would outlive both, as members are destroyed after this body.
        renderer_.reset();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void StartTextInput() override {
        SDL_StartTextInput();
        textInput_ = true;
    }

    void StopTextInput() override {
        SDL_StopTextInput();
        textInput_ = false;
    }

    void SetTextInputRect(const RectI& r) override {
        // Screen pixels (bottom-left) to window points (top-left) for the input method's window.
        const Letterbox& lb = letterbox();
        // Flips the rectangle's upper edge into a distance from the top. With lb.y 0, lb.h 1600,
        // r.y 100 and r.h 50 it is 1450 pixels, which at a scale of 2 becomes 725 points.
        float top = float(lb.y + (lb.h - r.y - r.h));
        SDL_Rect rect{int(std::lround((lb.x + r.x) / scaleX_)), int(std::lround(top / scaleY_)),
                      int(std::lround(r.w / scaleX_)), int(std::lround(r.h / scaleY_))};
        SDL_SetTextInputRect(&rect);
    }

    bool OpenURL(const std::string& url) override {
        if (!IsOpenableURL(url)) return false;
        return SDL_OpenURL(url.c_str()) == 0;
    }

    Renderer& renderer() override { return *renderer_; }
    bool IsHeadless() const override { return false; }

protected:
    void PollSystemEvents(std::vector<InputEvent>& out) override {
        // Runs until the queue is empty. One SDL event may add nothing, one event, or two, as when
        // a restored window yields Resume and then Resize.
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

private:
    // Recomputes the scales and the letterbox from the current sizes, and adds a Resize to `out`
    // when the letterbox has changed.
    void UpdateMetrics(std::vector<InputEvent>& out) {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_->sdl(), &dw, &dh);
        SDL_GetWindowSize(window_, &ww, &wh);
        // Drawable pixels per window point: 2880 pixels across 1440 points give 2. A zero size
        // falls back to 1, which also keeps SetTextInputRect from dividing by zero.
        scaleX_ = ww > 0 && dw > 0 ? float(dw) / ww : 1.0f;
        scaleY_ = wh > 0 && dh > 0 ? float(dh) / wh : 1.0f;
        Letterbox box = ComputeLetterbox(dw, dh);
        // SDL resets the viewport on every size change, even one that leaves our area as it was.
        renderer_->SetScreenArea(box);
        const Letterbox& old = letterbox();
        // The scales are already updated by now, so a move to a display of another density takes
        // effect even when the area stays the same.
        if (box.x == old.x && box.y == old.y && box.w == old.w && box.h == old.h) return;
        SetLetterbox(box);
        InputEvent r = InputEvent::Simple(InputType::Resize);
        // The game is told the size of the letterboxed area, not that of the whole window.
        r.width = box.w;
        r.height = box.h;
        out.push_back(r);
    }

    // Window points (top-left) to screen pixels (bottom-left).
    void FromWindow(float px, float py, float* x, float* y) const {
        // The half aims at the middle of the point: at a scale of 2, point 10 covers pixels 20 and
        // 21 and maps to 21.0, the centre of that span.
        MapToScreen(letterbox(), (px + 0.5f) * scaleX_, (py + 0.5f) * scaleY_, x, y);
    }

    void SetPaused(bool paused, std::vector<InputEvent>& out) {
        // Minimizing can bring both a minimized and a hidden event; only a real change of state is
        // passed on, so Pause and Resume alternate.
        if (paused == paused_) return;
        paused_ = paused;
        out.push_back(InputEvent::Simple(paused ? InputType::Pause : InputType::Resume));
    }

    // Gives a finger its pointer number for as long as it is down. With fingers 0 and 1 down,
    // lifting the first frees 0, and the next finger to land gets 0 while the other keeps 1.
    int FingerPointer(SDL_FingerID id, bool down) {
        auto it = fingers_.find(id);
        if (it != fingers_.end()) return it->second;
        // A move or lift from a finger whose press was not seen gets -1, and the caller drops it.
        if (!down) return -1;
        // The first finger is pointer 0; later ones take the lowest free number.
        int p = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == p; })) ++p;
        fingers_[id] = p;
        return p;
    }

    void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
        switch (e.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::Simple(InputType::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                SetPaused(true, out);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                SetPaused(false, out);
                // The size may have changed along with the window's state, so it is measured
                // again, after the Resume has been queued.
                UpdateMetrics(out);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                UpdateMetrics(out);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events made from touches are dropped, since the finger cases report those
            // touches themselves. Other buttons leave before the capture below, so releasing one
            // does not end a left drag.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Keep receiving the drag when it leaves the window.
            SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
            float x, y;
            FromWindow(float(e.button.x), float(e.button.y), &x, &y);
            out.push_back(InputEvent::Pointer(down ? InputType::PointerDown : InputType::PointerUp, x, y));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            float x, y;
            FromWindow(float(e.motion.x), float(e.motion.y), &x, &y);
            out.push_back(InputEvent::Pointer(InputType::PointerMove, x, y));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            InputEvent w = InputEvent::Simple(InputType::Wheel);
            // A flipped direction means SDL's values have the opposite sign; multiplying by -1
            // undoes it, so 1.5 becomes -1.5.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            w.dx = e.wheel.preciseX * flip;
            w.dy = e.wheel.preciseY * flip;
            int mx = 0, my = 0;
            // The position is asked for separately, and is where SDL has the mouse when the event
            // is handled.
            SDL_GetMouseState(&mx, &my);
            FromWindow(float(mx), float(my), &w.x, &w.y);
            out.push_back(w);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int p = FingerPointer(e.tfinger.fingerId, down);
            if (p < 0) break;
            int dw = 0, dh = 0;
            SDL_GetRendererOutputSize(renderer_->sdl(), &dw, &dh);
            float x, y;
            // Finger positions are fractions of the window, so they are multiplied by the pixel
            // size directly and skip FromWindow: 0.5 across 1080 pixels is 540.
            MapToScreen(letterbox(), e.tfinger.x * dw, e.tfinger.y * dh, &x, &y);
            InputType t = down ? InputType::PointerDown
                               : e.type == SDL_FINGERUP ? InputType::PointerUp : InputType::PointerMove;
            out.push_back(InputEvent::Pointer(t, x, y, p));
            // Forgotten only after the PointerUp has been built with its number, which is then
            // free for the next finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent k = InputEvent::Key(e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp,
                                           KeyName(e.key.keysym.sym, e.key.keysym.scancode));
            k.repeat = e.key.repeat != 0;
            if (!k.key.empty()) out.push_back(k);
            break;
        }
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::Text(e.text.text));
            break;
        case SDL_TEXTEDITING:
            out.push_back(InputEvent::Editing(e.edit.text, e.edit.start, e.edit.length));
            break;
        case SDL_TEXTEDITING_EXT:
            out.push_back(InputEvent::Editing(e.editExt.text ? e.editExt.text : "", e.editExt.start, e.editExt.length));
            // The text of an extended event is allocated by SDL and left to the receiver to free,
            // so this comes after the InputEvent has been built from it.
            SDL_free(e.editExt.text);
            break;
        default:
            break;
        }
    }

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    float scaleX_ = 1, scaleY_ = 1;
    // The last state reported to the game, which SetPaused compares against.
    bool paused_ = false;
    // Fingers now down, with the pointer number each one holds.
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

// Returns null with a reason in `error`, which may be null, when any step fails; each failure path
// first undoes the steps that had succeeded.
std::unique_ptr<Device> CreateWindowedDevice(const DeviceOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Device> {
        if (error) *error = why + "; run with --headless to play without a window";
        return nullptr;
    };
    // Touch and mouse are told apart by us; SDL must not make one out of the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Lets long compositions arrive whole as SDL_TEXTEDITING_EXT, which Translate handles beside
    // the plain event.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, DA_APP_NAME);
    // A headless device earlier in this process must not leave us on the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // With no desktop session in sight only the console can show a window; asking SDL to probe the
    // desktop drivers anyway just prints their complaints next to ours.
    const bool noSession = !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
    if (noSession) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = noSession ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : SDL_GetError();
        // Keeps the console driver chosen above from sticking for a later start of SDL video in
        // this process.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return fail(std::string(kNoDisplay) + " (" + why + ")");
    }
    // With no display SDL quietly falls back to drivers that show nothing; that is not a window.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    // Initialization succeeded here, so unlike the failure above this one has to shut the
    // subsystem down again.
    if (name == "offscreen" || name == "dummy" || name == "evdev" || name.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(kNoDisplay);
    }

    // Start at the asked size, shrunk (keeping its shape) to fit the desktop.
    int w = std::max(90, options.width), h = std::max(160, options.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Capped at 1, so the window is never enlarged. Asking for 1080 by 1920 on a usable 1920
        // by 1080 gives min(1, 1.69, 0.5175), and the window becomes 558 by 993.
        double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
        w = int(w * fit);
        h = int(h * fit);
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is copied before the cleanup, whose own SDL calls could replace it.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("the window could not be opened (" + why + ")");
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer the software one is tried, still with render targets but
    // without asking for vsync.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no renderer for the window (" + why + ")");
    }
    // SDL starts with text input on; the game asks for it when a field is edited.
    SDL_StopTextInput();
    // From here the device owns the window and the renderer, and its destructor does the cleanup
    // that the failure paths above do by hand.
    auto device = std::make_unique<SdlDevice>(window, std::make_unique<SdlRenderer>(r));
    device->SetSafeAreaInsets(options.safeTop, options.safeBottom);
    return device;
}

}  // namespace platform
