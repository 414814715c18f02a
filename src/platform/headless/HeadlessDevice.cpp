#include "HeadlessDevice.h"

#include <SDL.h>

#include "../sdl/SdlRenderer.h"
#include "NullRenderer.h"

namespace platform {

std::unique_ptr<HeadlessDevice> HeadlessDevice::Create(const DeviceOptions& options, std::string* error) {
    std::unique_ptr<HeadlessDevice> d(new HeadlessDevice());
    int w = std::max(1, options.width), h = std::max(1, options.height);
    d->SetSafeAreaInsets(options.safeTop, options.safeBottom);
    Letterbox box = ComputeLetterbox(w, h);
    d->SetLetterbox(box);
    if (!options.realPixels) {
        d->renderer_ = std::make_unique<NullRenderer>(box.w, box.h);
        return d;
    }

    auto fail = [&](const std::string& why) -> std::unique_ptr<HeadlessDevice> {
        if (error) *error = "headless drawing could not start: " + why;
        return nullptr;
    };
    // Before the video subsystem starts: no window, pixels in memory, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The software renderer draws into a plain surface; without this the offscreen driver loads the
    // whole GL stack for the window's framebuffer (tens of milliseconds and of megabytes per start,
    // and a slower present) and the pictures come out the same.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    d->sdlVideo_ = true;  // from here on the destructor undoes the start
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "offscreen")
        return fail(std::string("video already runs on ") + (driver ? driver : "nothing"));
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), 0, 0, w, h, 0);
    if (!window) return fail(SDL_GetError());
    d->window_ = window;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) return fail(SDL_GetError());
    auto renderer = std::make_unique<SdlRenderer>(r);
    renderer->SetScreenArea(box);
    d->renderer_ = std::move(renderer);
    return d;
}

HeadlessDevice::~HeadlessDevice() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HeadlessDevice::OpenURL(const std::string& url) {
    urls_.push_back(url);
    return IsOpenableURL(url) && urlResult_;
}

void HeadlessDevice::PollSystemEvents(std::vector<InputEvent>& out) {
    if (!sdlVideo_) return;
    // The offscreen driver sends only window chatter; a Ctrl-C still arrives as a quit.
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) out.push_back(InputEvent::Simple(InputType::Quit));
}

std::unique_ptr<Device> CreateHeadlessDevice(const DeviceOptions& options, std::string* error) {
    return HeadlessDevice::Create(options, error);
}

}  // namespace platform
