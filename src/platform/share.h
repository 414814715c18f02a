#pragma once
// The share sheet: one picture with an optional subject and text. On the desktop the picture is
// written to the game's cache folder and handed to the desktop's opener (xdg-open); the answer
// comes back on the main thread. Tests record the requests.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gallery.h"

namespace platform {

class ShareService {
public:
    virtual ~ShareService() = default;
    // `fileName` is a plain name ("sharedimg.png"); `done` gets whether the share went out.
    virtual void SharePicture(const std::vector<uint8_t>& png, const std::string& fileName, const std::string& subject,
                              const std::string& text, std::function<void(bool ok)> done) = 0;
};

ShareService* CurrentShare();
void SetCurrentShare(ShareService* share);

// The game's own cache folder: $XDG_CACHE_HOME (else ~/.cache) + "/doll-atelier", or
// <dataDir>/cache when a data folder was given. Never the shared temporary folder.
std::string CacheFolder(const std::string& dataDirOrEmpty);

class ShareCommand final : public ShareService {
public:
    // `opener` is run as a program with the file's path as its only argument, never through a shell.
    ShareCommand(std::string cacheFolder, PostToMainThread post, std::string opener = "xdg-open");
    ~ShareCommand() override;
    void SharePicture(const std::vector<uint8_t>& png, const std::string& fileName, const std::string& subject,
                      const std::string& text, std::function<void(bool ok)> done) override;
    // The path the last picture was written to.
    const std::string& lastPath() const { return lastPath_; }

private:
    std::string folder_;
    PostToMainThread post_;
    std::string opener_;
    std::string lastPath_;
    std::vector<std::thread> runs_;
};

class RecordingShare final : public ShareService {
public:
    struct Request {
        std::string fileName, subject, text;
        size_t bytes = 0;
    };
    bool answer = true;
    std::vector<Request> requests;
    void SharePicture(const std::vector<uint8_t>& png, const std::string& fileName, const std::string& subject,
                      const std::string& text, std::function<void(bool ok)> done) override {
        requests.push_back({fileName, subject, text, png.size()});
        if (done) done(answer);
    }
};

}  // namespace platform
