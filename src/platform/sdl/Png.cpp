// PNG files and buffers through SDL_image; no window or renderer needed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "../renderer.h"

namespace platform {
namespace {

SDL_Surface* SurfaceOf(const Image& image) {
    if (!image.Valid()) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

std::optional<Image> ImageOf(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Image img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(size_t(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[size_t(y) * s->w * 4], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

// A growing memory stream for IMG_SavePNG_RW.
struct Buffer {
    std::vector<uint8_t>* out;
    size_t pos;
};

Sint64 BufSize(SDL_RWops* rw) { return Sint64(static_cast<Buffer*>(rw->hidden.unknown.data1)->out->size()); }

Sint64 BufSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b->pos) : Sint64(b->out->size());
    Sint64 p = base + offset;
    if (p < 0) return SDL_SetError("seek before start");
    b->pos = size_t(p);
    return p;
}

size_t BufRead(SDL_RWops* rw, void* ptr, size_t size, size_t num) {
    auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
    if (size == 0 || b->pos >= b->out->size()) return 0;
    size_t n = std::min(num, (b->out->size() - b->pos) / size);
    std::memcpy(ptr, b->out->data() + b->pos, n * size);
    b->pos += n * size;
    return n;
}

size_t BufWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
    size_t bytes = size * num;
    if (b->pos + bytes > b->out->size()) b->out->resize(b->pos + bytes);
    std::memcpy(b->out->data() + b->pos, ptr, bytes);
    b->pos += bytes;
    return num;
}

int BufClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool EncodePNG(const Image& image, const std::string& path) {
    SDL_Surface* s = SurfaceOf(image);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::vector<uint8_t> EncodePNGToMemory(const Image& image) {
    std::vector<uint8_t> out;
    SDL_Surface* s = SurfaceOf(image);
    if (!s) return out;
    Buffer buf{&out, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->size = BufSize;
        rw->seek = BufSeek;
        rw->read = BufRead;
        rw->write = BufWrite;
        rw->close = BufClose;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &buf;
        if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

std::optional<Image> DecodePNG(const std::string& path) { return ImageOf(IMG_Load(path.c_str())); }

std::optional<Image> DecodePNGFromMemory(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return std::nullopt;
    return ImageOf(IMG_LoadTyped_RW(rw, 1, "PNG"));
}

}  // namespace platform
