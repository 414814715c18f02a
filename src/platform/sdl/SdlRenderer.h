#pragma once
// The renderer on SDL_Renderer: the GPU through SDL where there is one, SDL's software renderer
// otherwise (and always under the headless device). Text through SDL_ttf with a font that covers
// Chinese, found through fontconfig.
#include <SDL.h>
#include <SDL_ttf.h>

#include <future>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../device.h"
#include "../headless/SpriteManifest.h"
#include "../renderer.h"

namespace platform {

class SdlTexture;

// Textures still alive when the renderer goes away are released with it; this is how they find out.
struct SdlTextureRegistry {
    std::unordered_set<SdlTexture*> live;
};

class SdlTexture : public Texture {
public:
    SdlTexture(const void* owner, SDL_Texture* tex, int w, int h, bool target,
               std::shared_ptr<SdlTextureRegistry> registry);
    ~SdlTexture() override;
    SDL_Texture* sdl() const { return tex_; }
    void Release();
    // Every pixel fully opaque, kept in the screen's own format (see SdlRenderer::opaqueFormat_).
    bool opaque = false;
    // For an opaque picture drawn see-through: the same pixels as an ordinary RGBA texture, made
    // the first time it is needed (blending from the screen's format rounds differently).
    mutable SDL_Texture* seeThrough = nullptr;

private:
    SDL_Texture* tex_;
    std::shared_ptr<SdlTextureRegistry> registry_;
};

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SpriteHandle LoadSprite(const std::string& name) override;
    TexturePtr CreateTexture(const Image& image) override;
    void DrawTriangles(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) override;
    void PushClip(const RectI& rect) override;
    void PopClip() override;
    RectI CurrentClip() const override;
    TextTexture RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align) override;
    int MeasureText(const std::string& utf8, int pixelSize, bool bold) override;
    FontMetrics GetFontMetrics(int pixelSize, bool bold) override;
    size_t FitText(const std::string& utf8, int pixelSize, bool bold, int maxWidth, int* fitWidth) override;
    bool HasFont() const override;
    TexturePtr CreateTarget(int w, int h) override;
    void SetTarget(const Texture* target) override;
    void Clear(const Color& c) override;
    using Renderer::ReadPixels;
    bool ReadPixels(const Texture* target, Image& out) override;
    void Present() override;
    int OutputWidth() const override;
    int OutputHeight() const override;
    std::string Name() const override { return name_; }

    // Where the game's screen area sits in the window (the device tells us on every resize).
    void SetScreenArea(const Letterbox& box);
    SDL_Renderer* sdl() const { return renderer_; }

    // On by default: opaque pictures made from now on are kept in the screen's format and drawn
    // without blending where nothing makes them see-through. Off, they are kept and drawn as any
    // other picture (the tests compare the two).
    void SetOpaqueFastPath(bool on) { opaqueFastPath_ = on; }

    // Batches handed to SDL since the last reset (one per DrawTriangles that drew).
    int drawCalls() const { return drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

    // How many rendered text runs are cached, and how many bytes of pixels they hold.
    size_t textCacheEntries() const { return textLru_.size(); }
    size_t textCacheBytes() const { return textBytes_; }
    static constexpr size_t kTextCacheMaxEntries = 512;
    static constexpr size_t kTextCacheMaxBytes = 64u << 20;

private:
    SDL_Texture* SdlOf(const Texture* t) const;
    SDL_Texture* CurrentSdlTarget() const;
    void ApplyTarget();  // target, viewport and clip into SDL
    void ApplyClip();
    TTF_Font* Font(int pixelSize, bool bold);
    TexturePtr Wrap(SDL_Texture* tex, int w, int h, bool target);
    // The rows (RGBA bytes, alpha all 255) as a texture in opaqueFormat_; null on failure.
    SDL_Texture* OpaqueTexture(const uint8_t* rgba, int w, int h, size_t pitch);
    SDL_Texture* SeeThrough(const SdlTexture& opaque);
    bool UseOpaqueFormat(const uint8_t* rgba, int w, int h, size_t pitch) const;
    // One of the game's own picture files as a texture; none (and `why`) when it cannot be read.
    TexturePtr TextureFromPng(const std::string& path, std::string* why);

    SDL_Renderer* renderer_;
    std::string name_;
    bool software_ = false;
    int maxTexture_ = 16384;
    // SDL's software rasteriser blends a scaled picture through an intermediate picture the size of
    // where it lands (a full-screen backdrop: 8 MB made, filled and blended every frame). A fully
    // opaque picture in the screen's own format and drawn without blending is stretched straight
    // onto the screen, to the same pixels. 0 where this does not apply (a GPU, another format).
    uint32_t opaqueFormat_ = 0;
    bool opaqueFastPath_ = true;
    std::shared_ptr<SdlTextureRegistry> registry_;

    Letterbox screen_;
    std::weak_ptr<const Texture> target_;
    std::vector<RectI> clips_;
    std::vector<SDL_Color> colors_;  // scratch for vertex colours, grows only
    std::vector<float> snappedXY_;   // scratch for whole-pixel positions on the software renderer
    std::vector<Vertex> splitVerts_;  // scratch for batches cut up for the software rasteriser
    std::vector<int> splitIndices_;
    int drawCalls_ = 0;

    SpriteCache sprites_;
    // Atlas pages by name, loaded with the first picture on them.
    TexturePtr AtlasPage(const std::string& page, const SpriteManifest& manifest);
    std::string atlasDir_;
    std::unordered_map<std::string, TexturePtr> atlasPages_;

    // Fonts by size and weight; text textures by everything RenderText takes, least recently used
    // dropped first. The font file is looked for through fontconfig on a thread of its own from the
    // moment the renderer exists (reading fontconfig's setup costs milliseconds), and waited for
    // when the first text is measured or drawn.
    struct FontChoice {
        bool found = false;
        std::string path;
        int index = 0;
    };
    std::future<FontChoice> fontSearch_;
    int fontState_ = 0;  // 0 not looked for, 1 found, -1 missing
    std::string fontPath_;
    int fontIndex_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct TextEntry {
        std::string key;
        TextTexture text;
        size_t bytes;
    };
    std::list<TextEntry> textLru_;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex_;
    size_t textBytes_ = 0;
};

// SDL's software rasteriser overflows on a textured triangle whose pixel area times its texel
// coordinates passes 32 bits. Fills `outV`/`outI` with the batch cut into triangles small enough
// (upright quads, which SDL blits, stay whole) and returns true; false when no triangle needed it
// (a batch whose bounding box is small enough is not even looked at triangle by triangle).
bool SplitLargeTriangles(const Vertex* v, int n, const int* indices, int ni, int textureW, int textureH,
                         std::vector<Vertex>& outV, std::vector<int>& outI);

// The file and face index of a font covering Chinese, through fontconfig; false when none.
bool FindChineseFont(std::string* path, int* faceIndex);

}  // namespace platform
