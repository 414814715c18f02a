#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/local/WorkQueue.h"
#include "platform/share.h"

extern char** environ;

namespace platform {

namespace {
ShareService*& Current() {
    static ShareService* share = nullptr;
    return share;
}

bool PlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Written beside and renamed over, so the opener never sees half a picture. The file beside is made
// new (never opened through a link someone left there) and readable by the player alone.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string tmp = path + ".part";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        done += size_t(w);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) ::unlink(tmp.c_str());
    return !ec;
}

// The folder, made if missing, private to the player.
bool PrivateFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
    return true;
}

bool RunOpener(const std::string& opener, const std::string& path) {
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

ShareService* CurrentShare() { return Current(); }
void SetCurrentShare(ShareService* share) { Current() = share; }

std::string CacheFolder(const std::string& dataDirOrEmpty) {
    if (!dataDirOrEmpty.empty()) return (std::filesystem::path(dataDirOrEmpty) / "cache").string();
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".cache";
    else base = ".cache";
    return (base / "doll-atelier").string();
}

ShareCommand::ShareCommand(std::string cacheFolder, PostToMainThread post, std::string opener)
    : folder_(std::move(cacheFolder)),
      post_(std::move(post)),
      opener_(std::move(opener)),
      worker_(std::make_unique<WorkQueue>()) {}

ShareCommand::~ShareCommand() { worker_.reset(); }

void ShareCommand::WaitForShares() { worker_->Wait(); }

void ShareCommand::SharePicture(PicturePixels pixels, const std::string& fileName, const std::string& /*subject*/,
                                const std::string& /*text*/, std::function<void(bool ok)> done) {
    // Moved on with the answer, so nothing of the game is destroyed on the worker.
    auto answer = [post = post_, done = std::move(done)](bool ok) mutable {
        if (!done) return;
        if (post) post([done = std::move(done), ok] { done(ok); });
        else done(ok);
    };
    if (!PlainName(fileName) || !pixels || !pixels->Valid()) {
        answer(false);
        return;
    }
    lastPath_ = (std::filesystem::path(folder_) / fileName).string();
    // Encoding, writing and the opener all take their time: the game goes on meanwhile. One worker,
    // so a second share waits for the first instead of writing over the file it is handing on.
    worker_->Post([folder = folder_, path = lastPath_, opener = opener_, pixels = std::move(pixels),
                   answer = std::move(answer)]() mutable {
        if (!PrivateFolder(folder)) {
            answer(false);
            return;
        }
        const std::vector<uint8_t> png = EncodePNGToMemory(*pixels, PngLevel::Fast);
        if (png.empty() || !WriteWhole(path, png)) {
            answer(false);
            return;
        }
        answer(RunOpener(opener, path));
    });
}

}  // namespace platform
