#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/gallery.h"

namespace platform {

namespace {
Gallery*& Current() {
    static Gallery* gallery = nullptr;
    return gallery;
}

bool SafeFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}
}  // namespace

Gallery* CurrentGallery() { return Current(); }
void SetCurrentGallery(Gallery* gallery) { Current() = gallery; }

bool ParsePhotoPermissionMode(const std::string& text, PhotoPermissionMode* mode) {
    if (text == "ask") *mode = PhotoPermissionMode::Ask;
    else if (text == "grant") *mode = PhotoPermissionMode::Grant;
    else if (text == "deny") *mode = PhotoPermissionMode::Deny;
    else return false;
    return true;
}

std::string DefaultPicturesFolder(const std::string& dataDirOrEmpty) {
    if (!dataDirOrEmpty.empty()) return (std::filesystem::path(dataDirOrEmpty) / "Pictures").string();
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / "Pictures";
    } else {
        base = "Pictures";
    }
    return (base / "Doll Atelier").string();
}

std::string WriteNewPicture(const std::string& folder, const std::string& fileName, const std::vector<uint8_t>& png,
                            std::string* error) {
    if (!SafeFileName(fileName)) {
        if (error) *error = "not a plain file name";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder + ": " + ec.message();
        return {};
    }
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? fileName + ".png" : fileName + "_" + std::to_string(n) + ".png";
        const std::string path = (std::filesystem::path(folder) / name).string();
        // "x": the open fails when the file exists, so a picture is never replaced.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f) {
            if (errno == EEXIST) continue;
            if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
            return {};
        }
        const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
        const bool closed = std::fclose(f) == 0;
        if (!wrote || !closed) {
            std::filesystem::remove(path, ec);
            if (error) *error = "cannot write " + path;
            return {};
        }
        return path;
    }
    if (error) *error = "no free name for " + fileName;
    return {};
}

PictureFolderGallery::PictureFolderGallery(std::string folder, PhotoPermissionMode mode,
                                           std::function<void(std::function<void(bool)>)> ask, PostToMainThread post)
    : folder_(std::move(folder)), mode_(mode), ask_(std::move(ask)), post_(std::move(post)) {}

void PictureFolderGallery::RequestPermission(std::function<void(bool granted)> done) {
    auto answer = [post = post_, done = std::move(done)](bool granted) {
        if (!done) return;
        if (post) post([done, granted] { done(granted); });
        else done(granted);
    };
    switch (mode_) {
        case PhotoPermissionMode::Grant: answer(true); break;
        case PhotoPermissionMode::Deny: answer(false); break;
        case PhotoPermissionMode::Ask:
            if (ask_) ask_(answer);
            else answer(false);
            break;
    }
}

void PictureFolderGallery::SavePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                                       std::function<void(bool ok, const std::string& path)> done) {
    const std::string path = png.empty() ? std::string() : WriteNewPicture(folder_, fileName, png);
    if (!done) return;
    const bool ok = !path.empty();
    if (post_) post_([done = std::move(done), ok, path] { done(ok, path); });
    else done(ok, path);
}

void MemoryGallery::RequestPermission(std::function<void(bool granted)> done) {
    ++permissionRequests;
    if (done) done(grantPermission);
}

void MemoryGallery::SavePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                                std::function<void(bool ok, const std::string& path)> done) {
    if (saveSucceeds) saved.push_back({fileName, png});
    if (done) done(saveSucceeds, saveSucceeds ? fileName + ".png" : std::string());
}

}  // namespace platform
