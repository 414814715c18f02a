// PNG files and buffers; no window or renderer needed. Writing goes through libpng itself (the
// compression level is ours to choose, and every write is checked); reading through SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <filesystem>

#include "../renderer.h"

namespace platform {
namespace {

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

// Where libpng's bytes go: a memory buffer, or a file through a buffer of our own so that every
// write(2) is seen and a short one (a full disk) fails the picture.
struct Sink {
    std::vector<uint8_t>* memory = nullptr;
    int fd = -1;
    std::vector<uint8_t> pending;
    bool failed = false;

    static constexpr size_t kChunk = 256 * 1024;

    bool WriteAll(const uint8_t* p, size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            p += w;
            n -= size_t(w);
        }
        return true;
    }
    bool Put(const uint8_t* p, size_t n) {
        if (memory) {
            memory->insert(memory->end(), p, p + n);
            return true;
        }
        pending.insert(pending.end(), p, p + n);
        return pending.size() < kChunk || Drain();
    }
    bool Drain() {
        if (memory || pending.empty()) return true;
        bool ok = WriteAll(pending.data(), pending.size());
        pending.clear();
        return ok;
    }
};

void SinkWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (!sink->Put(data, n)) {
        sink->failed = true;
        png_error(png, "write failed");
    }
}

void SinkFlush(png_structp) {}

// libpng reports trouble by a long jump; say nothing, the caller's result tells.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// The picture into `sink`. libpng's errors long-jump back here, so nothing in this frame has a
// destructor to skip.
bool WritePng(const Image& image, PngLevel level, Sink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, SinkWrite, SinkFlush);
    if (level == PngLevel::Fast) {
        // Measured on screenshots: unfiltered rows at level 1 write five times faster than the
        // default and come out about a third larger.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
    }
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.rgba.data() + size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !sink->failed;
}

bool WriteToFd(const Image& image, PngLevel level, int fd) {
    Sink sink;
    sink.fd = fd;
    sink.pending.reserve(Sink::kChunk + 64 * 1024);
    return WritePng(image, level, &sink) && sink.Drain();
}

// Beside `target` and named after it, unique in this process and among processes.
std::string TemporaryBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path p(target);
    std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                       std::to_string(counter++) + ".tmp";
    return (p.parent_path() / name).string();
}

}  // namespace

bool EncodePNG(const Image& image, const std::string& path, PngLevel level) {
    if (!image.Valid() || path.empty()) return false;
    struct stat st {};
    std::string target = path;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            // A device or a pipe (/dev/stdout, /dev/full): there is no file to replace, so write
            // straight to it, every write and the close checked.
            int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) return false;
            bool ok = WriteToFd(image, level, fd);
            return ::close(fd) == 0 && ok;
        }
        // Through a link the file it names is replaced, not the link.
        std::error_code ec;
        if (std::filesystem::is_symlink(path, ec)) {
            std::filesystem::path real = std::filesystem::canonical(path, ec);
            if (ec) return false;
            target = real.string();
        }
    }
    // A whole picture or none under the name asked for: written beside it, then renamed over it.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = TemporaryBeside(target);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = WriteToFd(image, level, fd);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::vector<uint8_t> EncodePNGToMemory(const Image& image, PngLevel level) {
    std::vector<uint8_t> out;
    if (!image.Valid()) return out;
    Sink sink;
    sink.memory = &out;
    if (!WritePng(image, level, &sink)) out.clear();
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
