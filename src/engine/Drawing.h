#pragma once
// Drawing of the object tree: every active root (canvases in sortingOrder, then root order), each
// subtree depth-first in sibling order, so a later sibling covers an earlier one. Each object is
// drawn with its world transform and the alpha its canvas groups leave it; masks and scroll views
// clip their children through the renderer's clip stack. Consecutive pieces with one picture go to
// the renderer as one batch of triangles.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Color.h"
#include "RectTransform.h"
#include "platform/renderer.h"

class Camera;
class GameObject;

// A corner of a piece of UI geometry in its object's local space (canvas units, y-up), with its
// texture coordinate (0..1, origin at the picture's top-left, as the renderer has it).
struct MeshVertex {
    glm::vec2 pos;
    glm::vec2 uv;
};

// A quad's corners are given bottom-left, top-left, top-right, bottom-right (engine space, y-up);
// its two triangles share the top-left to bottom-right diagonal. An upright quad drawn this way is
// one the software renderer recognises and blits as a rectangle, which is far faster than
// rasterising its triangles.
inline constexpr int kQuadIndices[6] = {1, 2, 3, 1, 3, 0};

class DrawContext {
public:
    DrawContext(platform::Renderer& renderer, const glm::mat4& worldToPixels, float pixelsPerUnit);
    ~DrawContext();

    platform::Renderer& renderer;
    const glm::mat4 worldToPixels;
    const float pixelsPerUnit;  // target pixels per world unit, before the objects' own scale

    // The object being drawn.
    glm::mat4 localToPixels{1.0f};
    Rect rect;        // its rectangle in local space
    float alpha = 1;  // from the canvas groups above it

    // Geometry in the current object's local space; `color` is multiplied by the group alpha.
    // Texture coordinates are 0..1 over the picture; with `uvRect` (u0, v0, u1, v1) they are mapped
    // onto that part of the texture (a sprite on an atlas page).
    void AddMesh(const platform::Texture* texture, const MeshVertex* v, int n, const int* indices, int ni,
                 const Color& color, const glm::vec4* uvRect = nullptr);
    void AddQuad(const platform::Texture* texture, const Rect& local, glm::vec2 uvMin, glm::vec2 uvMax,
                 const Color& color, const glm::vec4* uvRect = nullptr);
    // False when `local` lies wholly outside the clip in force (nothing to draw).
    bool Visible(const Rect& local) const;
    // The pixel rectangle covering `local` of the current object.
    platform::RectI PixelBounds(const Rect& local) const;

    void PushClip(const platform::RectI& r);
    void PopClip();
    void Flush();

    // The batches of one drawing, kept between frames so that a steady frame allocates nothing.
    struct Batch {
        const platform::Texture* texture = nullptr;
        std::vector<platform::Vertex> verts;
        std::vector<int> indices;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels covered, so far
    };
    struct Buffers {
        std::vector<Batch> batches;
        std::vector<platform::Vertex> scratch;
    };

private:
    // A piece may join an earlier batch of its texture when nothing drawn since covers any of its
    // pixels: the picture is the same, and a screen's widgets share a few atlas pages.
    Batch& BatchFor(const platform::Texture* texture, int n, float x0, float y0, float x1, float y1);

    Buffers* buffers_;
    size_t open_ = 0;  // batches in use, in drawing order
};

namespace Drawing {

// The scene as `camera` sees it, into the renderer's current target of w x h pixels.
void DrawScene(platform::Renderer& renderer, const Camera& camera, int w, int h);
// One subtree (with its place in the world) into the current target.
void DrawSubtree(platform::Renderer& renderer, GameObject* root, const glm::mat4& worldToPixels, float pixelsPerUnit);

// The roots in drawing order.
std::vector<GameObject*> RootsInDrawOrder();

// Layout maths for top-down walks (the same rules as RectTransform, without walking up the tree).
Rect RectIn(const RectTransform& t, const Rect& parentRect);
glm::mat4 LocalMatrixIn(const RectTransform& t, const Rect& parentRect);

}  // namespace Drawing
