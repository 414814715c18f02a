/*
 * Shares small pictures through a share command and checks the file it writes, the program it
 * starts and the answer it gives. Standard command-line programs stand in for the real opener:
 * `true` exits with success and `false` with failure. The answer is posted to the main thread
 * queue, so each test drains that queue until a result turns up. Every picture goes into a cache
 * folder below a temporary directory that belongs to the test process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "ServiceFixture.h"
#include "platform/share.h"

namespace {

class ShareCommandTest : public ServiceTest {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // Leftovers are removed, but the folder isn't created again, so the share command has to make
    // its own cache folder.
    void SetUp() override {
        ServiceTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("da_share_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ServiceTest::TearDown();
    }
    // Shares one picture through `opener` and waits for the answer on the main thread.
    static platform::PicturePixels Picture(int width) {
        // Every byte is 180, with four bytes per pixel over two rows: a width of 3 gives 24 bytes.
        // Tests tell pictures apart by width alone.
        auto p = std::make_shared<platform::Image>();
        p->width = width;
        p->height = 2;
        p->rgba.assign(size_t(width) * 2 * 4, 180);
        return p;
    }
    std::optional<bool> Share(const std::string& opener, const std::string& name, std::string* path = nullptr,
                              int width = 3) {
        // Stays empty until an answer comes, so a timeout differs from a reported failure and
        // matches neither expected value. It is declared outside the block because the callback
        // writes to it by reference while `share` is alive.
        std::optional<bool> result;
        {
            platform::ShareCommand share((dir / "cache").string(),
                                         [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); },
                                         opener);
            share.SharePicture(Picture(width), name, "subject", "text", [&](bool ok) { result = ok; });
            DrainUntil([&] { return result.has_value(); });
            // The path has to be copied here, before the end of the block destroys the share
            // command.
            if (path) *path = share.lastPath();
        }
        return result;
    }
    std::filesystem::path dir;
};

// Decoding the file proves that a complete picture was written. The width going from 3 to 5 shows
// the second share replaced the first, and the missing ".part" file shows that the temporary name
// was cleared away.
TEST_F(ShareCommandTest, PictureIsWrittenToTheCacheAndHandedToTheOpener) {
    std::string path;
    EXPECT_EQ(Share("true", "sharedimg.png", &path), std::optional<bool>(true));
    EXPECT_EQ(path, (dir / "cache" / "sharedimg.png").string());
    auto first = platform::DecodePNG(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    // A second share replaces the game's own shared picture.
    EXPECT_EQ(Share("true", "sharedimg.png", nullptr, 5), std::optional<bool>(true));
    auto second = platform::DecodePNG(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 5);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// Starts from a folder open to everyone with a link planted under the temporary name. The share
// must still succeed, leave the link's target unchanged and close the folder to others.
TEST_F(ShareCommandTest, CacheFolderIsPrivateAndALinkLeftThereIsNotFollowed) {
    std::filesystem::create_directories(dir / "cache");
    std::filesystem::permissions(dir / "cache", std::filesystem::perms::all);
    // Someone's link where the picture is written first, pointing at a file of theirs.
    const auto victim = dir / "victim.txt";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, dir / "cache" / "sharedimg.png.part");
    EXPECT_EQ(Share("true", "sharedimg.png"), std::optional<bool>(true));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "cache").c_str(), &st), 0);
    // The mask 077 picks out the group and other permission bits, all of which must be off.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_TRUE(platform::DecodePNG((dir / "cache" / "sharedimg.png").string()));
}

// A default image has no pixels. Refusal still arrives through the callback, so a caller waiting
// for an answer isn't left hanging even though the opener itself would have succeeded.
TEST_F(ShareCommandTest, AnEmptyPictureIsNotShared) {
    std::optional<bool> result;
    platform::ShareCommand share((dir / "cache").string(),
                                 [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); }, "true");
    share.SharePicture(std::make_shared<platform::Image>(), "sharedimg.png", "", "", [&](bool ok) { result = ok; });
    DrainUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, std::optional<bool>(false));
}

// An opener that runs and exits with an error and one that can't be found at all both end in the
// same false answer.
TEST_F(ShareCommandTest, FailingOrMissingOpenerIsReportedAsFailure) {
    EXPECT_EQ(Share("false", "sharedimg.png"), std::optional<bool>(false));
    EXPECT_EQ(Share("da-no-such-opener-program", "sharedimg.png"), std::optional<bool>(false));
}

// A name with a path step out of the folder is refused before anything is written. Shell
// characters are harmless in a name because it never passes through a shell.
TEST_F(ShareCommandTest, NamesThatLeaveTheFolderAreRefused) {
    EXPECT_EQ(Share("true", "../sharedimg.png"), std::optional<bool>(false));
    EXPECT_EQ(Share("true", "a;rm -rf x"), std::optional<bool>(true));  // a plain name, passed as one argument
    EXPECT_FALSE(std::filesystem::exists(dir / "sharedimg.png"));
}

// A given data directory comes first, then XDG_CACHE_HOME with the game's own subfolder. The
// variable is removed again so that the last check exercises the fallback.
TEST(CacheFolder, DataDirWinsAndNeverTheSharedTemporaryFolder) {
    EXPECT_EQ(platform::CacheFolder("/d"), "/d/cache");
    setenv("XDG_CACHE_HOME", "/home/p/.c", 1);
    EXPECT_EQ(platform::CacheFolder(""), "/home/p/.c/doll-atelier");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(platform::CacheFolder("").find("/tmp"), std::string::npos);
}

}  // namespace
