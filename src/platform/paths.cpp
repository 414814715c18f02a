#include "paths.h"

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
}  // namespace

std::string AssetsDir() {
    std::lock_guard<std::mutex> lock(PathMutex());
    return Override().empty() ? std::string(DA_BUILD_DIR) : Override();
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
