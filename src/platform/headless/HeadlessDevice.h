#pragma once
// The device without a window, for automation and tests: real pixels through SDL's offscreen video
// driver and software renderer (or the null renderer), events only from Inject, and an address
// opener that only takes notes.
#include <memory>
#include <string>
#include <vector>

#include "../device.h"

namespace platform {

class HeadlessDevice : public Device {
public:
    static std::unique_ptr<HeadlessDevice> Create(const DeviceOptions& options, std::string* error = nullptr);
    ~HeadlessDevice() override;

    void StartTextInput() override { textInput_ = true; }
    void StopTextInput() override { textInput_ = false; }
    bool OpenURL(const std::string& url) override;
    Renderer& renderer() override { return *renderer_; }
    bool IsHeadless() const override { return true; }

    // Every address the game asked to open, refused ones included; and the answer it gets.
    const std::vector<std::string>& openedUrls() const { return urls_; }
    void SetOpenUrlResult(bool result) { urlResult_ = result; }
    bool HasRealPixels() const { return sdlVideo_; }

protected:
    void PollSystemEvents(std::vector<InputEvent>& out) override;

private:
    HeadlessDevice() = default;

    bool sdlVideo_ = false;
    void* window_ = nullptr;  // SDL_Window, kept out of this header
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::string> urls_;
    bool urlResult_ = true;
};

}  // namespace platform
