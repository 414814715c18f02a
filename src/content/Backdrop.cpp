/*
 * Turns a fixed table of placements into scene objects. Add puts the backdrop picture on the
 * screen object itself, makes one stretched layer beneath it, and walks the table once, creating a
 * child with its own image for each row. The row supplies position, size, turn and opacity, while
 * SpriteOf turns its kind into a sprite name. No state is kept between calls, so a second call on
 * the same screen would add a second layer of sparkles.
 */
#include "content/Backdrop.h"

#include <iterator>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace {

enum class Spark { Dot, RingSmall, RingLarge, Twinkle, Heart, Star };

// The switch has no default, so a compiler that warns about unhandled enum values can point here
// when a kind is added. The return after it covers a value outside the enum.
const char* SpriteOf(Spark s) {
    switch (s) {
        case Spark::Dot: return "ui_spark_dot";
        case Spark::RingSmall: return "ui_spark_ring_small";
        case Spark::RingLarge: return "ui_spark_ring_large";
        case Spark::Twinkle: return "ui_spark_twinkle";
        case Spark::Heart: return "ui_spark_heart";
        case Spark::Star: return "ui_spark_star";
    }
    return "";
}

// Where the artwork puts each sparkle, on the 1080 x 1920 canvas with y downwards as the art has
// it: centre, size of the picture's box, turn (degrees, anticlockwise) and opacity. Kinds are kept
// together so that they draw in few batches.
struct Placement {
    Spark kind;
    float x, y, w, h, degrees, alpha;
};

// Rows become siblings in this order, so table order is also creation order: dots first, stars
// last. A new row belongs beside the others of its kind, since one placed elsewhere would split a
// run that shares a sprite. Width and height differ slightly for hearts and stars because their
// pictures are not square.
const Placement kSparkles[] = {
    {Spark::Dot, 360.0f, 311.0f, 27.0f, 27.0f, 0, 0.37f},
    {Spark::Dot, 150.0f, 604.0f, 31.5f, 31.5f, 0, 0.40f},
    {Spark::Dot, 185.0f, 939.0f, 15.8f, 15.8f, 0, 0.52f},
    {Spark::Dot, 501.0f, 343.0f, 15.8f, 15.8f, 0, 0.36f},
    {Spark::Dot, 1002.0f, 1314.0f, 24.8f, 24.8f, 0, 0.50f},
    {Spark::Dot, 1043.0f, 897.0f, 24.8f, 24.8f, 0, 0.37f},
    {Spark::Dot, 986.0f, 1868.0f, 33.8f, 33.8f, 0, 0.44f},
    {Spark::Dot, 693.0f, 1009.0f, 33.8f, 33.8f, 0, 0.46f},
    {Spark::Dot, 597.0f, 1489.0f, 15.8f, 15.8f, 0, 0.49f},
    {Spark::Dot, 968.0f, 1091.0f, 29.2f, 29.2f, 0, 0.37f},
    {Spark::Dot, 31.0f, 740.0f, 24.8f, 24.8f, 0, 0.48f},
    {Spark::Dot, 420.0f, 921.0f, 27.0f, 27.0f, 0, 0.54f},
    {Spark::Dot, 334.0f, 1405.0f, 33.8f, 33.8f, 0, 0.42f},
    {Spark::RingSmall, 840.0f, 1330.0f, 31.0f, 31.0f, 0, 0.49f},
    {Spark::RingSmall, 1007.0f, 311.0f, 31.0f, 31.0f, 0, 0.41f},
    {Spark::RingSmall, 99.0f, 418.0f, 28.2f, 28.2f, 0, 0.44f},
    {Spark::RingSmall, 296.0f, 712.0f, 28.2f, 28.2f, 0, 0.54f},
    {Spark::RingSmall, 847.0f, 1837.0f, 36.6f, 36.6f, 0, 0.45f},
    {Spark::RingSmall, 751.0f, 1213.0f, 36.6f, 36.6f, 0, 0.44f},
    {Spark::RingSmall, 576.0f, 1256.0f, 25.4f, 25.4f, 0, 0.53f},
    {Spark::RingSmall, 134.0f, 1582.0f, 33.8f, 33.8f, 0, 0.58f},
    {Spark::RingSmall, 1047.0f, 1763.0f, 33.8f, 33.8f, 0, 0.40f},
    {Spark::RingLarge, 258.0f, 1197.0f, 50.0f, 50.0f, 0, 0.49f},
    {Spark::RingLarge, 707.0f, 143.0f, 42.5f, 42.5f, 0, 0.51f},
    {Spark::RingLarge, 564.0f, 65.0f, 35.0f, 35.0f, 0, 0.40f},
    {Spark::RingLarge, 527.0f, 1871.0f, 45.0f, 45.0f, 0, 0.39f},
    {Spark::Twinkle, 1025.8f, 116.6f, 66.6f, 66.6f, 0, 0.57f},
    {Spark::Twinkle, 323.7f, 1853.2f, 35.0f, 35.0f, 0, 0.60f},
    {Spark::Twinkle, 868.4f, 559.3f, 46.5f, 46.5f, 0, 0.67f},
    {Spark::Twinkle, 524.6f, 1125.8f, 41.1f, 41.1f, 0, 0.50f},
    {Spark::Twinkle, 656.3f, 306.3f, 40.7f, 40.7f, 0, 0.59f},
    {Spark::Twinkle, 257.5f, 1539.4f, 72.0f, 72.0f, 0, 0.71f},
    {Spark::Twinkle, 387.4f, 1050.5f, 35.5f, 35.5f, 0, 0.50f},
    {Spark::Twinkle, 513.0f, 1378.8f, 53.7f, 53.7f, 0, 0.58f},
    {Spark::Twinkle, 95.5f, 1862.2f, 63.6f, 63.6f, 0, 0.74f},
    {Spark::Twinkle, 714.0f, 554.4f, 40.3f, 40.3f, 0, 0.57f},
    {Spark::Twinkle, 773.9f, 411.7f, 61.5f, 61.5f, 0, 0.74f},
    {Spark::Twinkle, 1005.2f, 1674.8f, 64.6f, 64.6f, 0, 0.66f},
    {Spark::Heart, 403.0f, 137.5f, 39.0f, 38.2f, 3, 0.36f},
    {Spark::Heart, 681.7f, 722.2f, 40.4f, 39.6f, 22, 0.37f},
    {Spark::Heart, 614.5f, 1658.0f, 32.8f, 32.1f, -5, 0.52f},
    {Spark::Heart, 428.8f, 1650.6f, 25.3f, 24.8f, -2, 0.46f},
    {Spark::Heart, 85.1f, 1702.6f, 47.8f, 46.8f, -15, 0.57f},
    {Spark::Heart, 875.5f, 330.0f, 23.4f, 23.0f, -1, 0.59f},
    {Spark::Heart, 261.3f, 395.5f, 29.2f, 28.6f, -20, 0.51f},
    {Spark::Heart, 286.8f, 574.6f, 30.3f, 29.8f, 12, 0.50f},
    {Spark::Heart, 275.4f, 165.5f, 44.2f, 43.3f, -20, 0.55f},
    {Spark::Heart, 567.5f, 473.2f, 26.2f, 25.7f, 22, 0.39f},
    {Spark::Heart, 700.7f, 1361.2f, 51.0f, 50.0f, 9, 0.45f},
    {Spark::Heart, 266.0f, 1699.3f, 38.3f, 37.6f, 25, 0.36f},
    {Spark::Heart, 753.7f, 1695.6f, 37.8f, 37.1f, 25, 0.50f},
    {Spark::Star, 101.2f, 197.2f, 35.7f, 33.8f, 19, 0.66f},
    {Spark::Star, 466.1f, 612.5f, 41.7f, 39.5f, 10, 0.56f},
    {Spark::Star, 621.5f, 876.2f, 51.0f, 48.2f, 1, 0.69f},
    {Spark::Star, 931.0f, 1551.5f, 51.8f, 49.0f, 4, 0.52f},
    {Spark::Star, 430.2f, 771.2f, 24.0f, 22.7f, 22, 0.61f},
    {Spark::Star, 57.5f, 1009.7f, 56.0f, 53.0f, -10, 0.67f},
    {Spark::Star, 887.2f, 919.9f, 44.1f, 41.7f, 21, 0.65f},
    {Spark::Star, 958.2f, 686.4f, 37.0f, 35.0f, -20, 0.60f},
    {Spark::Star, 187.5f, 1360.0f, 44.3f, 42.0f, -19, 0.49f},
    {Spark::Star, 45.6f, 1391.7f, 40.5f, 38.3f, 1, 0.50f},
    {Spark::Star, 778.5f, 1539.8f, 25.4f, 24.0f, -0, 0.58f},
    {Spark::Star, 887.0f, 31.1f, 47.7f, 45.2f, 19, 0.66f},
    {Spark::Star, 1021.7f, 491.2f, 24.3f, 23.0f, -1, 0.49f},
};

}  // namespace

namespace Backdrop {

void Add(GameObject* screen) {
    // Without a screen there is nothing to attach to, so the call does nothing.
    if (!screen) return;
    screen->AddComponent<Image>()->SetSprite("ui_backdrop");
    GameObject* layer = GameObject::Create("sparkles", screen);
    // The layer has to cover the whole screen because the sparkles' anchors are fractions of their
    // parent. With a smaller layer they would bunch up inside it.
    layer->transform()->StretchToParent();
    for (const Placement& p : kSparkles) {
        GameObject* go = GameObject::Create("sparkle", layer);
        // The table measures y from the top, while anchors measure it from the bottom, hence the 1
        // minus. The first dot, at (360, 311), gets x = 360 / 1080 = 0.333 and y = 1 - 311 / 1920
        // = 0.838, which is a third of the way across and near the top.
        RectTransform* t = go->transform();
        // Anchored by fraction, so they stay in place on a backdrop of any size.
        t->anchorMin = t->anchorMax = {p.x / 1080.0f, 1.0f - p.y / 1920.0f};
        // Both anchors are the same point, so the size comes from here alone. It is in canvas
        // units, not a fraction: a larger backdrop spreads the sparkles apart without enlarging
        // them.
        t->sizeDelta = {p.w, p.h};
        // Upright pictures skip the rotation call. The one row written as -0 is an integer zero
        // and is skipped too.
        if (p.degrees != 0) t->SetLocalEulerZ(p.degrees);
        auto* img = go->AddComponent<Image>();
        img->SetSprite(SpriteOf(p.kind));
        // Only the alpha is replaced, so the picture keeps the image's initial red, green and
        // blue.
        img->color.a = p.alpha;
        // Sparkles are decoration, so they are kept out of hit testing and do not take touches.
        img->raycastTarget = false;
    }
}

}  // namespace Backdrop
