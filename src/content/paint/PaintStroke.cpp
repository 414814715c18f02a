/*
 * Turns a brush line into plain triangles: a disc at each end and a band between them, all in
 * pixels. The parts overlap, which stays invisible as long as the colour is opaque.
 */
#include "content/paint/PaintStroke.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace PaintStroke {

// Moves the origin from the centre to the top left and turns y downwards. On paper of 200 by 100
// shown by 400 by 200 pixels, the point (0, 50) becomes (200, 0).
glm::vec2 ToPixels(glm::vec2 local, glm::vec2 paperSize, glm::ivec2 pixels) {
    if (paperSize.x <= 0 || paperSize.y <= 0) return {0, 0};
    const float sx = float(pixels.x) / paperSize.x, sy = float(pixels.y) / paperSize.y;
    return {(local.x + paperSize.x * 0.5f) * sx, (paperSize.y * 0.5f - local.y) * sy};
}

namespace {
platform::Vertex V(glm::vec2 p, const platform::Color& c) {
    platform::Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    return v;
}

// A fan of separate triangles round the centre. The two radii differ when the pixels per unit do.
void Disc(glm::vec2 centre, glm::vec2 radius, const platform::Color& c, int segments, std::vector<platform::Vertex>& out) {
    constexpr float kTau = 6.28318530718f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        out.push_back(V(centre, c));
        out.push_back(V(centre + glm::vec2(std::cos(a0) * radius.x, std::sin(a0) * radius.y), c));
        out.push_back(V(centre + glm::vec2(std::cos(a1) * radius.x, std::sin(a1) * radius.y), c));
    }
}
}  // namespace

void AppendTriangles(const PaintDab& dab, glm::vec2 paperSize, glm::ivec2 pixels, std::vector<platform::Vertex>& out,
                     int segments) {
    if (dab.radius <= 0 || paperSize.x <= 0 || paperSize.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return;
    if (segments < 3) segments = 3;
    const glm::vec2 a = ToPixels(dab.from, paperSize, pixels), b = ToPixels(dab.to, paperSize, pixels);
    const glm::vec2 r{dab.radius * float(pixels.x) / paperSize.x, dab.radius * float(pixels.y) / paperSize.y};
    Disc(a, r, dab.color, segments, out);
    const glm::vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The ends nearly coincide: one disc is enough, and dividing by the length below would be
    // unsafe.
    if (length < 0.01f) return;
    Disc(b, r, dab.color, segments, out);
    // The band: the segment widened by the radius on both sides.
    const glm::vec2 n{-d.y / length * r.x, d.x / length * r.y};
    const platform::Color& c = dab.color;
    // Two triangles sharing the diagonal from a + n to b - n.
    out.push_back(V(a + n, c));
    out.push_back(V(b + n, c));
    out.push_back(V(b - n, c));
    out.push_back(V(a + n, c));
    out.push_back(V(b - n, c));
    out.push_back(V(a - n, c));
}

}  // namespace PaintStroke
