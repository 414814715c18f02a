// Letterbox maths, the headless device's events and metrics, the address filter, and a window
// asked for where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device.h"
#include "platform/headless/HeadlessDevice.h"

using namespace platform;

namespace {

TEST(Letterbox, KeepsNineBySixteenCentredAndAsLargeAsFits) {
    // Besides common screens there are edge cases: 91 x 160 is one column too wide, and 1 x 1
    // cannot hold the shape at all.
    const std::pair<int, int> sizes[] = {{1080, 1920}, {1920, 1080}, {1000, 1000}, {540, 1200}, {1179, 2556},
                                         {2560, 1440}, {91, 160},    {1, 1},       {3840, 2160}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Letterbox b = ComputeLetterbox(w, h);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, w);
        EXPECT_LE(b.y + b.h, h);
        EXPECT_TRUE(b.w == w || b.h == h) << "touches two sides";
        // One pixel of width changes the difference by 16, hence the limit. 608 x 1080 gives 9728
        // - 9720 = 8.
        EXPECT_LE(std::abs(b.w * 16 - b.h * 9), 16) << "9:16 within a pixel";
        // An odd remainder cannot be split evenly: 91 - 90 leaves one column, which lands on one
        // side.
        EXPECT_LE(std::abs((w - b.w) - 2 * b.x), 1) << "centred across";
        EXPECT_LE(std::abs((h - b.h) - 2 * b.y), 1) << "centred down";
    }
    Letterbox exact = ComputeLetterbox(1080, 1920);
    EXPECT_EQ(exact.x, 0);
    EXPECT_EQ(exact.w, 1080);
    Letterbox wide = ComputeLetterbox(1920, 1080);
    EXPECT_EQ(wide.h, 1080);
    // 1080 * 9 / 16 is 607.5, rounded up to 608. The remaining 1312 columns are halved to give x =
    // 656.
    EXPECT_EQ(wide.w, 608);
    EXPECT_EQ(wide.x, 656);
    // A window without width must give an empty area and not divide by zero or go negative.
    Letterbox none = ComputeLetterbox(0, 100);
    EXPECT_EQ(none.w, 0);
}

TEST(Letterbox, PointerMapsIntoTheGameAreaFromTheBottomLeft) {
    const Letterbox b = ComputeLetterbox(1920, 1080);  // x 656..1264
    struct Case {
        float xTop, yTop, x, y;
    } cases[] = {
        {656.5f, 0.5f, 0.5f, 1079.5f},    // top-left pixel of the picture
        {1263.5f, 1079.5f, 607.5f, 0.5f},  // bottom-right pixel
        {960, 540, 304, 540},              // middle
        {10, 540, -646, 540},              // over the left bar: outside, not clamped
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        MapToScreen(b, c.xTop, c.yTop, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    // 540 wide allows 960 high, which leaves bars of 120. The pointer at 120.5 is half a pixel
    // below the picture's top, so y is 960 - 0.5.
    const Letterbox tall = ComputeLetterbox(540, 1200);  // bars above and below
    float x, y;
    MapToScreen(tall, 270, 120.5f, &x, &y);
    EXPECT_FLOAT_EQ(y, 959.5f);
}

// 90 x 160 is exactly 9:16, so there are no bars and the screen equals the whole output.
DeviceOptions Small(bool realPixels) {
    DeviceOptions o;
    o.width = 90;
    o.height = 160;
    o.realPixels = realPixels;
    return o;
}

// The parameter is realPixels: each test runs with the null renderer and with the software one,
// and the device must behave the same.
class Headless : public ::testing::TestWithParam<bool> {};

TEST_P(Headless, InjectedEventsComeOutInOrderOnce) {
    std::string error;
    auto d = CreateHeadlessDevice(Small(GetParam()), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->IsHeadless());
    d->Inject(InputEvent::Pointer(InputType::PointerDown, 10, 20));
    d->Inject(InputEvent::Pointer(InputType::PointerMove, 15, 25));
    d->Inject(InputEvent::Pointer(InputType::PointerUp, 15, 25));
    d->Inject(InputEvent::Key(InputType::KeyDown, "Escape"));
    d->Inject(InputEvent::Editing("wa", 2));
    d->Inject(InputEvent::Text("娃"));
    d->Inject(InputEvent::Simple(InputType::Quit));

    // PollEvents() replaces the vector's contents. Were it to append, the stale event would make
    // eight.
    std::vector<InputEvent> events{InputEvent::Simple(InputType::Resume)};  // stale: must be cleared
    d->PollEvents(events);
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, InputType::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 10);
    EXPECT_FLOAT_EQ(events[0].y, 20);
    EXPECT_EQ(events[2].type, InputType::PointerUp);
    EXPECT_EQ(events[3].key, "Escape");
    EXPECT_EQ(events[4].type, InputType::TextEditing);
    EXPECT_EQ(events[4].cursor, 2);
    EXPECT_EQ(events[5].text, "娃");
    EXPECT_EQ(events[6].type, InputType::Quit);
    // The first poll emptied the queue, so the second must also clear the seven events left in the
    // vector.
    d->PollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST_P(Headless, ReportsScreenSafeAreaAndTextInput) {
    DeviceOptions o = Small(GetParam());
    o.safeTop = 12;
    o.safeBottom = 5;
    auto d = CreateHeadlessDevice(o);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ScreenWidth(), 90);
    EXPECT_EQ(d->ScreenHeight(), 160);
    EXPECT_EQ(d->renderer().OutputWidth(), 90);
    EXPECT_EQ(d->renderer().Name(), GetParam() ? "software" : "null");
    // The area is measured from the bottom: it starts above the lower inset of 5, and 160 - 12 - 5
    // leaves 143.
    EXPECT_EQ(d->SafeArea(), (RectI{0, 5, 90, 143}));
    d->SetSafeAreaInsets(150, 100);  // more than the screen: nothing is left, never negative
    EXPECT_EQ(d->SafeArea().h, 0);
    // The top inset of 150 leaves 10 rows, and the bottom inset of 100 is cut to those 10, so the
    // empty area sits at y = 10, still on the screen.
    EXPECT_EQ(d->SafeArea().y, 10);
    EXPECT_FALSE(d->IsTextInputActive());
    d->StartTextInput();
    EXPECT_TRUE(d->IsTextInputActive());
    d->StopTextInput();
    EXPECT_FALSE(d->IsTextInputActive());
}

INSTANTIATE_TEST_SUITE_P(Pixels, Headless, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "offscreen" : "null"; });

// Needs no parameter, so it is a plain test. It can share the name because the parameterised ones
// are registered as Pixels/Headless.
TEST(Headless, ScreenOfAnotherShapeIsLetterboxed) {
    DeviceOptions o;
    o.width = 200;
    o.height = 160;
    o.realPixels = false;
    auto d = CreateHeadlessDevice(o);
    // The height limits the picture: 160 * 9 / 16 = 90 columns, and (200 - 90) / 2 = 55 on each
    // side.
    EXPECT_EQ(d->ScreenHeight(), 160);
    EXPECT_EQ(d->ScreenWidth(), 90);
    EXPECT_EQ(d->letterbox().x, 55);
}

TEST(Headless, OpensOnlyGameAddressesAndRemembersEveryRequest) {
    // Created through the class itself, because the list of opened addresses and the preset result
    // are used through HeadlessDevice here.
    auto d = HeadlessDevice::Create(Small(false));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->OpenURL("https://example.org/app"));
    EXPECT_FALSE(d->OpenURL("file:///etc/passwd"));
    // From here an address that passes the filter fails as well, which stands for a system that
    // could not open it. The list still grows, so refused, failed and opened requests all count.
    d->SetOpenUrlResult(false);
    EXPECT_FALSE(d->OpenURL("mailto:?subject=hi"));
    ASSERT_EQ(d->openedUrls().size(), 3u);
    EXPECT_EQ(d->openedUrls()[1], "file:///etc/passwd");
}

TEST(OpenableUrl, OnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.example.com/store?id=dev.dollatelier.game", true},
        {"HTTP://example.com", true},
        {"mailto:?subject=Doll%20Atelier&body=Hi", true},
        {"mailto:a@b.c?subject=two words", true},
        {"http:/example.com", false},
        {"https://", false},
        {"file:///home/me/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"xdg-open", false},
        {"", false},
        {":nothing", false},
        {"https://example.com/\nrm", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableURL(c.url), c.ok) << c.url;
}

TEST(AppInfo, ComesFromTheBuild) {
    EXPECT_EQ(Device::AppName(), "Doll Atelier");
    EXPECT_EQ(Device::PackageId(), "dev.dollatelier.game");
    // Only required to be present, so a new version number needs no change here.
    EXPECT_FALSE(Device::AppVersion().empty());
}

TEST(Windowed, WithoutADisplayFailsWithOneLineNamingHeadless) {
    // With either variable set a window might really open, so the failure cannot be tested there.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available here";
    std::string error;
    auto d = CreateWindowedDevice(DeviceOptions{}, &error);
    EXPECT_FALSE(d);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    // The text must be a single line without a line break at its end; whoever prints it adds that.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The failure left nothing behind: a headless device still starts.
    auto h = CreateHeadlessDevice(Small(true), &error);
    EXPECT_TRUE(h) << error;
}

}  // namespace
