// Whole-process start to the first drawn frame: the game binary headless on a script that draws and
// presents one frame (`draw`) and quits, against a bare SDL program that only
// opens the offscreen driver, makes the software renderer and presents once. Both run as fresh
// processes, alternately, in the same run; each figure is the median wall time from fork to exit,
// with the peak memory of the median run. The game gets a fresh data folder every run.
//
//   bench_start [--runs N] [--game PATH] [--also PATH] [--assets DIR]
//
// With --also a second game binary (an earlier build, say) runs in the same rotation, so that two
// builds are compared under the same load of the machine.
//
// The bare program is this binary itself (`bench_start --bare [gl]`): plain, with the framebuffer
// acceleration off as the game's headless device has it, and "gl" with SDL's default, which loads
// the GL stack for the window's framebuffer (shown for reference: the fixed cost the game no longer
// pays).
#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Bare(bool gl) {
    if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1080, 1920, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 250, 230, 240, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

struct Sample {
    double ms = 0;
    long maxRssKb = 0;
};

// Runs argv to its end; false when it could not start or did not exit with 0.
bool Time(const std::vector<std::string>& args, Sample* out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return false;
    out->ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    out->maxRssKb = ru.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Sample Median(std::vector<Sample> v) {
    std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    return v.empty() ? Sample{} : v[v.size() / 2];
}

std::string Self() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) return Bare(argc >= 3 && std::strcmp(argv[2], "gl") == 0);

    int runs = 15;
    std::string game = DA_GAME_BIN, also, assets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--game" && i + 1 < argc) game = argv[++i];
        else if (a == "--also" && i + 1 < argc) also = argv[++i];
        else if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_start [--runs N] [--game PATH] [--also PATH] [--assets DIR]\n");
            return 2;
        }
    }
    const std::string self = Self();
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "da-bench-start-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "bench_start: no scratch folder\n");
        return 1;
    }
    const fs::path scratch = tmpl;
    const fs::path script = scratch / "first-frame.txt";
    std::ofstream(script) << "draw\n";

    std::vector<Sample> bare, bareGl, gameRuns, alsoRuns;
    auto gameArgs = [&](const std::string& binary) {
        fs::path data = scratch / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        std::vector<std::string> args{binary, "--headless", "--data-dir", data.string(), "--script", script.string()};
        if (!assets.empty()) {
            args.push_back("--assets");
            args.push_back(assets);
        }
        return args;
    };
    const int kinds = also.empty() ? 3 : 4;
    bool ok = true;
    std::string failed;
    for (int run = 0; run < runs && ok; ++run) {
        Sample s;
        // Rotate the order so that none always runs on a warm or a cold cache.
        for (int k = 0; k < kinds && ok; ++k) {
            switch ((run + k) % kinds) {
                case 0: ok = Time({self, "--bare"}, &s), bare.push_back(s), failed = "bare"; break;
                case 1: ok = Time({self, "--bare", "gl"}, &s), bareGl.push_back(s), failed = "bare gl"; break;
                case 2: ok = Time(gameArgs(game), &s), gameRuns.push_back(s), failed = game; break;
                default: ok = Time(gameArgs(also), &s), alsoRuns.push_back(s), failed = also; break;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (!ok) {
        std::fprintf(stderr, "bench_start: a run failed (%s)\n", failed.c_str());
        return 1;
    }
    Sample b = Median(bare), bg = Median(bareGl), g = Median(gameRuns);
    std::printf("start to the first drawn frame, median of %d runs each\n", runs);
    std::printf("bare SDL, offscreen + software renderer + one present: %7.1f ms %6.1f MiB\n", b.ms, b.maxRssKb / 1024.0);
    std::printf("bare SDL with the GL framebuffer (SDL's default):      %7.1f ms %6.1f MiB\n", bg.ms, bg.maxRssKb / 1024.0);
    std::printf("game, headless, first frame drawn:                     %7.1f ms %6.1f MiB\n", g.ms, g.maxRssKb / 1024.0);
    if (!also.empty()) {
        Sample a = Median(alsoRuns);
        std::printf("--also %s: %7.1f ms %6.1f MiB (ratio to bare %.2f)\n", also.c_str(), a.ms, a.maxRssKb / 1024.0,
                    b.ms > 0 ? a.ms / b.ms : 0.0);
    }
    std::printf("ratio game/bare: %.2f (goal <= 1.5); game/bare-with-GL: %.2f\n", b.ms > 0 ? g.ms / b.ms : 0.0,
                bg.ms > 0 ? g.ms / bg.ms : 0.0);
    return 0;
}
