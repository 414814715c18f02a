// The photo editor's plain rules, without a scene: the gestures' arithmetic, how backgrounds are
// drawn, the undo history, the tab bar's categories, the entries' analytics names and the icons.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "decoration/DecoreBackgroundRules.h"
#include "decoration/DecoreCatalogAssets.h"
#include "decoration/DecoreGestures.h"
#include "decoration/DecoreHolderFit.h"
#include "decoration/DecoreItemButton.h"
#include "decoration/DecoreObject.h"
#include "decoration/PhotoDecoreController.h"
#include "decoration/PhotoEditHistory.h"

namespace {

// Feeds fixed numbers to the editor's helper functions and small value types and compares the
// results with values worked out by hand. Most tests walk a table of cases, with the limits and
// out-of-range inputs beside the ordinary ones. The first scale test chains two helpers: the
// anchor from MinScalePosition goes into ScaleAt, which has to give back the scale it was made
// from. The history tests share Shot, which builds a snapshot that differs only in its background
// and one x position.
TEST(ScaleGesture, StartsAtTheObjectsScaleWhereverTheHandleIsPressed) {
    struct Case {
        glm::vec2 pointer, centre;
        float scale;
    };
    // The anchor's distance from the pointer stands for the scale: 1.0 puts it (1.0 - 0.35) * 1000
    // = 650 pixels away, and -0.8 counts as 0.8, so 450. At 0.35 the distance is 0 and the anchor
    // is the pointer itself.
    for (const Case& c : {Case{{700, 300}, {540, 960}, 1.0f}, Case{{100, 100}, {540, 960}, 1.5f},
                          Case{{540, 1200}, {540, 960}, -0.8f}, Case{{600, 960}, {540, 960}, 0.35f}}) {
        const glm::vec2 anchor = DecoreGestures::MinScalePosition(c.pointer, c.centre, c.scale);
        // The anchor lies on the line from the pointer through the centre, beyond the pointer.
        const glm::vec2 towards = glm::normalize(c.centre - c.pointer);
        // The small nudge along the line keeps normalize from getting a zero vector in the 0.35
        // case, which would give NaN.
        EXPECT_NEAR(glm::dot(glm::normalize(anchor - c.pointer + towards * 1e-3f), towards), 1.0f, 1e-3f);
        const auto s = DecoreGestures::ScaleAt(anchor, c.pointer);
        if (std::fabs(c.scale) < DecoreObject::MAX_ZOOM_SCALE) {
            ASSERT_TRUE(s);
            EXPECT_NEAR(*s, std::fabs(c.scale), 1e-3f);
        } else {
            EXPECT_FALSE(s) << "1.5 itself is never given";
        }
    }
    // Pressed right on the centre: still no jump.
    const glm::vec2 anchor = DecoreGestures::MinScalePosition({540, 960}, {540, 960}, 0.9f);
    // Pointer and centre coincide, so there is no direction between them. The anchor must still be
    // a finite point 550 pixels away, since 0.35 + 0.55 = 0.9.
    EXPECT_NEAR(*DecoreGestures::ScaleAt(anchor, {540, 960}), 0.9f, 1e-4f);
}

TEST(ScaleGesture, GrowsByAThousandthAPixelFromTheSmallestScaleAndStopsShortOfTheLargest) {
    const glm::vec2 anchor{0, 0};
    struct Case {
        float distance;
        std::optional<float> scale;
    };
    // The scale is 0.35 + distance / 1000: 1149 gives 1.499, while 1150 would reach 1.5 and gives
    // no value.
    for (const Case& c : {Case{0, 0.35f}, Case{100, 0.45f}, Case{650, 1.0f}, Case{1149, 1.499f}, Case{1150, std::nullopt},
                          Case{2000, std::nullopt}}) {
        const auto s = DecoreGestures::ScaleAt(anchor, {c.distance, 0});
        // Whether there is a value is settled first, so the comparison below never reads an empty
        // optional.
        ASSERT_EQ(s.has_value(), c.scale.has_value()) << c.distance;
        if (s) {
            EXPECT_NEAR(*s, *c.scale, 1e-4f) << c.distance;
        }
    }
}

TEST(RotateGesture, TurnsSoThatTheHandleAt130DegreesIsUnderThePointer) {
    struct Case {
        glm::vec2 pointer;
        float degrees;
    };
    // The result is the pointer's angle around the centre minus 130: (-1, 1) lies at 135 degrees
    // and gives 5, (1, 0) lies at 0 and gives -130. The factor 200 and the centre (30, -40) show
    // that neither distance nor position matters.
    for (const Case& c : {Case{{-1, 1}, 5.0f}, Case{{1, 0}, -130.0f}, Case{{0, 1}, -40.0f}, Case{{-1, 0}, 50.0f},
                          Case{{std::cos(glm::radians(130.0f)), std::sin(glm::radians(130.0f))}, 0.0f}})
        EXPECT_NEAR(DecoreGestures::RotationDegrees(c.pointer * 200.0f + glm::vec2(30, -40), {30, -40}), c.degrees, 1e-3f)
            << c.pointer.x << "," << c.pointer.y;
}

TEST(Mirror, TheSignOfTheScaleIsTheMirror) {
    EXPECT_EQ(DecoreGestures::FlipOf(-0.7f), -1.0f);
    EXPECT_EQ(DecoreGestures::FlipOf(0.7f), 1.0f);
    // Zero has no side and counts as not mirrored, so the flip is never 0 and can't wipe out a
    // scale it is multiplied with.
    EXPECT_EQ(DecoreGestures::FlipOf(0.0f), 1.0f);
    // Only the size of the first argument is used; the sign comes from the flip, whatever sign the
    // scale had before.
    EXPECT_EQ(DecoreGestures::SignedScale(-0.7f, 1.0f), 0.7f);
    EXPECT_EQ(DecoreGestures::SignedScale(0.7f, -1.0f), -0.7f);
}

TEST(BackgroundDrawing, DefaultPicturesStretchOnceOthersTile) {
    struct Case {
        int id;
        const char* name;
        float ppu;
        bool stretched;
    };
    for (const Case& c : {Case{0, "bg_plain", 1.25f, true}, Case{3, "bg3", 1.25f, true}, Case{9, "bg_house3", 1.25f, true},
                          Case{12, "pattern_dots", 1.0f, false}, Case{40, "", 1.0f, false}, Case{-2, "", 1.0f, false}}) {
        const float p = DecoreBackgroundRules::PixelPerUnit(c.id, c.name);
        EXPECT_EQ(p, c.ppu) << c.name;
        // Stretching is decided from the pixels-per-unit value alone: 1.25 stretches and 1.0
        // tiles. Both are exact as floats, so they can be compared with ==.
        EXPECT_EQ(DecoreBackgroundRules::IsStretched(p), c.stretched) << c.name;
    }
    EXPECT_TRUE(DecoreBackgroundRules::IsSpecialBackground("bg6"));
    EXPECT_FALSE(DecoreBackgroundRules::IsSpecialBackground("pattern_stars"));
    EXPECT_FALSE(DecoreBackgroundRules::IsSpecialBackground(""));
    // From the catalogue: an id outside it has no name and tiles at 1.0.
    DecoreItemConfigScriptable config;
    config.backgrounds = {{"bg_plain"}, {"bg1"}, {"my_tile"}};
    // Here the id is an index into backgrounds: 1 finds bg1, 2 finds my_tile, and 7 is past the
    // end.
    EXPECT_EQ(DecoreBackgroundRules::PixelPerUnit(1, &config), 1.25f);
    EXPECT_EQ(DecoreBackgroundRules::PixelPerUnit(2, &config), 1.0f);
    EXPECT_EQ(DecoreBackgroundRules::PixelPerUnit(7, &config), 1.0f);
}

PhotoSnapshot Shot(int background, float x) {
    PhotoSnapshot s;
    s.idBackground = background;
    PlacedObjectState o;
    o.localPosition = {x, 0, 0};
    s.items.push_back(o);
    return s;
}

TEST(PhotoHistory, UndoGivesTheStateBeforeEachStepAndRedoTheOneAfter) {
    PhotoEditHistory h;
    EXPECT_FALSE(h.CanUndo());
    // Push takes the state before a change; the state after it is handed over only when Undo is
    // called.
    h.Push(Shot(0, 0));  // before moving to 10
    h.Push(Shot(0, 10));  // before moving to 20
    PhotoSnapshot out;
    ASSERT_TRUE(h.Undo(Shot(0, 20), out));
    EXPECT_EQ(out, Shot(0, 10));
    // The same object is the current state and the result, so the current one has to be kept for
    // redo before out is overwritten.
    ASSERT_TRUE(h.Undo(out, out));
    EXPECT_EQ(out, Shot(0, 0));
    EXPECT_FALSE(h.Undo(out, out));
    // Two undos left 20 and 10 to redo, and the latest undone comes back first, so this gives 10.
    // The step to 20 is still waiting when the next push drops it.
    ASSERT_TRUE(h.Redo(Shot(0, 0), out));
    EXPECT_EQ(out, Shot(0, 10));
    // A new step forgets what could be redone.
    h.Push(Shot(3, 10));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_FALSE(Shot(0, 1) == Shot(1, 1));
    EXPECT_FALSE(Shot(0, 1) == Shot(0, 2));
}

TEST(PhotoHistory, KeepsTheNewestStepsOnly) {
    PhotoEditHistory h;
    // Positions run from 0 to kMaxSteps + 4, five more than fit, so 0 to 4 fall out at the old
    // end.
    for (int i = 0; i < static_cast<int>(PhotoEditHistory::kMaxSteps) + 5; ++i) h.Push(Shot(0, float(i)));
    EXPECT_EQ(h.size(), PhotoEditHistory::kMaxSteps);
    // The loop below moves now only after a successful undo, so it ends on the oldest state still
    // kept.
    PhotoSnapshot out, now = Shot(0, 999);
    while (h.Undo(now, out)) now = out;
    EXPECT_EQ(now, Shot(0, 5)) << "the oldest five went";
}

TEST(TabBar, CategoriesSitOnTheTabsThatShowThem) {
    // The index is the tab and the value its category; -1 marks a tab without one. Category 3 sits
    // on tab 6, so the two numbers are not a fixed step apart and both directions need checking.
    const int categories[PhotoDecoreController::TAB_COUNT] = {-1, 0, 1, 2, -1, -1, 3, 4, 5};
    for (int tab = 0; tab < PhotoDecoreController::TAB_COUNT; ++tab) {
        EXPECT_EQ(PhotoDecoreController::CategoryOfTab(tab), categories[tab]) << tab;
        if (categories[tab] >= 0) {
            EXPECT_EQ(PhotoDecoreController::TabOfCategory(categories[tab]), tab);
        }
    }
    EXPECT_EQ(PhotoDecoreController::CategoryOfTab(-1), -1);
    EXPECT_EQ(PhotoDecoreController::CategoryOfTab(9), -1);
    EXPECT_EQ(PhotoDecoreController::TabOfCategory(6), -1);
    EXPECT_EQ(PhotoDecoreController::TabOfCategory(-1), -1);
}

TEST(DecoreEntries, AnalyticsNamesTheCategories) {
    const char* names[] = {"background", "sticker", "bubble_chat", "furniture", "decorate", "events"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(DecoreItemButton::GetDecoreItemCategory(i), names[i]);
    EXPECT_EQ(DecoreItemButton::GetDecoreItemCategory(6), "");
    EXPECT_EQ(DecoreItemButton::GetDecoreItemCategory(-1), "");
}

TEST(DecoreIcons, FindSpritePrefersWhicheverComesFirst) {
    DecoreIconConfigScriptable icons;
    // The list order decides between a plain name and its ic_ form: with ic_sofa before sofa, the
    // second lookup would give ic_sofa.
    icons.listIcons = {"ic_bed", "sofa", "ic_sofa", "lamp"};
    EXPECT_EQ(icons.FindSprite("bed"), "ic_bed");
    EXPECT_EQ(icons.FindSprite("sofa"), "sofa") << "the plain name is listed first";
    EXPECT_EQ(icons.FindSprite("rug"), "rug") << "none listed: the picture itself";
}

TEST(PhotoFrame, ThePhotoFitsItsFrame) {
    EXPECT_FLOAT_EQ(DecoreHolderFit::FitScale({1280, 1920}, {640, 960}), 0.5f);
    // The smaller of the two ratios wins: 640 / 1280 = 0.5 against 2000 / 1920, about 1.04. The
    // larger one would push the photo out of its frame.
    EXPECT_FLOAT_EQ(DecoreHolderFit::FitScale({1280, 1920}, {640, 2000}), 0.5f);
    EXPECT_FLOAT_EQ(DecoreHolderFit::FitScale({1280, 1920}, {2000, 480}), 0.25f);
    // A photo without a size gives 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(DecoreHolderFit::FitScale({0, 0}, {100, 100}), 1.0f);
}

TEST(ControlPanel, HandlesSitOnTheirRaysJustOutsideTheFrame) {
    const glm::vec2 frame{400, 200};
    // At 130 degrees the ray meets the top edge at x of about -84, well inside the half width of
    // 200, so the height sets the distance: about 130.5 + 68 = 198.5.
    const glm::vec2 rotate = DecorePanelLayout::HandlePosition(frame, 130, 60, 8);
    EXPECT_NEAR(glm::degrees(std::atan2(rotate.y, rotate.x)), 130.0f, 1e-3f);
    // The ray leaves the frame at its top edge (y = 100) and the handle's centre is 68 further out.
    EXPECT_NEAR(glm::length(rotate), 100.0f / std::sin(glm::radians(130.0f)) + 68.0f, 1e-2f);
    // At 0 degrees the ray never meets the top edge, so the side edge counts: 200 + 60 + 8 = 268.
    const glm::vec2 right = DecorePanelLayout::HandlePosition(frame, 0, 60, 8);
    EXPECT_NEAR(right.x, 268.0f, 1e-3f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3f);
}

}  // namespace
