#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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

// Written beside and renamed over, so the opener never sees half a picture.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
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
    : folder_(std::move(cacheFolder)), post_(std::move(post)), opener_(std::move(opener)) {}

ShareCommand::~ShareCommand() {
    for (auto& t : runs_)
        if (t.joinable()) t.join();
}

void ShareCommand::SharePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                                const std::string& /*subject*/, const std::string& /*text*/,
                                std::function<void(bool ok)> done) {
    auto answer = [this, done](bool ok) {
        if (!done) return;
        if (post_) post_([done, ok] { done(ok); });
        else done(ok);
    };
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!PlainName(fileName) || png.empty() || ec) {
        answer(false);
        return;
    }
    lastPath_ = (std::filesystem::path(folder_) / fileName).string();
    if (!WriteWhole(lastPath_, png)) {
        answer(false);
        return;
    }
    // The opener may take its time (a desktop dialog); the game goes on meanwhile.
    runs_.emplace_back([opener = opener_, path = lastPath_, answer] { answer(RunOpener(opener, path)); });
}

}  // namespace platform
