/*
 * Draws triangles, sprites and text through an SDL_Renderer and reads finished pictures back from
 * it. Pictures come from files, memory or rendered text, are wrapped as SdlTexture objects and
 * reach the target through DrawTriangles. Drawing depends on two pieces of shared state, the
 * current target and the clip stack, which ApplyTarget and ApplyClip hand to SDL; changing the
 * target drops the clips. On the software renderer large triangles are cut up, corners are snapped
 * to whole pixels and fully opaque pictures can skip blending. Textures join a shared registry, so
 * the renderer can empty those that outlive it.
 */
#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../headless/PlatformLog.h"
#include "../paths.h"
#include "PngRead.h"

namespace platform {
namespace {

uint8_t ToByte(float f) {
    // Branch-light clamp; this runs for every vertex of every frame.
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    // Adding a half before the cast rounds to nearest instead of down: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.0 gives 255.
    return uint8_t(f * 255.0f + 0.5f);
}

// Turns premultiplied colour back into straight colour by dividing each channel by alpha, with
// half the alpha added so the division rounds. A channel of 64 at alpha 128 becomes (64 * 255 +
// 64) / 128 = 128.
void Unpremultiply(Image& img) {
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        // Alpha 0 would divide by zero, and at 255 both forms are the same.
        if (a == 0 || a == 255) continue;
        // A channel larger than its alpha would come out above 255 and wrap in the cast, hence the
        // cap.
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = uint8_t(std::min(255u, (img.rgba[i + c] * 255u + a / 2) / a));
    }
}

// Blend mode and filter belong to the texture in SDL, so they are set once here; DrawTriangles
// changes the blend mode later for opaque pictures only.
void SetPictureModes(SDL_Texture* tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}


// ---- large triangles for the software rasteriser ----------------------------------------------------
// SDL's software rasteriser overflows (and crashes) on a textured triangle whose pixel area times
// its texel coordinates passes 32 bits; such triangles are cut into smaller ones before it sees them.

// Area in pixels times the largest texel coordinate; the rasteriser's products stay in 32 bits
// (with room to spare) below this.
constexpr double kMaxAreaTexels = 1.2e8;

// Averages every attribute, not just the position, so colour and texture coordinates at the cut
// are those the uncut edge has at its middle.
Vertex Mid(const Vertex& a, const Vertex& b) {
    return Vertex{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f,
                  (a.b + b.b) * 0.5f, (a.a + b.a) * 0.5f, (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
}

// The figure held against kMaxAreaTexels. A right triangle of 1920 by 1080 pixels with texels up
// to 1920 costs 1036800 * 1921, about 1.99e9, and has to be cut.
double Cost(const Vertex& a, const Vertex& b, const Vertex& c, int tw, int th) {
    // Half the absolute cross product of two edges, so the winding does not matter.
    double area = std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
    double texel = 0;
    for (const Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::fabs(double(v->u) * tw), std::fabs(double(v->v) * th)});
    // The added 1 keeps the cost at least as large as the area when the texture coordinates are
    // all zero.
    return area * (texel + 1);
}

// Appends the triangle if it is cheap enough, otherwise cuts it in two and recurses. Each cut
// halves the area and a midpoint never has a larger texel coordinate than its edge's ends, so the
// cost at least halves per level: 1.99e9 fits after at most five. The pieces keep the winding of
// the original.
void Emit(std::vector<Vertex>& out, std::vector<int>& idx, const Vertex& a, const Vertex& b, const Vertex& c, int tw,
          int th, int depth) {
    // The depth limit ends the recursion whatever the cost, at no more than 4096 pieces (2 to the
    // 12th) for one triangle.
    if (depth >= 12 || Cost(a, b, c, tw, th) <= kMaxAreaTexels) {
        int base = int(out.size());
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        idx.push_back(base);
        idx.push_back(base + 1);
        idx.push_back(base + 2);
        return;
    }
    // Halve at the longest edge.
    auto len = [](const Vertex& p, const Vertex& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); };
    // Squared lengths are enough for comparing edges and save the square roots. Cutting the
    // longest edge keeps the pieces from turning into slivers.
    float ab = len(a, b), bc = len(b, c), ca = len(c, a);
    if (ab >= bc && ab >= ca) {
        Vertex m = Mid(a, b);
        Emit(out, idx, a, m, c, tw, th, depth + 1);
        Emit(out, idx, m, b, c, tw, th, depth + 1);
    } else if (bc >= ca) {
        Vertex m = Mid(b, c);
        Emit(out, idx, a, b, m, tw, th, depth + 1);
        Emit(out, idx, a, m, c, tw, th, depth + 1);
    } else {
        Vertex m = Mid(c, a);
        Emit(out, idx, a, b, m, tw, th, depth + 1);
        Emit(out, idx, m, b, c, tw, th, depth + 1);
    }
}

// Triangles t and t + 1 as a quad laid out as the engine lays quads out (top-left, top-right,
// bottom-right / top-left, bottom-right, bottom-left) that is an upright rectangle on the target:
// SDL blits those instead of rasterising them, so their size does not matter.
bool IsUprightQuad(const Vertex* v, const int* idx, int ni, int t) {
    // Two triangles need six indices from t on; with fewer left there is no quad to test.
    if (t + 5 >= ni) return false;
    const int* q = &idx[t];
    // The second triangle has to reuse the first one's top-left and bottom-right by index, as in
    // 0, 1, 2, 0, 2, 3. Equal positions under different indices do not count.
    if (q[3] != q[0] || q[4] != q[2]) return false;
    const Vertex &tl = v[q[0]], &tr = v[q[1]], &br = v[q[2]], &bl = v[q[5]];
    // Exact float comparison is meant: a quad that is even slightly tilted is treated as two
    // ordinary triangles. The strict less-than tests also turn away empty and mirrored quads.
    return tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x && tl.x < br.x && tl.y < br.y;
}

}  // namespace

// Works in three stages of rising cost: a bound for the whole batch, a search for one triangle
// over the limit, then the rebuilding. The output vectors are touched only in the last stage, so
// after a false return they may still hold an earlier batch and the caller has to draw its own
// arrays.
bool SplitLargeTriangles(const Vertex* v, int n, const int* indices, int ni, int tw, int th, std::vector<Vertex>& outV,
                         std::vector<int>& outI) {
    if (!v || n < 3) return false;
    // Without indices every three vertices are a triangle.
    static thread_local std::vector<int> sequential;
    // Builds 0, 1, 2 and so on, so the loops below can rely on indices. The buffer is kept per
    // thread to avoid allocating on each call. Such a batch never matches IsUprightQuad, because
    // no index repeats.
    if (!indices || ni <= 0) {
        sequential.resize(size_t(n));
        for (int i = 0; i < n; ++i) sequential[size_t(i)] = i;
        indices = sequential.data();
        ni = n;
    }
    // The whole batch first: when its bounding box times its largest texel is small, no triangle
    // of it can be large, and the batch goes as it is (the common case pays one pass).
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y, texel = 0;
    for (int i = 0; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
        texel = std::max({texel, std::fabs(v[i].u * float(tw)), std::fabs(v[i].v * float(th))});
    }
    // A triangle covers at most half of its bounding box, hence the 0.5. A batch spanning 400 by
    // 300 pixels with texels up to 512 gives 60000 * 513, about 3.1e7, and returns here.
    if (double(x1 - x0) * double(y1 - y0) * 0.5 * (double(texel) + 1) <= kMaxAreaTexels) return false;
    bool any = false;
    for (int i = 0; i + 2 < ni && !any; i += 3) {
        if (IsUprightQuad(v, indices, ni, i)) {
            // Together with the loop's own step this moves on six indices, past both triangles of
            // the quad.
            i += 3;
            continue;
        }
        any = Cost(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], tw, th) > kMaxAreaTexels;
    }
    if (!any) return false;
    outV.clear();
    outI.clear();
    for (int i = 0; i + 2 < ni; i += 3) {
        if (IsUprightQuad(v, indices, ni, i)) {
            int base = int(outV.size());
            // Positions 3 and 4 of the six indices repeat 0 and 2, so four corners suffice. They
            // are written back with the same index pattern, which keeps the quad recognisable as
            // one.
            for (int k : {0, 1, 2, 5}) outV.push_back(v[indices[i + k]]);
            for (int k : {0, 1, 2, 0, 2, 3}) outI.push_back(base + k);
            i += 3;
            continue;
        }
        // Each triangle starts at depth 0 and goes through Emit even when small, so the output
        // holds the complete batch in its original order.
        Emit(outV, outI, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], tw, th, 0);
    }
    return true;
}

namespace {
}  // namespace

// --- textures ----------------------------------------------------------------------------------------

SdlTexture::SdlTexture(const void* owner, SDL_Texture* tex, int w, int h, bool target,
                       std::shared_ptr<SdlTextureRegistry> registry)
    : Texture(owner, w, h, target), tex_(tex), registry_(std::move(registry)) {
    // The registry holds a bare pointer, so the destructor has to take it out again. Sharing
    // ownership of the registry keeps it valid for textures that outlive the renderer.
    registry_->live.insert(this);
}

SdlTexture::~SdlTexture() {
    Release();
    registry_->live.erase(this);
}

// Can be called more than once: the pointers are cleared, so after the renderer has released a
// texture its destructor finds nothing left to destroy. From then on sdl() is null and
// DrawTriangles skips the picture.
void SdlTexture::Release() {
    if (seeThrough) SDL_DestroyTexture(seeThrough);
    if (tex_) SDL_DestroyTexture(tex_);
    seeThrough = tex_ = nullptr;
}

// --- the renderer --------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), registry_(std::make_shared<SdlTextureRegistry>()) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        name_ = info.name ? info.name : "sdl";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name_ == "software";
        // A renderer may report 0 for a size it does not know; the default limit then stays. The
        // smaller of the two sides serves as the limit for both.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (software_) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const uint32_t screen = window ? SDL_GetWindowPixelFormat(window) : uint32_t(SDL_PIXELFORMAT_UNKNOWN);
        // Both formats keep red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the layout
        // OpaqueTexture writes. With another screen format opaqueFormat_ stays 0 and the opaque
        // path is off.
        if (screen == SDL_PIXELFORMAT_RGB888 || screen == SDL_PIXELFORMAT_ARGB8888) opaqueFormat_ = screen;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Until SetScreenArea is called the whole output counts as the screen area.
    screen_ = Letterbox{0, 0, w, h};
    colors_.reserve(4096);
    // The lambda captures nothing and hands its result back through the future, so the thread
    // shares no state with the renderer. Font collects the result.
    fontSearch_ = std::async(std::launch::async, [] {
        FontChoice c;
        c.found = FindChineseFont(&c.path, &c.index);
        return c;
    });
}

SdlRenderer::~SdlRenderer() {
    // The caches drop their textures first, while the SDL renderer those belong to still exists.
    // The index goes before the list because it holds iterators into it.
    textIndex_.clear();
    textLru_.clear();
    sprites_.Clear();
    atlasPages_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (fontState_ == 1) TTF_Quit();
    // Whatever the game still holds becomes an empty picture.
    for (SdlTexture* t : registry_->live) t->Release();
    SDL_DestroyRenderer(renderer_);
}

// True only if every pixel has alpha 255, since the opaque path draws without blending and would
// show a see-through pixel as solid. The pitch is in bytes and may be larger than the width times
// four.
bool SdlRenderer::UseOpaqueFormat(const uint8_t* rgba, int w, int h, size_t pitch) const {
    if (opaqueFormat_ == 0 || !opaqueFastPath_) return false;
    // Most pictures have a transparent pixel in their first row; this stops there.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + size_t(y) * pitch;
        for (int x = 0; x < w; ++x)
            if (row[size_t(x) * 4 + 3] != 255) return false;
    }
    return true;
}

// Returns null if the texture cannot be made or locked; the callers then carry on with an ordinary
// RGBA texture.
SDL_Texture* SdlRenderer::OpaqueTexture(const uint8_t* rgba, int w, int h, size_t pitch) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int outPitch = 0;
    if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &outPitch) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = rgba + size_t(y) * pitch;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(outPitch));
        // Packs the bytes into one word with alpha forced to 255: red 255, green 128, blue 0
        // becomes 0xFFFF8000.
        for (int x = 0; x < w; ++x, in += 4) out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    SDL_UnlockTexture(tex);
    return tex;
}

// Reads the pixels back out of the opaque texture, undoes the packing of OpaqueTexture and keeps
// the RGBA copy in the picture, which owns it from then on and frees it in Release. Null on
// failure, in which case the next see-through draw tries again.
SDL_Texture* SdlRenderer::SeeThrough(const SdlTexture& opaque) {
    // Either the copy exists already, or the picture has been released and there is nothing to
    // copy from.
    if (opaque.seeThrough || !opaque.sdl()) return opaque.seeThrough;
    const int w = opaque.width(), h = opaque.height();
    void* in = nullptr;
    int inPitch = 0;
    if (SDL_LockTexture(opaque.sdl(), nullptr, &in, &inPitch) != 0) return nullptr;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in) + size_t(y) * size_t(inPitch));
        uint8_t* out = &rgba[size_t(y) * w * 4];
        for (int x = 0; x < w; ++x, out += 4) {
            out[0] = uint8_t(row[x] >> 16), out[1] = uint8_t(row[x] >> 8), out[2] = uint8_t(row[x]), out[3] = 255;
        }
    }
    SDL_UnlockTexture(opaque.sdl());
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, rgba.data(), w * 4);
    SetPictureModes(tex);
    opaque.seeThrough = tex;
    return tex;
}

// Takes over the SDL texture: the SdlTexture made here destroys it. The renderer is stored as
// owner, which SdlOf checks later.
TexturePtr SdlRenderer::Wrap(SDL_Texture* tex, int w, int h, bool target) {
    SetPictureModes(tex);
    return std::make_shared<SdlTexture>(this, tex, w, h, target, registry_);
}

// The owner check has to come before the cast, because a texture of another renderer need not be
// an SdlTexture. Null also stands for a picture that has been released.
SDL_Texture* SdlRenderer::SdlOf(const Texture* t) const {
    if (!t || t->owner() != this) return nullptr;
    return static_cast<const SdlTexture*>(t)->sdl();
}

// The lambda builds the sprite for the cache in one of two ways: as a rectangle on a shared atlas
// page, or from a picture file of its own. It returns null, with a notice, when the picture cannot
// be used.
SpriteHandle SdlRenderer::LoadSprite(const std::string& name) {
    return sprites_.Get(name, [this, &name](SpriteInfo info, const SpriteManifest& manifest) -> SpriteHandle {
        if (!info.atlas.empty()) {
            TexturePtr page = AtlasPage(info.atlas, manifest);
            if (!page) return nullptr;
            // A picture that does not lie on its page is a stale build; drawing it would show its
            // neighbours.
            if (info.atlasX < 0 || info.atlasY < 0 || info.atlasX + info.width > page->width() ||
                info.atlasY + info.height > page->height()) {
                // A picture 50 wide at x 1000 on a page 1024 wide ends at 1050 and is turned away
                // here.
                PlatformNotice("picture \"" + name + "\" lies outside its atlas " + info.atlas);
                return nullptr;
            }
            info.texture = std::move(page);
            return std::make_shared<const SpriteInfo>(std::move(info));
        }
        std::string why;
        TexturePtr tex = TextureFromPng(manifest.PicturePath(name), &why);
        if (!tex) {
            PlatformNotice("picture \"" + name + "\" could not be read: " + why);
            return nullptr;
        }
        // The file is the truth if the manifest disagrees (a stale build).
        info.width = tex->width();
        info.height = tex->height();
        info.texture = std::move(tex);
        return std::make_shared<const SpriteInfo>(std::move(info));
    });
}

// Decodes into memory supplied by the rows callback, then turns the result into a texture. A null
// return comes with the reason in `why`, which must not be a null pointer.
TexturePtr SdlRenderer::TextureFromPng(const std::string& path, std::string* why) {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> staging;
    std::string noRoom;
    uint8_t* locked = nullptr;  // the texture's own pixels while they are written
    size_t lockedPitch = 0;
    // The software renderer's textures are plain memory in the byte order we decode to, so the
    // rows go straight into the texture; elsewhere through one buffer handed to the driver.
    const PngRowsFor rows = [&](int width, int height, size_t* pitch) -> uint8_t* {
        // The size is checked before anything is allocated for the picture.
        if (width > maxTexture_ || height > maxTexture_) {
            noRoom = "larger than the renderer's textures";
            return nullptr;
        }
        w = width;
        h = height;
        if (!software_) {
            staging.resize(size_t(w) * h * 4);
            *pitch = size_t(w) * 4;
            return staging.data();
        }
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int texPitch = 0;
        if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &texPitch) != 0) {
            noRoom = std::string("no texture for it: ") + SDL_GetError();
            return nullptr;
        }
        *pitch = size_t(texPitch);
        locked = static_cast<uint8_t*>(pixels);
        lockedPitch = *pitch;
        return locked;
    };
    std::string readError;
    const bool read = ReadPngFile(path, rows, PngChecks::Skip, &readError);
    bool opaque = false;
    // Tests the decoded pixels while the texture is still locked, since `locked` points into it.
    // If the opaque copy cannot be made, the RGBA texture is used as it is.
    if (read && locked && UseOpaqueFormat(locked, w, h, lockedPitch)) {
        if (SDL_Texture* o = OpaqueTexture(locked, w, h, lockedPitch)) {
            SDL_UnlockTexture(tex);
            SDL_DestroyTexture(tex);
            tex = o;
            // Cleared because tex is now the opaque texture, which OpaqueTexture has already
            // unlocked.
            locked = nullptr;
            opaque = true;
        }
    }
    // Also reached when decoding failed halfway, so the texture is unlocked before it is destroyed
    // below.
    if (tex && locked) SDL_UnlockTexture(tex);
    if (read && !software_) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!tex || SDL_UpdateTexture(tex, nullptr, staging.data(), w * 4) != 0) {
            *why = std::string("not made a texture: ") + SDL_GetError();
            if (tex) SDL_DestroyTexture(tex);
            return nullptr;
        }
    }
    if (!read) {
        *why = noRoom.empty() ? readError : noRoom;
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    TexturePtr out = Wrap(tex, w, h, false);
    static_cast<SdlTexture*>(out.get())->opaque = opaque;
    return out;
}

// Pages are kept by name for one art directory at a time. When the directory changes all are
// dropped from the map, while sprites that hold a page keep it alive.
TexturePtr SdlRenderer::AtlasPage(const std::string& page, const SpriteManifest& manifest) {
    if (atlasDir_ != manifest.artDir()) {
        atlasPages_.clear();
        atlasDir_ = manifest.artDir();
    }
    auto it = atlasPages_.find(page);
    if (it != atlasPages_.end()) return it->second;
    std::string why;
    TexturePtr tex = TextureFromPng(manifest.PicturePath(page), &why);
    if (!tex) PlatformNotice("atlas \"" + page + "\" could not be read: " + why);
    atlasPages_.emplace(page, tex);  // a missing page is reported once
    return tex;
}

// Returns null for an invalid image or one above the texture limit. An opaque image takes the
// screen's format where that is possible and otherwise falls through to ordinary RGBA.
TexturePtr SdlRenderer::CreateTexture(const Image& image) {
    if (!image.Valid() || image.width > maxTexture_ || image.height > maxTexture_) return nullptr;
    const size_t pitch = size_t(image.width) * 4;
    if (UseOpaqueFormat(image.rgba.data(), image.width, image.height, pitch)) {
        if (SDL_Texture* tex = OpaqueTexture(image.rgba.data(), image.width, image.height, pitch)) {
            TexturePtr out = Wrap(tex, image.width, image.height, false);
            static_cast<SdlTexture*>(out.get())->opaque = true;
            return out;
        }
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, image.rgba.data(), image.width * 4);
    return Wrap(tex, image.width, image.height, false);
}

// Settles the geometry first, since cutting changes the vertex count, then derives colours, blend
// mode and positions from it and hands SDL one batch. A null texture draws plain coloured
// triangles.
void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) {
    if (!v || n < 3) return;
    // Nothing could show through an empty clip, so the batch is dropped before any work and is not
    // counted.
    if (!clips_.empty() && clips_.back().Empty()) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = SdlOf(texture);
        if (!tex) return;  // released, or not ours
    }
    // Only the software rasteriser overflows, and only on textured triangles.
    if (software_ && tex && SplitLargeTriangles(v, n, indices, ni, texture->width(), texture->height(), splitVerts_,
                                                splitIndices_)) {
        // All four now describe the cut batch, so the colours and positions below are built from
        // it. The arrays are members and stay valid through the SDL call.
        v = splitVerts_.data();
        n = int(splitVerts_.size());
        indices = splitIndices_.data();
        ni = int(splitIndices_.size());
    }
    ++drawCalls_;
    // Never shrinks, so it may hold more entries than this batch; only the first n are written and
    // used.
    if (colors_.size() < size_t(n)) colors_.resize(size_t(n));
    SDL_Color* c = colors_.data();
    uint8_t minAlpha = 255;
    for (int i = 0; i < n; ++i) {
        c[i] = SDL_Color{ToByte(v[i].r), ToByte(v[i].g), ToByte(v[i].b), ToByte(v[i].a)};
        // One see-through vertex is enough to need blending for the whole batch.
        minAlpha = std::min(minAlpha, c[i].a);
    }
    // An opaque picture drawn opaque covers what is under it: blending would change nothing, and
    // without it the picture goes straight onto the screen. Drawn see-through it is blended as any
    // other picture, from a copy in the ordinary format.
    if (tex && static_cast<const SdlTexture*>(texture)->opaque) {
        const auto& picture = *static_cast<const SdlTexture*>(texture);
        if (minAlpha == 255) {
            // The mode stays on the texture after this draw, which is why the fallback below sets
            // blending again.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        } else if (SDL_Texture* twin = SeeThrough(picture)) {
            tex = twin;
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }
    // The software rasteriser places each upright quad from its own rounded corner and size, so two
    // quads that share a fractional edge (the pieces of a sliced picture) can leave a pixel between
    // them. Corners on whole pixels meet exactly; a shared corner rounds the same for both.
    const float* xy = &v[0].x;
    int xyStride = int(sizeof(Vertex));
    if (software_) {
        snappedXY_.resize(size_t(n) * 2);
        for (int i = 0; i < n; ++i) {
            snappedXY_[size_t(i) * 2] = std::round(v[i].x);
            snappedXY_[size_t(i) * 2 + 1] = std::round(v[i].y);
        }
        xy = snappedXY_.data();
        // The snapped positions lie in pairs of floats without the other vertex fields, so the
        // stride changes with the pointer. Texture coordinates are still read from the vertices.
        xyStride = int(2 * sizeof(float));
    }
    const bool indexed = indices && ni > 0;
    SDL_RenderGeometryRaw(renderer_, tex, xy, xyStride, c, int(sizeof(SDL_Color)), &v[0].u,
                          int(sizeof(Vertex)), n, indexed ? indices : nullptr, indexed ? ni : 0,
                          indexed ? int(sizeof(int)) : 0);
}

// Intersecting with the current clip means a nested clip can only shrink the area. An empty result
// is pushed as well, so each push has its matching pop.
void SdlRenderer::PushClip(const RectI& rect) {
    clips_.push_back(Intersect(CurrentClip(), rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

// In the coordinates of the current target, starting at 0, 0; without clips it is the whole target
// or screen area.
RectI SdlRenderer::CurrentClip() const {
    return clips_.empty() ? RectI{0, 0, OutputWidth(), OutputHeight()} : clips_.back();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectI& r = clips_.back();
    SDL_Rect rect{r.x, r.y, std::max(0, r.w), std::max(0, r.h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Holds the target only weakly: once the game drops it, this gives null and drawing counts as
// going to the screen.
SDL_Texture* SdlRenderer::CurrentSdlTarget() const {
    auto t = target_.lock();
    return t ? SdlOf(t.get()) : nullptr;
}

// The target has to be set first, because SDL changes viewport and clip along with it. An
// offscreen picture uses its full size, the screen only the letterboxed area.
void SdlRenderer::ApplyTarget() {
    SDL_Texture* t = CurrentSdlTarget();
    SDL_SetRenderTarget(renderer_, t);
    if (t) {
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        SDL_Rect vp{screen_.x, screen_.y, screen_.w, screen_.h};
        SDL_RenderSetViewport(renderer_, &vp);
    }
    ApplyClip();
}

void SdlRenderer::SetScreenArea(const Letterbox& box) {
    screen_ = box;
    // While an offscreen picture is the target the new area is only stored; ApplyTarget uses it on
    // the way back to the screen.
    if (!CurrentSdlTarget()) ApplyTarget();
}

TexturePtr SdlRenderer::CreateTarget(int w, int h) {
    if (w <= 0 || h <= 0 || w > maxTexture_ || h > maxTexture_) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) {
        PlatformNotice(std::string("offscreen picture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    TexturePtr t = Wrap(tex, w, h, true);
    // Start transparent, not with whatever the GPU memory held.
    SDL_SetRenderTarget(renderer_, tex);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Clearing needed the new texture as SDL's target; this puts back the target, viewport and
    // clip in force before.
    ApplyTarget();
    return t;
}

// Null, a texture that is no target and one SdlOf refuses all select the screen. The clips are
// dropped before ApplyTarget because their coordinates belonged to the old target.
void SdlRenderer::SetTarget(const Texture* target) {
    target_.reset();
    if (target && target->isTarget() && SdlOf(target)) target_ = target->weak_from_this();
    clips_.clear();
    ApplyTarget();
}

void SdlRenderer::Clear(const Color& c) {
    Color k = c;
    if (CurrentSdlTarget()) {
        // Offscreen pictures hold premultiplied colour (what blending onto transparency produces).
        k.r *= k.a;
        k.g *= k.a;
        k.b *= k.a;
    }
    SDL_SetRenderDrawColor(renderer_, ToByte(k.r), ToByte(k.g), ToByte(k.b), ToByte(k.a));
    SDL_RenderClear(renderer_);
}

// Null reads the screen area. On failure the image is left empty with size 0, so no stale pixels
// from an earlier read remain.
bool SdlRenderer::ReadPixels(const Texture* target, Image& img) {
    auto fail = [&img] {
        img.width = img.height = 0;
        img.rgba.clear();
        return false;
    };
    SDL_Texture* wanted = target ? SdlOf(target) : nullptr;
    if (target && (!wanted || !target->isTarget())) return fail();
    img.width = wanted ? target->width() : screen_.w;
    img.height = wanted ? target->height() : screen_.h;
    if (img.width <= 0 || img.height <= 0) return fail();
    img.rgba.resize(size_t(img.width) * img.height * 4);  // keeps the memory of the last one

    // Bypasses target_, so the game's own choice is untouched and ApplyTarget can restore it after
    // the read.
    SDL_SetRenderTarget(renderer_, wanted);
    if (wanted) {
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        SDL_Rect vp{screen_.x, screen_.y, screen_.w, screen_.h};
        SDL_RenderSetViewport(renderer_, &vp);
    }
    // A null rectangle reads the whole viewport, which is why the viewport was set to the wanted
    // area just before.
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
    ApplyTarget();
    if (rc != 0) {
        PlatformNotice(std::string("reading pixels failed: ") + SDL_GetError());
        return fail();
    }
    if (wanted) {
        Unpremultiply(img);
    } else {
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the screen is opaque
    }
    return true;
}

void SdlRenderer::Present() {
    // Presenting needs the window as target. A target or clip left set is dropped here, so the
    // next frame starts on the plain screen.
    if (CurrentSdlTarget() || !clips_.empty()) {
        target_.reset();
        clips_.clear();
        ApplyTarget();
    }
    SDL_RenderPresent(renderer_);
}

int SdlRenderer::OutputWidth() const {
    auto t = target_.lock();
    return t && SdlOf(t.get()) ? t->width() : screen_.w;
}

int SdlRenderer::OutputHeight() const {
    auto t = target_.lock();
    return t && SdlOf(t.get()) ? t->height() : screen_.h;
}

// --- text ----------------------------------------------------------------------------------------

bool SdlRenderer::HasFont() const {
    // Asking for any size triggers the search, so the first call may wait for the font thread and
    // open a font.
    if (fontState_ == 0) const_cast<SdlRenderer*>(this)->Font(16, false);
    return fontState_ == 1;
}

// Finishes the font search on first use, then opens fonts on demand. Once fontState_ is -1 every
// call returns null, so a failure is reported once. The cache owns the result, and a request for a
// new size may close all cached fonts, so callers must not keep the pointer across one.
TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
    if (fontState_ == 0) {
        // get() waits for the search thread and empties the future; fontState_ leaves 0 below, so
        // this runs only once.
        FontChoice choice = fontSearch_.valid() ? fontSearch_.get() : FontChoice{};
        fontPath_ = choice.path;
        fontIndex_ = choice.index;
        if (!choice.found) {
            fontState_ = -1;
            PlatformNotice(
                "no font covering Chinese was found through fontconfig (install fonts-wqy-microhei or "
                "fonts-noto-cjk); text will not be drawn");
        } else if (TTF_Init() != 0) {
            fontState_ = -1;
            PlatformNotice(std::string("the font library did not start: ") + TTF_GetError() +
                           "; text will not be drawn");
        } else {
            fontState_ = 1;
        }
    }
    if (fontState_ != 1) return nullptr;
    // Sizes outside 1 to 512 share the font at the nearest end. Bold is part of the key because
    // the style is set on the font object itself.
    int size = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= 48) {
        // Sizes come and go with window sizes; start over rather than grow without end.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFontIndex(fontPath_.c_str(), size, fontIndex_);
    if (!f) {
        fontState_ = -1;
        PlatformNotice("the font " + fontPath_ + " could not be opened: " + TTF_GetError() +
                       "; text will not be drawn");
        return nullptr;
    }
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts_.emplace(key, f);
    return f;
}

int SdlRenderer::MeasureText(const std::string& utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

FontMetrics SdlRenderer::GetFontMetrics(int pixelSize, bool bold) {
    FontMetrics m;
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return m;
    m.ascent = TTF_FontAscent(f);
    // SDL_ttf gives the descent as a negative number below the baseline; here it is a positive
    // distance.
    m.descent = -TTF_FontDescent(f);
    m.height = TTF_FontHeight(f);
    // Lines never overlap: RenderText copies each line into place.
    m.lineSkip = std::max(TTF_FontLineSkip(f), m.height);
    return m;
}

// Returns a length in bytes, always at the end of a whole character, and 0 when nothing fits or
// there is no font.
size_t SdlRenderer::FitText(const std::string& utf8, int pixelSize, bool bold, int maxWidth, int* fitWidth) {
    if (fitWidth) *fitWidth = 0;
    TTF_Font* f = Font(pixelSize, bold);
    if (!f || utf8.empty() || maxWidth <= 0) return 0;
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(f, utf8.c_str(), maxWidth, &extent, &count) != 0) return 0;
    size_t pos = 0;
    // SDL_ttf counts characters, so the count is walked forward into bytes: two characters, one
    // ASCII and one Chinese, make 1 + 3 = 4.
    for (int i = 0; i < count && pos < utf8.size(); ++i) NextCodePoint(utf8, pos);
    // Measured again whole, so a fitted run is exactly as wide as MeasureText says.
    if (fitWidth && pos > 0) *fitWidth = MeasureText(utf8.substr(0, pos), pixelSize, bold);
    return pos;
}

// Looks the text up in the cache, and otherwise lays out the lines, draws them on one white canvas
// and caches the texture. The glyphs are white so that vertex colours can tint them, which lets
// one cached texture serve all colours. Failures return an empty result and are not cached.
TextTexture SdlRenderer::RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                    TextAlign align) {
    if (utf8.empty()) return {};
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return {};
    // Clamped the same way as in Font, so sizes 512 and 600 share one cache entry.
    int size = std::clamp(pixelSize, 1, 512);
    std::string key = std::to_string(size) + (bold ? "b" : "r") + std::to_string(std::max(0, wrapWidth)) +
                      char('0' + int(align)) + '|' + utf8;
    auto hit = textIndex_.find(key);
    if (hit != textIndex_.end()) {
        // Splicing moves the entry to the front without invalidating iterators, so textIndex_
        // needs no update.
        textLru_.splice(textLru_.begin(), textLru_, hit->second);
        return hit->second->text;
    }

    std::vector<TextLine> lines = WrapText(utf8, size, bold, wrapWidth);
    int width = 0;
    for (auto& l : lines) width = std::max(width, l.width);
    // Also covers an empty list of lines, for which the size() - 1 below would wrap around.
    if (width <= 0) return {};
    FontMetrics m = GetFontMetrics(size, bold);
    // The last line needs only its height, not a full skip: three lines with skip 20 and height 18
    // take 2 * 20 + 18 = 58 pixels.
    int height = int(lines.size() - 1) * m.lineSkip + m.height;
    if (width > maxTexture_ || height > maxTexture_) {
        PlatformNotice("a text of " + std::to_string(utf8.size()) + " bytes is too large to draw");
        return {};
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return {};
    // Transparent white, so filtering at glyph edges never pulls in black.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        // A blank line draws nothing but keeps its place, since the vertical position comes from
        // i.
        if (l.length == 0) continue;
        std::string run = utf8.substr(l.begin, l.length);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.c_str(), white);
        if (!s) continue;
        // Copies the glyph pixels with their alpha as they are; blending would mix them with the
        // transparent canvas.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // In a canvas 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - l.width) / 2 : width - l.width;
        SDL_Rect dst{x, int(i) * m.lineSkip, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!tex) return {};
    TextTexture out{Wrap(tex, width, height, false), width, height};

    size_t bytes = size_t(width) * height * 4;
    textLru_.push_front(TextEntry{key, out, bytes});
    textIndex_[key] = textLru_.begin();
    textBytes_ += bytes;
    // The newest entry always stays, even if it exceeds the byte limit alone. The key is erased
    // from the index before pop_back, because the string lives in the entry being removed.
    while (textLru_.size() > 1 && (textLru_.size() > kTextCacheMaxEntries || textBytes_ > kTextCacheMaxBytes)) {
        textBytes_ -= textLru_.back().bytes;
        textIndex_.erase(textLru_.back().key);
        textLru_.pop_back();
    }
    return out;
}

}  // namespace platform
