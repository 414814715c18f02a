#pragma once
// Runs the real app in a scratch folder: writes the script, starts the binary headless with its own
// data folder, and collects the exit status and what it printed on standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/renderer.h"

struct AppRun {
    int status = -1;
    std::string err;
};

class Scratch {
public:
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "da-e2e-XXXXXX").string();
        char* d = mkdtemp(tmpl.data());
        dir_ = d ? d : "";
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty() && !std::getenv("DA_KEEP_E2E")) std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

    // Runs the app headless on `script` with extra options; `env` is put before the command.
    AppRun Run(const std::string& script, const std::string& options = "--headless --demo",
               const std::string& env = "") const {
        std::ofstream(Path("script.txt"), std::ios::binary) << script;
        return RunArgs(options + " --data-dir '" + Path("data") + "' --script '" + Path("script.txt") + "'", env);
    }

    // Runs the app with exactly these arguments (shell words). A run that never ends is stopped
    // (status 124, or 137 when it ignores the stop) so that it fails instead of hanging the suite.
    AppRun RunArgs(const std::string& args, const std::string& env = "", int limitSeconds = kRunLimitSeconds) const {
        std::string cmd = "timeout -k 5 " + std::to_string(limitSeconds) + " " + env + " '" DA_APP_BIN "' " +
                          args + " 2>'" + Path("stderr.txt") + "' >/dev/null";
        int rc = std::system(cmd.c_str());
        AppRun r;
        r.status = (rc != -1 && WIFEXITED(rc)) ? WEXITSTATUS(rc) : -1;
        std::ifstream in(Path("stderr.txt"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }
    static constexpr int kRunLimitSeconds = 120;
    nlohmann::json ReadJson(const std::string& name) const {
        std::ifstream in(Path(name));
        return nlohmann::json::parse(in, nullptr, false);
    }

private:
    std::string dir_;
};

// The first node of that name anywhere in a dump.
inline const nlohmann::json* FindInDump(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    const nlohmann::json* kids = nullptr;
    if (node.is_object() && node.contains("roots")) kids = &node["roots"];
    else if (node.is_object() && node.contains("children")) kids = &node["children"];
    if (kids)
        for (const auto& k : *kids)
            if (auto* f = FindInDump(k, name)) return f;
    return nullptr;
}

// The picture's pixel at a screen point of the dump (bottom-left origin), as 0xRRGGBBAA.
inline uint32_t PixelAt(const platform::Image& img, double x, double y) {
    return img.At(int(x), img.height - 1 - int(y));
}

inline bool Near(uint32_t rgba, uint32_t want, int tolerance = 3) {
    for (int shift = 8; shift < 32; shift += 8) {
        int a = int((rgba >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}
