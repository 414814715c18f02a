#pragma once
// The geometry of finger painting, apart from any screen: a stroke step is a round-capped line from
// the previous finger position to the new one (a dot when they are the same), turned into triangles
// in the paper's pixels. The paper's own space is the canvas units of its rectangle, origin at its
// centre, y up; pixels have their origin at the top-left, y down.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/renderer.h"

struct PaintDab {
    glm::vec2 from{0, 0};
    glm::vec2 to{0, 0};
    float radius = 10;  // canvas units
    platform::Color color;
};

namespace PaintStroke {

// A point of the paper (canvas units, origin at the centre) in pixels of a `pixels`-sized picture
// covering a paper of `paperSize`.
glm::vec2 ToPixels(glm::vec2 local, glm::vec2 paperSize, glm::ivec2 pixels);

// Appends the triangles of `dab` (three vertices each) in pixels: a disc at each end and the band
// between them. `segments` corners make each disc.
void AppendTriangles(const PaintDab& dab, glm::vec2 paperSize, glm::ivec2 pixels, std::vector<platform::Vertex>& out,
                     int segments = 24);

}  // namespace PaintStroke
