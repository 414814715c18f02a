// The gallery's and the pictures' costs on the real screens, headless (the SDL software renderer at
// 1080 x 1920), each against a baseline measured in the same run:
//   thumbnails  building the ten photo cells of the gallery from typical photos (ten stickers and a
//               doll each), against the same ten cells of empty photos (the cells alone)
//   capture     the capture on the main thread (render the photo and read it back), against
//               reading back an empty picture of the same size; the PNG encoding and the file
//               write, which the gallery does on its own thread, timed apart
//   memory      resident memory over 50 saved pictures (the flash showing each), against 50 frames
//               without a picture
// Medians of the repetitions; the game starts on an in-memory store with a fixed seed and date.
//
//   bench_pictures [--reps N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "decoration/ButtonPhotoPreview.h"
#include "decoration/DecorePopup.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Random.h"
#include "flow/GameManagerData.h"
#include "platform/device.h"
#include "platform/gallery.h"
#include "platform/preferences.h"
#include "platform/remote_config.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory in MiB, from /proc.
double ResidentMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten slot photos, `items` stickers each (and a doll when asked), all open.
void FillPhotos(GameManagerData& manager, int items, bool doll) {
    auto& list = manager.userDecoreData().listImageDatas;
    for (auto& photo : list) {
        if (!photo) continue;
        photo->listImageDecoreItems.clear();
        photo->idBackground = 3 + photo->imageId % 8;
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<ImageDecoreItemData>();
            item->decoreId = 1;
            item->itemId = (photo->imageId + i) % 20;
            item->posX = -400 + 80 * i;
            item->posY = -300 + 60 * i;
            photo->listImageDecoreItems.push_back(item);
        }
        if (doll) {
            auto d = std::make_shared<ImageDecoreItemData>();
            d->characterId = 1;
            photo->listImageDecoreItems.push_back(d);
        }
        platform::CurrentPreferences()->SetInt("keynameDataLockedPhoto" + std::to_string(photo->imageId), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 15;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--reps" && i + 1 < argc) reps = std::max(3, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_pictures [--reps N]\n");
            return 2;
        }
    }
    platform::DeviceOptions opts;
    opts.width = 1080;
    opts.height = 1920;
    std::string error;
    auto device = platform::CreateHeadlessDevice(opts, &error);
    if (!device) {
        std::fprintf(stderr, "bench_pictures: %s\n", error.c_str());
        return 1;
    }
    auto store = platform::MakeMemoryPreferences();
    platform::SetCurrentPreferences(store.get());
    platform::MemoryRemoteConfig remote;  // the shipped defaults; no fetch
    platform::SetCurrentRemoteConfig(&remote);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("da_bench_pictures_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    Random::InitState(7);
    DateTime start;
    start.Year = 2026, start.Month = 12, start.Day = 23, start.Hour = 10;
    LocalClock::SetStart(start);

    int result = 0;
    {
        Engine engine;
        EngineHost host(engine, std::move(device));
        host.drawEveryFrame = false;
        // The real gallery: a folder of PNG files, written on its own thread.
        platform::PictureFolderGallery gallery(folder.string(), platform::PhotoPermissionMode::Grant, nullptr,
                                               [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); });
        platform::SetCurrentGallery(&gallery);
        RegisterGameContent(engine);
        engine.LoadScene(ScreenType::splash);
        engine.StepFrames(2);
        GameManagerData* manager = GameManagerData::instance.get();
        if (manager) manager->CancelInvoke();
        UserData::isFirstPlay = false;
        engine.LoadScene(ScreenType::home);
        engine.StepFrames(60);
        MainPopupBridge* bridge = manager ? manager->mainPopupController.get() : nullptr;
        DecoreSceneController* scene = DecoreSceneController::instance.get();
        if (!manager || !bridge || !scene) {
            std::fprintf(stderr, "bench_pictures: the photo editor did not open\n");
            return 1;
        }
        bridge->ShowGallery(false);
        engine.AdvanceSeconds(1.0);
        DecorePopup* list = bridge->popupCacheGallery->GetOriginComponent<DecorePopup>();
        if (!list) {
            std::fprintf(stderr, "bench_pictures: no gallery\n");
            return 1;
        }

        // ---- thumbnails ----
        // A build is the cells made and their first frame (the old cells go, the new ones start and
        // are laid out); a frame without a build is measured alongside.
        auto build = [&](int items, bool doll) {
            FillPhotos(*manager, items, doll);
            std::vector<double> t;
            for (int r = 0; r < reps; ++r) {
                const auto t0 = Clock::now();
                list->ForceRefreshData();
                engine.StepFrames(1);
                t.push_back(Ms(Clock::now() - t0));
            }
            return Median(t);
        };
        std::vector<double> frame;
        for (int r = 0; r < reps; ++r) {
            const auto t0 = Clock::now();
            engine.StepFrames(1);
            frame.push_back(Ms(Clock::now() - t0));
        }
        const double emptyCells = build(0, false);
        const double fullCells = build(10, true);
        int shown = 0;
        for (ButtonPhotoPreview* cell : list->Cells()) shown += cell->shownObjects();
        if (list->Cells().size() != 10 || shown != 10 * 11) {
            std::fprintf(stderr, "bench_pictures: the cells show %d objects in %zu cells\n", shown, list->Cells().size());
            return 1;
        }
        std::printf("thumbnails: building the ten cells of photos with 10 stickers and a doll, with their first frame, "
                    "%.2f ms (limit 100 ms); the same for ten empty photos %.2f ms, a frame without a build %.2f ms "
                    "(baselines)\n",
                    fullCells, emptyCells, Median(frame));
        if (fullCells > 100) result = 1;
        bridge->popupCacheGallery->OnHide();
        engine.AdvanceSeconds(0.5);

        // ---- capture ----
        for (int i = 0; i < 10; ++i) scene->SpawnItem(1, i);
        engine.StepFrames(2);
        GameObject* holder = scene->decoreHolder.get();
        std::vector<double> capture, readBack, encode, write;
        Texture2DPtr picture;
        GameObject* empty = GameObject::Create("emptyCapture");
        for (int r = 0; r < reps; ++r) {
            auto t0 = Clock::now();
            DollUtilities::CameraCapture(Camera::main(), holder, [&](Texture2DPtr p) { picture = std::move(p); });
            capture.push_back(Ms(Clock::now() - t0));
            t0 = Clock::now();
            Texture2DPtr blank = Capture::RenderArea(empty, Rect{-640, -960, 1280, 1920}, 1280, 1920);
            readBack.push_back(Ms(Clock::now() - t0));
            if (!picture || !picture->valid()) {
                std::fprintf(stderr, "bench_pictures: nothing captured\n");
                return 1;
            }
            t0 = Clock::now();
            const std::vector<uint8_t> png = platform::EncodePNGToMemory(picture->pixels(), platform::PngLevel::Small);
            encode.push_back(Ms(Clock::now() - t0));
            t0 = Clock::now();
            std::string err;
            platform::WriteNewPicture(folder.string(), "bench", png, &err);
            write.push_back(Ms(Clock::now() - t0));
        }
        std::printf("capture: %dx%d render and read back on the main thread %.2f ms (limit 50 ms); "
                    "reading back an empty picture of that size %.2f ms (baseline)\n",
                    picture->width(), picture->height(), Median(capture), Median(readBack));
        std::printf("picture file (on the gallery's thread): PNG encoding %.2f ms, file write %.2f ms\n", Median(encode),
                    Median(write));
        if (Median(capture) > 50) result = 1;

        // ---- memory over 50 saved pictures ----
        auto saveOne = [&] {
            bool answered = false;
            DollUtilities::SaveScreenshot(Camera::main(), holder, [&](Texture2DPtr, bool) { answered = true; });
            for (int guard = 0; !answered && guard < 2000; ++guard) {
                gallery.WaitForWrites();
                engine.StepFrames(1);
            }
        };
        for (int i = 0; i < 5; ++i) saveOne();  // warm-up: caches, the flash popup made
        engine.AdvanceSeconds(3.0);
        const double before = ResidentMiB();
        for (int i = 0; i < 50; ++i) saveOne();
        engine.AdvanceSeconds(3.0);
        const double after = ResidentMiB();
        const double idleBefore = ResidentMiB();
        engine.StepFrames(50);
        const double idleAfter = ResidentMiB();
        std::printf("memory: resident %.1f MiB before 50 saved pictures, %.1f MiB after (%+.1f MiB); "
                    "50 frames without a picture %+.1f MiB (baseline)\n",
                    before, after, after - before, idleAfter - idleBefore);
        platform::SetCurrentGallery(nullptr);
    }
    std::filesystem::remove_all(folder);
    platform::SetCurrentRemoteConfig(nullptr);
    platform::SetCurrentPreferences(nullptr);
    return result;
}
