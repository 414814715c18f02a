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

namespace platform {

class Gallery {
public:
    virtual ~Gallery() = default;
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    // Saves an encoded PNG under `fileName` (no folder, no extension). Never overwrites: a name
    // already taken gets a counter ("decore_20250301093000_2"). `done` gets success and the path.
    virtual void SavePicture(const std::vector<uint8_t>& png, const std::string& fileName,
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

class PictureFolderGallery final : public Gallery {
public:
    // `ask` shows the permission question and reports the player's answer (used in Ask mode; none
    // reads as a refusal). `post` delivers answers on the main thread.
    PictureFolderGallery(std::string folder, PhotoPermissionMode mode,
                         std::function<void(std::function<void(bool)>)> ask, PostToMainThread post);
    void RequestPermission(std::function<void(bool granted)> done) override;
    void SavePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                     std::function<void(bool ok, const std::string& path)> done) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    PhotoPermissionMode mode_;
    std::function<void(std::function<void(bool)>)> ask_;
    PostToMainThread post_;
};

// Writes `png` to `folder/fileName.png`, or the first free `fileName_N.png`; never replaces a
// file, even one created meanwhile by another process. Returns the path, or "" on failure
// (`error` says why). A file name with a folder separator or a leading dot is refused.
std::string WriteNewPicture(const std::string& folder, const std::string& fileName, const std::vector<uint8_t>& png,
                            std::string* error = nullptr);

// For tests: a settable answer and the pictures kept in memory. Answers come back at once.
class MemoryGallery final : public Gallery {
public:
    bool grantPermission = true;
    bool saveSucceeds = true;
    struct Saved {
        std::string fileName;
        std::vector<uint8_t> png;
    };
    void RequestPermission(std::function<void(bool granted)> done) override;
    void SavePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                     std::function<void(bool ok, const std::string& path)> done) override;
    std::vector<Saved> saved;
    int permissionRequests = 0;
};

}  // namespace platform
