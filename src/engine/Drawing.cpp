#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "Camera.h"
#include "Canvas.h"
#include "Engine.h"
#include "GameObject.h"
#include "Graphic.h"
#include "Mask.h"

// ---- context ------------------------------------------------------------------------------------

namespace {
// Buffers of finished drawings, for the next one; a drawing inside a drawing takes its own.
std::vector<std::unique_ptr<DrawContext::Buffers>>& FreeBuffers() {
    static thread_local std::vector<std::unique_ptr<DrawContext::Buffers>> pool;
    return pool;
}

constexpr size_t kMaxOpenBatches = 24;
constexpr size_t kMaxBatchVertices = 60000;
}  // namespace

DrawContext::DrawContext(platform::Renderer& r, const glm::mat4& w2p, float ppu)
    : renderer(r), worldToPixels(w2p), pixelsPerUnit(ppu) {
    auto& pool = FreeBuffers();
    if (pool.empty()) {
        buffers_ = new Buffers();
    } else {
        buffers_ = pool.back().release();
        pool.pop_back();
    }
}

DrawContext::~DrawContext() {
    Flush();
    FreeBuffers().emplace_back(buffers_);
}

void DrawContext::Flush() {
    for (size_t i = 0; i < open_; ++i) {
        Batch& b = buffers_->batches[i];
        if (!b.verts.empty())
            renderer.DrawTriangles(b.texture, b.verts.data(), int(b.verts.size()), b.indices.data(), int(b.indices.size()));
        b.verts.clear();
        b.indices.clear();
    }
    open_ = 0;
}

DrawContext::Batch& DrawContext::BatchFor(const platform::Texture* texture, int n, float x0, float y0, float x1,
                                          float y1) {
    auto& batches = buffers_->batches;
    // Back through the open batches: the latest one of this texture is taken unless a batch after
    // it covers the piece (a pixel of margin: edges that touch may share a pixel).
    for (size_t i = open_; i-- > 0;) {
        Batch& b = batches[i];
        if (b.texture == texture && b.verts.size() + size_t(n) <= kMaxBatchVertices) {
            b.x0 = std::min(b.x0, x0), b.y0 = std::min(b.y0, y0);
            b.x1 = std::max(b.x1, x1), b.y1 = std::max(b.y1, y1);
            return b;
        }
        if (b.x0 <= x1 + 1 && x0 <= b.x1 + 1 && b.y0 <= y1 + 1 && y0 <= b.y1 + 1) break;
    }
    if (open_ == kMaxOpenBatches) Flush();  // in order, so nothing is drawn out of turn
    if (open_ == batches.size()) batches.emplace_back();
    Batch& b = batches[open_++];
    b.texture = texture;
    b.x0 = x0, b.y0 = y0, b.x1 = x1, b.y1 = y1;
    return b;
}

namespace {
// A coordinate over one picture (0..1) moved onto its part (t0..t1) of an atlas page `page` texels
// wide. The software renderer blits an upright quad from the texel its coordinate truncates to; on
// a picture of its own a coordinate a hair below a whole texel truncates to the one before, so on
// the page it must land on that same texel, or sliced and tiled pictures shift by a texel.
float OnPage(float t, float t0, float t1, float page) {
    float texels = t * ((t1 - t0) * page);
    float whole = std::floor(texels);
    float frac = texels - whole;
    if (frac < 1e-3f || frac > 1.0f - 1e-3f) texels = whole;
    return t0 + texels / page;
}
}  // namespace

void DrawContext::AddMesh(const platform::Texture* texture, const MeshVertex* v, int n, const int* indices, int ni,
                          const Color& color, const glm::vec4* uvRect) {
    if (n <= 0) return;
    const glm::mat4& m = localToPixels;
    const float a = color.a * alpha;
    const float pageW = texture ? float(texture->width()) : 1.0f, pageH = texture ? float(texture->height()) : 1.0f;
    std::vector<platform::Vertex>& out = buffers_->scratch;
    out.resize(size_t(n));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        platform::Vertex& pv = out[size_t(i)];
        pv.x = m[0][0] * v[i].pos.x + m[1][0] * v[i].pos.y + m[3][0];
        pv.y = m[0][1] * v[i].pos.x + m[1][1] * v[i].pos.y + m[3][1];
        pv.r = color.r;
        pv.g = color.g;
        pv.b = color.b;
        pv.a = a;
        // The renderer refuses a whole batch for one coordinate outside 0..1, and clipping a fill
        // to its trimmed pixels can land a hair outside.
        pv.u = std::clamp(v[i].uv.x, 0.0f, 1.0f);
        pv.v = std::clamp(v[i].uv.y, 0.0f, 1.0f);
        if (uvRect) {
            pv.u = OnPage(pv.u, (*uvRect)[0], (*uvRect)[2], pageW);
            pv.v = OnPage(pv.v, (*uvRect)[1], (*uvRect)[3], pageH);
        }
        x0 = std::min(x0, pv.x), y0 = std::min(y0, pv.y);
        x1 = std::max(x1, pv.x), y1 = std::max(y1, pv.y);
    }
    Batch& b = BatchFor(texture, n, x0, y0, x1, y1);
    const int base = int(b.verts.size());
    b.verts.insert(b.verts.end(), out.begin(), out.end());
    if (indices && ni > 0) {
        for (int i = 0; i < ni; ++i) b.indices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < n; ++i) b.indices.push_back(base + i);
    }
}

void DrawContext::AddQuad(const platform::Texture* texture, const Rect& r, glm::vec2 uv0, glm::vec2 uv1,
                          const Color& color, const glm::vec4* uvRect) {
    const MeshVertex q[4] = {{{r.x, r.y}, {uv0.x, uv1.y}},
                             {{r.x, r.yMax()}, {uv0.x, uv0.y}},
                             {{r.xMax(), r.yMax()}, {uv1.x, uv0.y}},
                             {{r.xMax(), r.y}, {uv1.x, uv1.y}}};
    AddMesh(texture, q, 4, kQuadIndices, 6, color, uvRect);
}

platform::RectI DrawContext::PixelBounds(const Rect& r) const {
    const glm::mat4& m = localToPixels;
    const float xs[2] = {r.x, r.xMax()}, ys[2] = {r.y, r.yMax()};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float x : xs)
        for (float y : ys) {
            float px = m[0][0] * x + m[1][0] * y + m[3][0];
            float py = m[0][1] * x + m[1][1] * y + m[3][1];
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    auto clampI = [](float f) { return int(std::clamp(f, -1e8f, 1e8f)); };
    int ix0 = clampI(std::floor(x0)), iy0 = clampI(std::floor(y0));
    return platform::RectI{ix0, iy0, clampI(std::ceil(x1)) - ix0, clampI(std::ceil(y1)) - iy0};
}

bool DrawContext::Visible(const Rect& local) const {
    platform::RectI b = PixelBounds(local);
    platform::RectI c = renderer.CurrentClip();
    return b.x < c.x + c.w && b.x + b.w > c.x && b.y < c.y + c.h && b.y + b.h > c.y;
}

void DrawContext::PushClip(const platform::RectI& r) {
    Flush();
    renderer.PushClip(r);
}

void DrawContext::PopClip() {
    Flush();
    renderer.PopClip();
}

// ---- layout maths -------------------------------------------------------------------------------

namespace Drawing {

Rect RectIn(const RectTransform& t, const Rect& pr) {
    glm::vec2 ps{pr.width, pr.height};
    glm::vec2 s = ps * (t.anchorMax - t.anchorMin) + t.sizeDelta;
    return Rect{-t.pivot.x * s.x, -t.pivot.y * s.y, s.x, s.y};
}

glm::mat4 LocalMatrixIn(const RectTransform& t, const Rect& pr) {
    glm::vec2 ps{pr.width, pr.height};
    glm::vec2 a = t.anchorMin + (t.anchorMax - t.anchorMin) * t.pivot;
    glm::vec2 p = glm::vec2{pr.x, pr.y} + ps * a + t.anchoredPosition;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, t.anchoredZ));
    const glm::quat& q = t.localRotation;
    if (q.x != 0 || q.y != 0 || q.z != 0) m = m * glm::mat4_cast(q);
    const glm::vec3& s = t.localScale;
    if (s.x != 1 || s.y != 1 || s.z != 1) m = glm::scale(m, s);
    return m;
}

std::vector<GameObject*> RootsInDrawOrder() {
    std::vector<GameObject*> roots;
    if (Engine* e = Engine::Current()) roots = e->rootObjects();
    std::vector<std::pair<int, GameObject*>> keyed;
    keyed.reserve(roots.size());
    for (GameObject* r : roots) {
        Canvas* c = r->GetComponent<Canvas>();
        keyed.push_back({c ? c->sortingOrder : 0, r});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

namespace {

struct Walker {
    DrawContext& ctx;
    std::vector<const GameObject*>& viewports;  // scroll views' viewports met on the way down

    void Visit(GameObject* go, const glm::mat4& parentWorld, const Rect& parentRect, float alpha) {
        if (!go->activeInHierarchy()) return;
        const RectTransform& t = *go->transform();
        const Rect rect = RectIn(t, parentRect);
        const glm::mat4 world = parentWorld * LocalMatrixIn(t, parentRect);

        // One look at the components: what draws, what clips, what fades.
        Graphic* graphics[8];
        int ng = 0;
        bool clip = false, hideGraphics = false, after = false;
        size_t viewportsBefore = viewports.size();
        const auto& comps = go->components();
        for (size_t i = 1; i < comps.size(); ++i) {  // 0 is the transform
            UIBehaviour* ui = comps[i]->asUIBehaviour();
            if (!ui || !ui->enabled()) continue;
            uint32_t k = ui->uiKind();
            if (k & UIBehaviour::kGraphic) {
                if (ng < 8) graphics[ng++] = static_cast<Graphic*>(ui);
            } else if (k & UIBehaviour::kGroup) {
                auto* g = static_cast<CanvasGroup*>(ui);
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            } else if (k & UIBehaviour::kMask) {
                clip = true;
                if (!static_cast<Mask*>(ui)->showMaskGraphic) hideGraphics = true;
            }
            if (k & UIBehaviour::kClipsObject) viewports.push_back(ui->clippedObject());
            if (k & UIBehaviour::kAfterChildren) after = true;
        }
        if (std::find(viewports.begin(), viewports.end(), go) != viewports.end()) clip = true;
        if (alpha <= 0) {
            viewports.resize(viewportsBefore);
            return;  // a fully faded group draws nothing below it
        }

        ctx.localToPixels = ctx.worldToPixels * world;
        ctx.rect = rect;
        ctx.alpha = alpha;
        if (clip) ctx.PushClip(ctx.PixelBounds(rect));
        if (!hideGraphics)
            for (int i = 0; i < ng; ++i) graphics[i]->Draw(ctx);

        // Children may be added or removed by nothing here, but take a snapshot of the count anyway.
        const int n = go->childCount();
        for (int i = 0; i < n; ++i)
            if (GameObject* c = go->GetChild(i)) Visit(c, world, rect, alpha);

        if (after) {
            ctx.localToPixels = ctx.worldToPixels * world;
            ctx.rect = rect;
            ctx.alpha = alpha;
            for (size_t i = 1; i < comps.size(); ++i)
                if (UIBehaviour* ui = comps[i]->asUIBehaviour();
                    ui && ui->enabled() && (ui->uiKind() & UIBehaviour::kAfterChildren))
                    ui->DrawOverChildren(ctx);
        }
        if (clip) ctx.PopClip();
        viewports.resize(viewportsBefore);
    }
};

// Scratch lists of the walk, kept between frames (a drawing inside a drawing gets its own).
struct WalkBuffers {
    std::vector<const GameObject*> viewports;
    std::vector<std::pair<int, GameObject*>> roots;
    bool busy = false;
};

class WalkScratch {
public:
    WalkScratch() {
        static thread_local WalkBuffers shared;
        b_ = shared.busy ? &own_ : &shared;
        b_->busy = true;
        b_->viewports.clear();
        b_->roots.clear();
    }
    ~WalkScratch() { b_->busy = false; }
    WalkBuffers* operator->() { return b_; }

private:
    WalkBuffers own_;
    WalkBuffers* b_;
};

// The scene roots (not the engine's inactive staging holder) in drawing order, into `out`.
void SortedRoots(std::vector<std::pair<int, GameObject*>>& out) {
    out.clear();
    Engine* e = Engine::Current();
    GameObject* world = e ? e->world() : nullptr;
    if (!world) return;
    for (int i = 0; i < world->childCount(); ++i) {
        GameObject* r = world->GetChild(i);
        if (!r || !r->activeSelf()) continue;
        Canvas* c = r->GetComponent<Canvas>();
        out.push_back({c ? c->sortingOrder : 0, r});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

void DrawSubtree(platform::Renderer& renderer, GameObject* root, const glm::mat4& worldToPixels, float ppu) {
    if (!root || !root->activeInHierarchy()) return;
    DrawContext ctx(renderer, worldToPixels, ppu);
    WalkScratch scratch;
    Walker w{ctx, scratch->viewports};
    glm::mat4 parentWorld(1.0f);
    Rect parentRect;
    if (RectTransform* pt = root->transform()->parentTransform()) {
        parentWorld = pt->localToWorldMatrix();
        parentRect = pt->rect();
    }
    // Groups above the subtree still fade it.
    float alpha = 1;
    for (GameObject* g = root->parent(); g; g = g->parent()) {
        std::vector<CanvasGroup*> groups;
        g->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (CanvasGroup* cg : groups)
            if (cg->enabled()) {
                alpha *= cg->alpha;
                stop = stop || cg->ignoreParentGroups;
            }
        if (stop) break;
    }
    w.Visit(root, parentWorld, parentRect, alpha);
}

void DrawScene(platform::Renderer& renderer, const Camera& camera, int w, int h) {
    DrawContext ctx(renderer, camera.WorldToTargetPixels(w, h), camera.PixelsPerUnit(h));
    WalkScratch scratch;
    Walker walker{ctx, scratch->viewports};
    SortedRoots(scratch->roots);
    for (auto& [order, r] : scratch->roots) walker.Visit(r, glm::mat4(1.0f), Rect{}, 1.0f);
}

}  // namespace Drawing
