#include "paths.h"

#include <filesystem>
#include <mutex>

namespace platform {
namespace {
std::mutex& PathMutex() {
    static std::mutex m;
    return m;
}
std::string& Override() {
    static std::string dir;
    return dir;
}

// An installed game keeps its art, sounds and data in <prefix>/share/doll-atelier beside
// <prefix>/bin; a game run from its build folder finds them there.
std::string DefaultAssetsDir() {
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "doll-atelier";
            if (std::filesystem::is_regular_file(installed / "art" / "sprites.json", ec)) return installed.string();
        }
        return std::string(DA_BUILD_DIR);
    }();
    return dir;
}
}  // namespace

std::string AssetsDir() {
    std::lock_guard<std::mutex> lock(PathMutex());
    return Override().empty() ? DefaultAssetsDir() : Override();
}

void SetAssetsDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(PathMutex());
    Override() = dir;
    while (Override().size() > 1 && Override().back() == '/') Override().pop_back();
}

std::string ArtDir() { return AssetsDir() + "/art"; }
std::string DataDir() { return AssetsDir() + "/data"; }
std::string SoundDir() { return AssetsDir() + "/sound"; }

}  // namespace platform
