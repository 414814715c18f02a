#pragma once
// The device gallery and its permission. On the desktop the gallery is a folder of PNG files and
// the permission question is a dialog of the game's window (or answered by --photo-permission);
// tests set the answers. Answers come back later, on the main thread, through the callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/renderer.h"

namespace platform {

class AnswerGate;
class WorkQueue;

// A captured picture handed to a service: shared, so the screen that shows it and the thread that
// encodes it read the same pixels without a copy. Nobody writes to it once it is handed over.
using PicturePixels = std::shared_ptr<const Image>;

class Gallery {
public:
    virtual ~Gallery() = default;
    // The player's answer, as the device keeps it: asked once, then the same answer until the
    // player changes it (AskPermissionAgain).
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    // The question asked again whatever was answered before (the permission popup's settings
    // button: on a phone the settings page, on the desktop the game's own question).
    virtual void AskPermissionAgain(std::function<void(bool granted)> done) { RequestPermission(std::move(done)); }
    // Encodes `pixels` as PNG and saves it under `fileName` (no folder, no extension), off the
    // caller's thread where the gallery has one. Never overwrites: a name already taken gets a
    // counter ("decore_20250301093000_2"). `done` gets success and the path, on the main thread.
    virtual void SavePicture(PicturePixels pixels, const std::string& fileName,
                             std::function<void(bool ok, const std::string& path)> done) = 0;
};

Gallery* CurrentGallery();
void SetCurrentGallery(Gallery* gallery);

using PostToMainThread = std::function<void(std::function<void()>)>;

enum class PhotoPermissionMode { Ask, Grant, Deny };
// "ask", "grant", "deny"; false for anything else.
bool ParsePhotoPermissionMode(const std::string& text, PhotoPermissionMode* mode);

// The pictures folder: $XDG_PICTURES_DIR (else ~/Pictures) + "/Doll Atelier", or
// <dataDir>/Pictures when a data folder was given on the command line.
std::string DefaultPicturesFolder(const std::string& dataDirOrEmpty);

// The desktop's gallery: PNG files in the pictures folder. In Ask mode the player's answer is kept
// in `permissionFile` (when given) the way a phone keeps it, so the question comes once, not at
// every save; Grant and Deny answer so every time (--photo-permission).
class PictureFolderGallery final : public Gallery {
public:
    // `ask` shows the permission question and reports the player's answer (used in Ask mode; none
    // reads as a refusal). `post` delivers answers on the main thread. With a `gate`, the answer
    // of a save comes through it instead, at a fixed moment of game time in a repeatable run.
    // Without `post` and `gate` everything happens at once on the caller's thread.
    PictureFolderGallery(std::string folder, PhotoPermissionMode mode,
                         std::function<void(std::function<void(bool)>)> ask, PostToMainThread post,
                         AnswerGate* gate = nullptr, std::string permissionFile = "");
    ~PictureFolderGallery() override;
    void RequestPermission(std::function<void(bool granted)> done) override;
    void AskPermissionAgain(std::function<void(bool granted)> done) override;
    void SavePicture(PicturePixels pixels, const std::string& fileName,
                     std::function<void(bool ok, const std::string& path)> done) override;
    const std::string& folder() const { return folder_; }
    // Blocks until the saves asked for so far are written (tests; quitting).
    void WaitForWrites();

private:
    void Ask(std::function<void(bool)> done);
    void Answer(std::function<void(bool)> done, bool granted);
    std::string folder_;
    PhotoPermissionMode mode_;
    std::function<void(std::function<void(bool)>)> ask_;
    PostToMainThread post_;
    AnswerGate* gate_;
    std::string permissionFile_;
    int remembered_ = -1;  // -1 never answered, 0 refused, 1 granted
    std::unique_ptr<WorkQueue> writer_;
};

// What the permission file holds: "granted" or "refused"; -1 when it is missing or holds anything
// else (the question is then asked).
int ReadPermissionFile(const std::string& path);
bool WritePermissionFile(const std::string& path, bool granted);

// Writes `png` to `folder/fileName.png`, or the first free `fileName_N.png`; never replaces a
// file, even one created meanwhile by another process. Returns the path, or "" on failure
// (`error` says why). A file name with a folder separator or a leading dot is refused.
std::string WriteNewPicture(const std::string& folder, const std::string& fileName, const std::vector<uint8_t>& png,
                            std::string* error = nullptr);

// For tests: a settable answer and the pictures kept in memory. Answers come back at once, unless
// `holdAnswers` keeps them until ReleaseAnswers (a save still being written).
class MemoryGallery final : public Gallery {
public:
    bool grantPermission = true;
    bool saveSucceeds = true;
    bool holdAnswers = false;
    struct Saved {
        std::string fileName;
        PicturePixels pixels;
    };
    void RequestPermission(std::function<void(bool granted)> done) override;
    void AskPermissionAgain(std::function<void(bool granted)> done) override;
    void SavePicture(PicturePixels pixels, const std::string& fileName,
                     std::function<void(bool ok, const std::string& path)> done) override;
    void ReleaseAnswers();
    std::vector<Saved> saved;
    int permissionRequests = 0;
    int permissionQuestionsAgain = 0;

private:
    std::vector<std::function<void()>> held_;
};

}  // namespace platform
