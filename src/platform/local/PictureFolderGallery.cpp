/*
 * Saves pictures as PNG files in a folder and answers whether the player permits it, with an
 * in-memory gallery that records saves and counts permission calls instead. A permission answer
 * comes from a fixed mode, from the word remembered in a file, or from the ask callback, whose
 * answer is then remembered and written back. SavePicture does not consult that answer itself.
 * Given a post function or a gate, it encodes and writes on a writer queue and sends the result
 * back through one of them; with neither, everything happens inside the call.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/answer_gate.h"
#include "platform/gallery.h"
#include "platform/local/WorkQueue.h"

namespace platform {

namespace {
Gallery*& Current() {
    static Gallery* gallery = nullptr;
    return gallery;
}

// The leading dot rules out "." and ".." as well as hidden names, and the separators keep the name
// inside its folder. An embedded zero would cut the path short once it is passed on as a C string.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}
}  // namespace

Gallery* CurrentGallery() { return Current(); }
void SetCurrentGallery(Gallery* gallery) { Current() = gallery; }

// Exact, case-sensitive match; on unknown text *mode keeps its old value.
bool ParsePhotoPermissionMode(const std::string& text, PhotoPermissionMode* mode) {
    if (text == "ask") *mode = PhotoPermissionMode::Ask;
    else if (text == "grant") *mode = PhotoPermissionMode::Grant;
    else if (text == "deny") *mode = PhotoPermissionMode::Deny;
    else return false;
    return true;
}

// A data folder "/d" gives "/d/Pictures", without the game's own subfolder that the other choices
// get. An environment variable that is set but empty counts as unset, and with neither set the
// path is relative to the working directory.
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

// Returns the path written, or an empty string on failure; error may be null.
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
    // The first try carries no number: "cat" becomes cat.png, then cat_2.png, and so on up to
    // cat_9999.png before giving up.
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? fileName + ".png" : fileName + "_" + std::to_string(n) + ".png";
        const std::string path = (std::filesystem::path(folder) / name).string();
        // "x": the open fails when the file exists, so a picture is never replaced.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f) {
            // Only a taken name is worth another number; other errors end the search at once.
            if (errno == EEXIST) continue;
            if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
            return {};
        }
        const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
        // Buffered bytes may reach the disk only on close, so a full disk can show up here even
        // after fwrite reported success.
        const bool closed = std::fclose(f) == 0;
        if (!wrote || !closed) {
            // The exclusive open made this file, so removing the partial one cannot take an
            // earlier picture.
            std::filesystem::remove(path, ec);
            if (error) *error = "cannot write " + path;
            return {};
        }
        return path;
    }
    if (error) *error = "no free name for " + fileName;
    return {};
}

// Gives 1 for granted, 0 for refused and -1 for no usable answer, which covers an empty path, a
// missing file and an unknown word.
int ReadPermissionFile(const std::string& path) {
    if (path.empty()) return -1;
    std::ifstream in(path);
    std::string word;
    if (!(in >> word)) return -1;
    if (word == "granted") return 1;
    if (word == "refused") return 0;
    return -1;
}

bool WritePermissionFile(const std::string& path, bool granted) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Beside, then renamed over: a crash never leaves half a word.
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << (granted ? "granted" : "refused") << "\n";
        // Checked before the rename, so a failed open or write leaves the previous answer in
        // place. The stream closes at the end of this block, before the file is renamed.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(tmp, p, ec);
    return !ec;
}

PictureFolderGallery::PictureFolderGallery(std::string folder, PhotoPermissionMode mode,
                                           std::function<void(std::function<void(bool)>)> ask, PostToMainThread post,
                                           AnswerGate* gate, std::string permissionFile)
    : folder_(std::move(folder)),
      mode_(mode),
      ask_(std::move(ask)),
      post_(std::move(post)),
      gate_(gate),
      permissionFile_(std::move(permissionFile)),
      remembered_(ReadPermissionFile(permissionFile_)) {
    // Without post or gate there is no route back from another thread, so no writer is made and
    // SavePicture works in place.
    if (post_ || gate_) writer_ = std::make_unique<WorkQueue>();
}

// The writer goes first: the pictures still queued are written before anything else goes.
PictureFolderGallery::~PictureFolderGallery() { writer_.reset(); }

void PictureFolderGallery::WaitForWrites() {
    if (writer_) writer_->Wait();
}

// With post_ the callback is handed over to it; otherwise it runs before this returns.
void PictureFolderGallery::Answer(std::function<void(bool)> done, bool granted) {
    if (!done) return;
    if (post_) post_([done = std::move(done), granted] { done(granted); });
    else done(granted);
}

void PictureFolderGallery::Ask(std::function<void(bool)> done) {
    // With nobody to ask, the answer is no, but it is not remembered.
    if (!ask_) {
        Answer(std::move(done), false);
        return;
    }
    // The dialog answers on the main thread, in the game's own frame.
    ask_([this, done = std::move(done)](bool granted) {
        // Set before the callback runs, so a RequestPermission made from inside done already gets
        // the new answer.
        remembered_ = granted ? 1 : 0;
        WritePermissionFile(permissionFile_, granted);
        if (done) done(granted);
    });
}

void PictureFolderGallery::RequestPermission(std::function<void(bool granted)> done) {
    switch (mode_) {
        case PhotoPermissionMode::Grant: Answer(std::move(done), true); break;
        case PhotoPermissionMode::Deny: Answer(std::move(done), false); break;
        case PhotoPermissionMode::Ask:
            if (remembered_ >= 0) Answer(std::move(done), remembered_ == 1);
            else Ask(std::move(done));
            break;
    }
}

// Skips the remembered answer in Ask mode, so an earlier refusal can be changed; the fixed modes
// answer as before.
void PictureFolderGallery::AskPermissionAgain(std::function<void(bool granted)> done) {
    if (mode_ == PhotoPermissionMode::Ask) Ask(std::move(done));
    else RequestPermission(std::move(done));
}

void PictureFolderGallery::SavePicture(PicturePixels pixels, const std::string& fileName,
                                       std::function<void(bool ok, const std::string& path)> done) {
    // Encoding a full picture takes longer than a frame: it and the write go to the writer thread.
    auto work = [folder = folder_, pixels = std::move(pixels), fileName]() -> std::string {
        // An empty path stands for failure all the way to the callback, where it becomes ok =
        // false.
        if (!pixels || !pixels->Valid()) return {};
        const std::vector<uint8_t> png = EncodePNGToMemory(*pixels, PngLevel::Small);
        return png.empty() ? std::string() : WriteNewPicture(folder, fileName, png);
    };
    if (!writer_) {
        const std::string path = work();
        if (done) done(!path.empty(), path);
        return;
    }
    AnswerGate* gate = gate_;
    // The ticket is taken before the work is queued, so it exists by the time the writer delivers.
    // Without a gate the 0 goes unused.
    const AnswerGate::Ticket ticket = gate ? gate->Expect() : 0;
    // The game's callback goes on with the answer (moved, never copied here), so nothing of the
    // game is left to be destroyed on the writer thread.
    writer_->Post([work = std::move(work), done = std::move(done), gate, ticket, post = post_]() mutable {
        const std::string path = work();
        auto answer = [done = std::move(done), path] {
            if (done) done(!path.empty(), path);
        };
        // The gate wins when both are set. A writer exists only if at least one is, so without a
        // gate post is callable.
        if (gate) gate->Deliver(ticket, std::move(answer));
        else post(std::move(answer));
    });
}

void MemoryGallery::RequestPermission(std::function<void(bool granted)> done) {
    ++permissionRequests;
    if (done) done(grantPermission);
}

// Raises both counters, since it goes on through RequestPermission.
void MemoryGallery::AskPermissionAgain(std::function<void(bool granted)> done) {
    ++permissionQuestionsAgain;
    RequestPermission(std::move(done));
}

void MemoryGallery::SavePicture(PicturePixels pixels, const std::string& fileName,
                                std::function<void(bool ok, const std::string& path)> done) {
    const bool ok = saveSucceeds && pixels && pixels->Valid();
    if (ok) saved.push_back({fileName, std::move(pixels)});
    // No file is made: "cat" merely reports "cat.png", or an empty path on failure.
    auto answer = [done = std::move(done), ok, path = ok ? fileName + ".png" : std::string()] {
        if (done) done(ok, path);
    };
    if (holdAnswers) held_.push_back(std::move(answer));
    else answer();
}

void MemoryGallery::ReleaseAnswers() {
    // The list is taken out first, so an answer that saves again while answers are held adds to a
    // fresh list instead of the one being walked, and waits for the next release.
    auto held = std::move(held_);
    held_.clear();
    for (auto& answer : held) answer();
}

}  // namespace platform
