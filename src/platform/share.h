#pragma once
// The share sheet: one picture with an optional subject and text. On the desktop the picture is
// encoded and written to the game's cache folder and handed to the desktop's opener (xdg-open),
// all off the main thread; the answer comes back on the main thread. Tests record the requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gallery.h"

namespace platform {

class ShareService {
public:
    virtual ~ShareService() = default;
    // `fileName` is a plain name ("sharedimg.png"); `done` gets whether the share went out.
    virtual void SharePicture(PicturePixels pixels, const std::string& fileName, const std::string& subject,
                              const std::string& text, std::function<void(bool ok)> done) = 0;
};

ShareService* CurrentShare();
void SetCurrentShare(ShareService* share);

// The game's own cache folder: $XDG_CACHE_HOME (else ~/.cache) + "/doll-atelier", or
// <dataDir>/cache when a data folder was given. Never the shared temporary folder.
std::string CacheFolder(const std::string& dataDirOrEmpty);

// The cache folder is made private to the player (mode 0700) and the picture is written beside its
// name and renamed over it, so nobody else can plant a link where the picture goes.
class ShareCommand final : public ShareService {
public:
    // `opener` is run as a program with the file's path as its only argument, never through a shell.
    // Without `post` the answer comes on the worker thread (a gate wrapped round it takes it).
    ShareCommand(std::string cacheFolder, PostToMainThread post, std::string opener = "xdg-open");
    ~ShareCommand() override;
    void SharePicture(PicturePixels pixels, const std::string& fileName, const std::string& subject,
                      const std::string& text, std::function<void(bool ok)> done) override;
    // The path the last picture goes to.
    const std::string& lastPath() const { return lastPath_; }
    // Blocks until the shares asked for so far are done (tests).
    void WaitForShares();

private:
    std::string folder_;
    PostToMainThread post_;
    std::string opener_;
    std::string lastPath_;
    std::unique_ptr<WorkQueue> worker_;
};

class RecordingShare final : public ShareService {
public:
    struct Request {
        std::string fileName, subject, text;
        PicturePixels pixels;
    };
    bool answer = true;
    bool holdAnswers = false;  // answers wait for ReleaseAnswers (a share sheet still open)
    std::vector<Request> requests;
    void SharePicture(PicturePixels pixels, const std::string& fileName, const std::string& subject,
                      const std::string& text, std::function<void(bool ok)> done) override {
        requests.push_back({fileName, subject, text, std::move(pixels)});
        auto reply = [done = std::move(done), ok = answer] {
            if (done) done(ok);
        };
        if (holdAnswers) held_.push_back(std::move(reply));
        else reply();
    }
    void ReleaseAnswers() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& reply : held) reply();
    }

private:
    std::vector<std::function<void()>> held_;
};

}  // namespace platform
