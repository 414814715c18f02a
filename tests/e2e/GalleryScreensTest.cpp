// The gallery end to end in the real app, headless, with screenshots to look at (DA_KEEP_E2E=1
// keeps them in the scratch folder): a photo composed and saved, the gallery with its thumbnail,
// the photo preview, the flash after its picture is saved, the share popup after the editor's
// save-picture, a share handed to the desktop's opener (a stand-in that records what it was given),
// the saved pictures opened from the pictures folder, and the paint scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "AppRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = "--headless --now 2026-12-24T10:00 --seed 1 --ads open_fill=0,inter_fill=0";

std::vector<fs::path> Pictures(const Scratch& s) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(s.Path("data/Pictures"), ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// How many different colours a picture has on a coarse grid: a picture of the photo has many, a
// blank one a single one.
int Colours(const platform::Image& img) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < img.height; y += img.height / 24)
        for (int x = 0; x < img.width; x += img.width / 16) {
            const uint32_t c = img.At(x, y) & 0xF0F0F0F0u;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    return int(seen.size());
}

// An opener that records the file it is given instead of opening it.
std::string FakeOpener(const Scratch& s) {
    const std::string bin = s.Path("bin");
    fs::create_directories(bin);
    const std::string opener = bin + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << s.Path("opened.txt") << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    return "env PATH='" + bin + "':\"$PATH\"";
}

TEST(GalleryScreens, APhotoThroughTheGalleryPreviewPictureAndShare) {
    Scratch s;
    ASSERT_EQ(s.Run("wait 8\nquit\n", kGame).status, 0);  // the first start opens the dress-up screen
    const std::string script =
        "wait 10\n"
        // A photo: the room background, two stickers, one moved; saved in slot 0.
        "tap //tab_2\nwait 0.5\ntap //decore_1_4\nwait 0.5\ntap //decore_1_2\nwait 0.5\n"
        "drag //placed_1_2 -200 -300 0.5\ntap //tab_1\nwait 0.5\ntap //decore_0_3\nwait 0.5\n"
        "tap //SaveData\nwait 1\n"
        // The gallery shows it in slot 0, with its view button.
        "tap //OnGalleryTapped\nwait 1.5\nexpect //photo_0 active\nexpect //OnViewTapped active\n"
        "screenshot " + s.Path("gallery.png") + "\n"
        "tap //OnViewTapped\nwait 1\nexpect //PreviewPhotoPopup active\n"
        "screenshot " + s.Path("preview.png") + "\n"
        // Its picture saved from the preview: the flash, then the saved notice.
        "tap //OnDownloadTapped\nwait 1.4\nexpect //ScreenshotFX active\n"
        "screenshot " + s.Path("flash.png") + "\n"
        "wait 1.6\nexpect //objScreenshotNoti active\nexpect //objUI active\nwait 2.5\n"
        "tap HomeScene/popupPreviewPhoto/PreviewPhotoPopup/content/btnClose\nwait 0.5\n"
        "tap HomeScene/popupCacheGallery/DecorePopup/content/btnClose\nwait 0.5\n"
        // The editor's save-picture: after the picture the share popup offers it.
        "tap //SavePhotoPreview\nwait 3\nexpect //SharePopup active\n"
        "screenshot " + s.Path("share.png") + "\n"
        "tap //OnShareTapped\nwait 1\n"
        "tap //OnShareTapped\nwait 1\n"
        "quit\n";
    AppRun r = s.Run(script, kGame + " --photo-permission grant", FakeOpener(s));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* shot : {"gallery.png", "preview.png", "flash.png", "share.png"})
        EXPECT_TRUE(platform::DecodePNG(s.Path(shot))) << shot;

    // Two pictures in the pictures folder, named by the local time, the capture's 2:3 at the
    // screen's height, showing the photo.
    const auto pictures = Pictures(s);
    ASSERT_EQ(pictures.size(), 2u);
    for (const auto& p : pictures) {
        EXPECT_EQ(p.filename().string().rfind("decore_20261224100", 0), 0u) << p;
        EXPECT_EQ(p.extension(), ".png");
        auto png = platform::DecodePNG(p.string());
        ASSERT_TRUE(png) << p;
        EXPECT_EQ(png->width, 1280);
        EXPECT_EQ(png->height, 1920);
        EXPECT_GT(Colours(*png), 12) << "the photo, not a blank picture: " << p;
    }
    // The share popup's share went to the desktop's opener with the shared picture of the cache
    // folder; the second share wrote the same file again.
    const std::string shared = s.Path("data/cache/sharedimg.png");
    auto sharedPng = platform::DecodePNG(shared);
    ASSERT_TRUE(sharedPng);
    EXPECT_EQ(sharedPng->width, 1280);
    std::ifstream opened(s.Path("opened.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(opened, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], shared);
    EXPECT_EQ(lines[1], shared);
    EXPECT_FALSE(fs::exists(shared + ".part"));
}

TEST(GalleryScreens, SavingPicturesGivesTheSameEventsAndScreensOnEveryRun) {
    // The gallery's answers come at fixed moments of game time, whatever the machine's speed.
    std::string logs[2], shots[2], pictures[2];
    for (int run = 0; run < 2; ++run) {
        Scratch s;
        ASSERT_EQ(s.Run("wait 8\nquit\n", kGame).status, 0);
        const std::string script =
            "wait 10\ntap //tab_2\nwait 0.5\ntap //decore_1_4\nwait 0.5\n"
            "tap //SavePhotoPreview\nframes 20\ntap //btnAllow\nwait 1.4\n"
            "screenshot " + s.Path("flash.png") + "\nwait 2\nscreenshot " + s.Path("share.png") + "\nquit\n";
        AppRun r = s.Run(script, kGame);
        ASSERT_EQ(r.status, 0) << r.err;
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        logs[run] = read(s.Path("data/events.jsonl"));
        shots[run] = read(s.Path("flash.png")) + read(s.Path("share.png"));
        const auto saved = Pictures(s);
        ASSERT_EQ(saved.size(), 1u);
        pictures[run] = saved[0].filename().string() + read(saved[0].string());
    }
    EXPECT_NE(logs[0].find("user_take_screenshot"), std::string::npos);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_TRUE(shots[0] == shots[1]) << "the flash and the share popup, byte for byte";
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the same picture under the same name";
}

TEST(GalleryScreens, ThePaintScene) {
    Scratch s;
    ASSERT_EQ(s.Run("wait 8\nquit\n", kGame).status, 0);
    const std::string script =
        "wait 10\ntap //OnPaintTapped\nwait 2\nexpect //PaintScene active\n"
        "drag //paper 300 200 0.5\ntap //color_1\ndrag //paper -250 -300 0.5\n"
        "tap //size_2\ntap //color_4\ndrag //paper 100 -350 0.5\nwait 0.5\n"
        "screenshot " + s.Path("paint.png") + "\n"
        "tap //OnBackTapped\nwait 2\nexpect //HomeScene active\nquit\n";
    AppRun r = s.Run(script, kGame);
    ASSERT_EQ(r.status, 0) << r.err;
    auto shot = platform::DecodePNG(s.Path("paint.png"));
    ASSERT_TRUE(shot);
    // The three lines are on the paper: its colours are the paper's and the three brushes'.
    EXPECT_GE(Colours(*shot), 4);
}

}  // namespace
