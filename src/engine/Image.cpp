/*
 * Turns a sprite and a rectangle into textured triangles for the four image types. BuildMesh
 * clears the output and picks a builder by type, the builders append to it, and Draw sends the
 * result on, with a shortcut for simple images that needs no mesh. Simple and filled images go
 * through CanvasMap, which places the trimmed pixels inside the full canvas; sliced and tiled ones
 * work out the trimming themselves. Positions are y-up while texture v grows downwards, so v is
 * flipped on the way.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxTiles = 16384;  // a huge rectangle tiled with a tiny picture gets bigger tiles

struct Pt {
    float x, y;
};

// Maps the sprite's canvas, normalised to 0..1 (y-up), onto a rectangle of local space and onto
// the stored (trimmed) pixels.
struct CanvasMap {
    Rect rect;
    float cw = 1, ch = 1, ox = 0, oy = 0, w = 1, h = 1;  // canvas size, trimmed offset (top-left) and size
    bool hasSprite = false;

    // The trimmed pixels' box in normalised canvas space.
    float bx0() const { return hasSprite ? ox / cw : 0.0f; }
    float bx1() const { return hasSprite ? (ox + w) / cw : 1.0f; }
    // oy counts from the top but this space is y-up, so the bottom edge uses the far end of the
    // box: ch 100, oy 10 and h 60 give by0 = 0.3 and by1 = 0.9.
    float by0() const { return hasSprite ? 1.0f - (oy + h) / ch : 0.0f; }
    float by1() const { return hasSprite ? 1.0f - oy / ch : 1.0f; }

    MeshVertex At(Pt n) const {
        MeshVertex v;
        v.pos = {rect.x + n.x * rect.width, rect.y + n.y * rect.height};
        // Gives 0..1 across the trimmed box only. A point outside the box would fall outside that
        // range, which is why polygons are clipped before they are mapped.
        if (hasSprite) v.uv = {(n.x * cw - ox) / w, ((1.0f - n.y) * ch - oy) / h};
        else v.uv = {n.x, 1.0f - n.y};
        return v;
    }
};

CanvasMap MapFor(const Sprite* s, const Rect& r) {
    CanvasMap m;
    m.rect = r;
    if (s) {
        glm::vec2 native = s->nativeSize();
        Rect tr = s->textureRect();
        // With any size at zero or below, the map acts as if there were no sprite: the fields
        // below are still filled in, but the box and At ignore them, so nothing divides by zero.
        m.hasSprite = native.x > 0 && native.y > 0 && tr.width > 0 && tr.height > 0;
        m.cw = native.x;
        m.ch = native.y;
        m.ox = tr.x;
        // textureRect counts from the bottom, so the offset from the top is what remains above it:
        // 100 - 30 - 60 = 10.
        m.oy = native.y - tr.y - tr.height;
        m.w = tr.width;
        m.h = tr.height;
    }
    return m;
}

// Sutherland-Hodgman against one axis-aligned edge: keep the side where sign * (p[axis] - value) >= 0.
void ClipEdge(std::vector<Pt>& poly, int axis, float value, float sign) {
    if (poly.empty()) return;
    std::vector<Pt> out;
    out.reserve(poly.size() + 2);
    auto coord = [axis](const Pt& p) { return axis == 0 ? p.x : p.y; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Pt& a = poly[i];
        const Pt& b = poly[(i + 1) % poly.size()];
        float da = sign * (coord(a) - value), db = sign * (coord(b) - value);
        if (da >= 0) out.push_back(a);
        // The ends lie on different sides, so da - db can't be zero. With da = 3 and db = -1 the
        // crossing is at t = 0.75. A point exactly on the line counts as inside and may be added
        // twice, which only yields a triangle without area.
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    poly.swap(out);
}

// Each call clips what the one before left. Sign 1 keeps the part above the value, -1 the part
// below.
void ClipToBox(std::vector<Pt>& poly, float x0, float y0, float x1, float y1) {
    ClipEdge(poly, 0, x0, 1);
    ClipEdge(poly, 0, x1, -1);
    ClipEdge(poly, 1, y0, 1);
    ClipEdge(poly, 1, y1, -1);
}

// A convex polygon of normalised canvas space, clipped to the trimmed pixels, as a triangle fan.
void EmitPolygon(const CanvasMap& m, std::vector<Pt> poly, std::vector<MeshVertex>& v, std::vector<int>& idx) {
    ClipToBox(poly, m.bx0(), m.by0(), m.bx1(), m.by1());
    if (poly.size() < 3) return;
    // Indices start from the vertices already there, so several polygons can share one mesh.
    int base = int(v.size());
    for (const Pt& p : poly) v.push_back(m.At(p));
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        idx.push_back(base);
        idx.push_back(base + int(i));
        idx.push_back(base + int(i) + 1);
    }
}

void EmitQuad(std::vector<MeshVertex>& v, std::vector<int>& idx, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0,
              glm::vec2 uv1) {
    // p0 bottom-left, p1 top-right; uv0 at the top-left of the picture, uv1 at its bottom-right.
    int base = int(v.size());
    // The corners go bottom-left, top-left, top-right, bottom-right, and kQuadIndices has to agree
    // with that order.
    v.push_back({{p0.x, p0.y}, {uv0.x, uv1.y}});
    v.push_back({{p0.x, p1.y}, {uv0.x, uv0.y}});
    v.push_back({{p1.x, p1.y}, {uv1.x, uv0.y}});
    v.push_back({{p1.x, p0.y}, {uv1.x, uv1.y}});
    for (int i : kQuadIndices) idx.push_back(base + i);
}

// Shrinks one side to the sprite's ratio and shares out the freed space by the pivot: a 200x100
// sprite in a 100x100 rectangle becomes 100x50, and a pivot.y of 0.5 raises it by 25. Without
// usable sizes the rectangle comes back unchanged.
Rect PreserveAspect(const Rect& r, const Sprite* s, glm::vec2 pivot) {
    if (!s) return r;
    glm::vec2 n = s->nativeSize();
    if (n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = n.x / n.y, rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

// Two opposite corners are enough because the map only scales and shifts. The quad shows all the
// stored pixels, so its texture coordinates are simply 0..1.
void BuildSimple(const CanvasMap& m, std::vector<MeshVertex>& v, std::vector<int>& idx) {
    MeshVertex a = m.At({m.bx0(), m.by0()}), b = m.At({m.bx1(), m.by1()});
    EmitQuad(v, idx, a.pos, b.pos, {0, 0}, {1, 1});
}

void BuildFilled(const CanvasMap& m, Image::FillMethod method, int origin, float amount, bool clockwise,
                 std::vector<MeshVertex>& v, std::vector<int>& idx) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
        float lo = 0, hi = 1;
        // An amount of 0.25 from this side covers 0.75 to 1; any other origin covers 0 to 0.25.
        if (origin == 1) lo = 1 - amount;  // from the right / from the top
        else hi = amount;
        std::vector<Pt> box;
        if (method == Image::FillMethod::Horizontal) box = {{lo, 0}, {lo, 1}, {hi, 1}, {hi, 0}};
        else box = {{0, lo}, {0, hi}, {1, hi}, {1, lo}};
        EmitPolygon(m, box, v, idx);
        return;
    }
    // A full turn is the whole rectangle whatever the origin and direction, so no fan is needed.
    if (amount >= 1) {
        EmitPolygon(m, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, v, idx);
        return;
    }
    // Radial: a fan from the centre, from the origin direction round by amount x 360 degrees.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    // An origin outside 0..3 is clamped to keep the lookup inside the table.
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    // Carries a direction from the centre out to the edge of the unit square by scaling its larger
    // component to 0.5. At 45 degrees t is 0.5 / 0.707, which lands on the corner (1, 1).
    auto onSquare = [](float a) {
        float c = std::cos(a), s = std::sin(a);
        float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return Pt{0.5f + c * t, 0.5f + s * t};
    };
    std::vector<Pt> rim{onSquare(a0)};
    // Corners sit at 45 + k x 90 degrees; take those inside the sweep, in sweep order.
    std::vector<std::pair<float, Pt>> corners;
    for (int k = 0; k < 4; ++k) {
        float corner = kPi / 4 + kPi / 2 * k;
        // How far the fill turns before it reaches this corner. Clockwise from the bottom (-90),
        // the lower left corner at 225 gives -315, which wraps to 45 degrees.
        float d = std::fmod(dir * (corner - a0), 2 * kPi);
        if (d < 0) d += 2 * kPi;
        // A corner right at the end of the sweep is left out, as the last rim point already stands
        // there.
        if (d > 1e-6f && d < sweep - 1e-6f) corners.push_back({d, onSquare(corner)});
    }
    // The loop visits corners counter-clockwise from the upper right, whatever the origin, so they
    // must be sorted by turn before the rim joins them. Half a turn clockwise from the bottom then
    // runs bottom, lower left, upper left, top.
    std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& c : corners) rim.push_back(c.second);
    rim.push_back(onSquare(a0 + dir * sweep));
    const Pt centre{0.5f, 0.5f};
    // Each wedge is at most a quarter turn, so every triangle is convex and clips cleanly.
    for (size_t i = 0; i + 1 < rim.size(); ++i) EmitPolygon(m, {centre, rim[i], rim[i + 1]}, v, idx);
}

void BuildSliced(const Sprite& s, const Rect& r, float ppuMul, bool fillCenter, std::vector<MeshVertex>& v,
                 std::vector<int>& idx) {
    glm::vec2 native = s.nativeSize();
    Rect tr = s.textureRect();
    glm::vec4 b = s.border();  // left, bottom, right, top in canvas pixels
    // A multiplier of 2 draws the borders at half size; zero or less counts as 1.
    float k = ppuMul > 0 ? 1.0f / ppuMul : 1.0f;
    // Margins the build cut away, and the border left inside the stored pixels.
    float mL = tr.x, mB = tr.y, mR = native.x - tr.xMax(), mT = native.y - tr.yMax();
    // A border of 20 with 5 pixels trimmed off keeps 15; a margin wider than the border leaves 0.
    float bl = std::max(0.0f, b.x - mL), bb = std::max(0.0f, b.y - mB);
    float br = std::max(0.0f, b.z - mR), bt = std::max(0.0f, b.w - mT);
    // The rectangle stands for the untrimmed canvas, so the cut margins stay empty at the same
    // scale as the borders.
    Rect o{r.x + mL * k, r.y + mB * k, r.width - (mL + mR) * k, r.height - (mB + mT) * k};
    if (o.width <= 0 || o.height <= 0) return;
    float L = bl * k, R = br * k, B = bb * k, T = bt * k;
    // A rectangle smaller than its borders shrinks them evenly, as the editor does.
    if (L + R > o.width && L + R > 0) {
        // Borders of 30 and 10 in a width of 20 get f = 0.5 and become 15 and 5, leaving no middle
        // column.
        float f = o.width / (L + R);
        L *= f;
        R *= f;
    }
    if (B + T > o.height && B + T > 0) {
        float f = o.height / (B + T);
        B *= f;
        T *= f;
    }
    const float xs[4] = {o.x, o.x + L, o.xMax() - R, o.xMax()};
    const float ys[4] = {o.y, o.y + B, o.yMax() - T, o.yMax()};
    // The cuts in the texture use the unscaled borders, so a border that was shrunk above squeezes
    // its pixels instead of cropping them. A border of 15 in a width of 60 cuts at 0.25.
    const float us[4] = {0, bl / tr.width, 1 - br / tr.width, 1};
    const float vs[4] = {1, 1 - bb / tr.height, bt / tr.height, 0};  // texture v grows downwards
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips the strips of absent borders and a middle that has been squeezed out.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            EmitQuad(v, idx, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
        }
}

void BuildTiled(const Sprite& s, const Rect& r, float ppuMul, std::vector<MeshVertex>& v, std::vector<int>& idx) {
    glm::vec2 native = s.nativeSize();
    Rect tr = s.textureRect();
    float k = ppuMul > 0 ? 1.0f / ppuMul : 1.0f;
    float tw = native.x * k, th = native.y * k;
    if (tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return;
    // Partial tiles count as whole ones. 65536 tiles are 4 times the limit, so both sides grow by
    // sqrt(4) = 2 and about a quarter as many tiles remain.
    double count = std::ceil(r.width / tw) * std::ceil(r.height / th);
    if (count > kMaxTiles) {
        float grow = float(std::sqrt(count / kMaxTiles));
        tw *= grow;
        th *= grow;
    }
    // The stored pixels' box inside one tile.
    float px0 = tr.x / native.x * tw, px1 = tr.xMax() / native.x * tw;
    float py0 = tr.y / native.y * th, py1 = tr.yMax() / native.y * th;
    // Tiles start at the bottom-left and the last ones may overhang. The small margin stops
    // rounding from starting one more tile at the far edge.
    for (float cy = r.y; cy < r.yMax() - 1e-4f; cy += th)
        for (float cx = r.x; cx < r.xMax() - 1e-4f; cx += tw) {
            // Cuts the tile's pixels to the rectangle. When only the tile's trimmed margin falls
            // inside, nothing is left and the tile is skipped.
            float x0 = std::max(cx + px0, r.x), x1 = std::min(cx + px1, r.xMax());
            float y0 = std::max(cy + py0, r.y), y1 = std::min(cy + py1, r.yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            // Texture coordinates of the part that is kept (v grows downwards).
            float u0 = (x0 - (cx + px0)) / (px1 - px0), u1 = (x1 - (cx + px0)) / (px1 - px0);
            // Measured down from the top of the tile's pixels, so a tile cut at its top starts at
            // a vTop above 0: with 20 units of height and 5 cut off, at 0.25.
            float vTop = ((cy + py1) - y1) / (py1 - py0), vBottom = ((cy + py1) - y0) / (py1 - py0);
            EmitQuad(v, idx, {x0, y0}, {x1, y1}, {u0, vTop}, {u1, vBottom});
        }
}

}  // namespace

void Image::BuildMesh(const Rect& rect, std::vector<MeshVertex>& v, std::vector<int>& idx) const {
    v.clear();
    idx.clear();
    const Sprite* s = sprite.get();
    switch (type) {
        case Type::Sliced:
            // A sprite without a border can't be sliced, so it leaves the switch and is drawn as a
            // plain quad, as is a sliced or tiled image with no sprite.
            if (s && s->hasBorder()) {
                BuildSliced(*s, rect, pixelsPerUnitMultiplier, fillCenter, v, idx);
                return;
            }
            break;
        case Type::Tiled:
            if (s) {
                BuildTiled(*s, rect, pixelsPerUnitMultiplier, v, idx);
                return;
            }
            break;
        case Type::Filled: {
            Rect r = preserveAspect ? PreserveAspect(rect, s, transform()->pivot) : rect;
            BuildFilled(MapFor(s, r), fillMethod, fillOrigin, fillAmount, fillClockwise, v, idx);
            return;
        }
        case Type::Simple:
            break;
    }
    // Sliced and tiled images that fall back to here fill the whole rectangle even when
    // preserveAspect is set.
    Rect r = (preserveAspect && type == Type::Simple) ? PreserveAspect(rect, s, transform()->pivot) : rect;
    BuildSimple(MapFor(s, r), v, idx);
}

void Image::Draw(DrawContext& ctx) {
    if (!ctx.Visible(ctx.rect)) return;
    Color c = drawColor();
    if (c.a <= 0) return;
    const platform::Texture* tex = sprite ? sprite->texture() : nullptr;
    // The coordinates sent below are relative to the sprite's own pixels, so a sprite on an atlas
    // also passes its uvRect; otherwise the pointer is null.
    const glm::vec4* uvRect = sprite && sprite->onAtlas() ? &sprite->uvRect() : nullptr;
    if (type == Type::Simple && !preserveAspect) {
        // The common case, without building a mesh.
        CanvasMap m = MapFor(sprite.get(), ctx.rect);
        MeshVertex a = m.At({m.bx0(), m.by0()}), b = m.At({m.bx1(), m.by1()});
        ctx.AddQuad(tex, Rect{a.pos.x, a.pos.y, b.pos.x - a.pos.x, b.pos.y - a.pos.y}, {0, 0}, {1, 1}, c, uvRect);
        return;
    }
    // Kept between calls to reuse their memory, one pair per thread. BuildMesh clears them, so
    // nothing of the previous image is left.
    static thread_local std::vector<MeshVertex> verts;
    static thread_local std::vector<int> indices;
    BuildMesh(ctx.rect, verts, indices);
    if (!verts.empty())
        ctx.AddMesh(tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()), c, uvRect);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* t = transform();
    // With both anchors at one point, sizeDelta is the full size and no longer depends on the
    // parent's.
    t->anchorMax = t->anchorMin;
    t->sizeDelta = sprite->nativeSize();
}

bool Image::CloneInto(GameObject* target) const {
    // A field added to Image has to be copied here too, or clones get its default.
    auto* i = target->AddComponent<Image>();
    CopyGraphicTo(i);
    i->sprite = sprite;
    i->type = type;
    i->preserveAspect = preserveAspect;
    i->fillCenter = fillCenter;
    i->fillMethod = fillMethod;
    i->fillOrigin = fillOrigin;
    i->fillAmount = fillAmount;
    i->fillClockwise = fillClockwise;
    i->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return true;
}
