#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "ServiceFixture.h"
#include "platform/share.h"

namespace {

class ShareCommandTest : public ServiceTest {
protected:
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
    std::optional<bool> Share(const std::string& opener, const std::string& name, std::string* path = nullptr) {
        std::optional<bool> result;
        {
            platform::ShareCommand share((dir / "cache").string(),
                                         [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); },
                                         opener);
            share.SharePicture({'P', 'N', 'G'}, name, "subject", "text", [&](bool ok) { result = ok; });
            DrainUntil([&] { return result.has_value(); });
            if (path) *path = share.lastPath();
        }
        return result;
    }
    std::filesystem::path dir;
};

TEST_F(ShareCommandTest, PictureIsWrittenToTheCacheAndHandedToTheOpener) {
    std::string path;
    EXPECT_EQ(Share("true", "sharedimg.png", &path), std::optional<bool>(true));
    EXPECT_EQ(path, (dir / "cache" / "sharedimg.png").string());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PNG");
    // A second share replaces the game's own shared picture.
    EXPECT_EQ(Share("true", "sharedimg.png"), std::optional<bool>(true));
}

TEST_F(ShareCommandTest, FailingOrMissingOpenerIsReportedAsFailure) {
    EXPECT_EQ(Share("false", "sharedimg.png"), std::optional<bool>(false));
    EXPECT_EQ(Share("da-no-such-opener-program", "sharedimg.png"), std::optional<bool>(false));
}

TEST_F(ShareCommandTest, NamesThatLeaveTheFolderAreRefused) {
    EXPECT_EQ(Share("true", "../sharedimg.png"), std::optional<bool>(false));
    EXPECT_EQ(Share("true", "a;rm -rf x"), std::optional<bool>(true));  // a plain name, passed as one argument
    EXPECT_FALSE(std::filesystem::exists(dir / "sharedimg.png"));
}

TEST(CacheFolder, DataDirWinsAndNeverTheSharedTemporaryFolder) {
    EXPECT_EQ(platform::CacheFolder("/d"), "/d/cache");
    setenv("XDG_CACHE_HOME", "/home/p/.c", 1);
    EXPECT_EQ(platform::CacheFolder(""), "/home/p/.c/doll-atelier");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(platform::CacheFolder("").find("/tmp"), std::string::npos);
}

}  // namespace
