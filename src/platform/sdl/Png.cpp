// PNG files and buffers; no window or renderer needed. Both ways go through libpng itself: the
// compression level is ours to choose and every write is checked; reading lands in the caller's
// memory with no surface or conversion in between.
#include <fcntl.h>
#include <png.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "../renderer.h"
#include "PngRead.h"

namespace platform {
namespace {

// --- reading -------------------------------------------------------------------------------------

void OnPngWarningQuiet(png_structp, png_const_charp) {}

// What libpng reads from and where its complaint goes; plain data, as it lives across long jumps.
struct Source {
    FILE* file = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;
    char why[160] = {};
};

[[noreturn]] void OnReadError(png_structp png, png_const_charp message) {
    auto* src = static_cast<Source*>(png_get_error_ptr(png));
    if (src && !src->why[0]) std::snprintf(src->why, sizeof src->why, "%s", message ? message : "unreadable");
    png_longjmp(png, 1);
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (n > src->size - src->pos) png_error(png, "the data ends early");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// The transforms that turn any PNG into 8-bit RGBA: 16-bit samples cut to their high byte, no
// gamma applied, a transparent colour key becoming alpha 0 (its colour kept), grey spread to RGB.
int SetRgbaTransforms(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    else if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// Everything libpng does, behind its long jump; nothing here has a destructor to skip.
bool Decode(Source* src, const PngRowsFor& rows, PngChecks checks) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, src, OnReadError, OnPngWarningQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (src->file) png_init_io(png, src->file);
    else png_set_read_fn(png, src, ReadFromMemory);
    if (checks == PngChecks::Skip) {
        // Our own build output: checksumming every byte of a stored atlas page cost as much as
        // copying it.
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    }
    png_read_info(png, info);
    const int passes = SetRgbaTransforms(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 65535 || h > 65535 || png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unsupported picture size or layout");
    size_t pitch = 0;
    uint8_t* first = rows(int(w), int(h), &pitch);
    if (!first || pitch < size_t(w) * 4) png_error(png, "no room for the picture");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, first + size_t(y) * pitch, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- stored pictures, copied straight ------------------------------------------------------------

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Span {
    const uint8_t* p;
    size_t n;
};

// The zlib stream of a PNG is its IDAT chunks' data end to end; this reads it across their seams.
class IdatReader {
public:
    explicit IdatReader(const std::vector<Span>& chunks) : chunks_(chunks) {}
    // The next `n` bytes, handed to `piece` as they lie in the file; false when the stream is shorter.
    template <typename Fn>
    bool Take(size_t n, Fn&& piece) {
        while (n > 0) {
            if (chunk_ == chunks_.size()) return false;
            const Span& c = chunks_[chunk_];
            const size_t k = std::min(n, c.n - at_);
            if (k > 0) piece(c.p + at_, k);
            at_ += k;
            n -= k;
            if (at_ == c.n) ++chunk_, at_ = 0;
        }
        return true;
    }
    bool Bytes(uint8_t* out, size_t n) {
        return Take(n, [&out](const uint8_t* p, size_t k) {
            std::memcpy(out, p, k);
            out += k;
        });
    }

private:
    const std::vector<Span>& chunks_;
    size_t chunk_ = 0, at_ = 0;
};

// The pixel bytes of a stored picture as pieces of the file, in order, with each row's filter
// byte still in front of it; none when the file is not such a picture.
bool StoredPieces(const uint8_t* data, size_t size, int* width, int* height, std::vector<Span>* pieces) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
    const uint8_t* ihdr = data + 8;
    if (Be32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return false;
    const uint32_t w = Be32(ihdr + 8), h = Be32(ihdr + 12);
    // 8-bit RGBA, deflate, the standard filters, not interlaced.
    if (w == 0 || h == 0 || w > 65535 || h > 65535 || ihdr[16] != 8 || ihdr[17] != 6 || ihdr[18] != 0 ||
        ihdr[19] != 0 || ihdr[20] != 0)
        return false;
    std::vector<Span> idat;
    for (size_t pos = 8 + 25; pos + 12 <= size;) {
        const uint32_t len = Be32(data + pos);
        const uint8_t* type = data + pos + 4;
        if (len > size - pos - 12) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.push_back(Span{data + pos + 8, len});
        } else if (!idat.empty() || std::memcmp(type, "IEND", 4) == 0) {
            break;  // the image data is whole
        } else if (!(type[0] & 0x20)) {
            return false;  // a critical chunk we do not expect (a suggested palette, say)
        }
        pos += 12 + size_t(len);
    }
    if (idat.empty()) return false;
    IdatReader in(idat);
    uint8_t z[2];
    if (!in.Bytes(z, 2) || (z[0] & 0x0F) != 8 || (z[0] * 256 + z[1]) % 31 != 0 || (z[1] & 0x20)) return false;
    const size_t rowBytes = 1 + size_t(w) * 4, total = rowBytes * h;
    size_t got = 0;
    pieces->clear();
    for (bool last = false; !last;) {
        // A stored block: its three header bits, padding to the byte, then LEN and its complement.
        uint8_t head[5];
        if (!in.Bytes(head, 5) || ((head[0] >> 1) & 3) != 0) return false;
        last = head[0] & 1;
        const unsigned len = head[1] | head[2] << 8, nlen = head[3] | head[4] << 8;
        if ((len ^ nlen) != 0xFFFF || len > total - got) return false;
        if (!in.Take(len, [pieces](const uint8_t* p, size_t k) { pieces->push_back(Span{p, k}); })) return false;
        got += len;
    }
    if (got != total) return false;
    // Every row unfiltered.
    size_t offset = 0;
    for (const Span& s : *pieces) {
        for (size_t r = (offset + rowBytes - 1) / rowBytes * rowBytes; r < offset + s.n; r += rowBytes)
            if (s.p[r - offset] != 0) return false;
        offset += s.n;
    }
    *width = int(w);
    *height = int(h);
    return true;
}

bool Finish(bool ok, const Source& src, std::string* error) {
    if (!ok && error) *error = src.why[0] ? src.why : "not a readable PNG";
    return ok;
}

std::optional<Image> DecodeToImage(Source* src) {
    Image img;
    const PngRowsFor rows = [&img](int w, int h, size_t* pitch) {
        img.width = w;
        img.height = h;
        img.rgba.resize(size_t(w) * h * 4);
        *pitch = size_t(w) * 4;
        return img.rgba.data();
    };
    if (!Decode(src, rows, PngChecks::Verify)) return std::nullopt;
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

// --- writing -------------------------------------------------------------------------------------

// libpng reports trouble by a long jump; say nothing, the caller's result tells.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The picture into `sink`. libpng's errors long-jump back here, so nothing in this frame has a
// destructor to skip.
bool WritePng(const Image& image, PngLevel level, Sink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarningQuiet);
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

StoredPng ReadStoredPng(const uint8_t* data, size_t size, const PngRowsFor& rows) {
    int w = 0, h = 0;
    std::vector<Span> pieces;
    if (!StoredPieces(data, size, &w, &h, &pieces)) return StoredPng::NotStored;
    size_t pitch = 0;
    uint8_t* first = rows(w, h, &pitch);
    if (!first || pitch < size_t(w) * 4) return StoredPng::NoRoom;
    const size_t rowBytes = 1 + size_t(w) * 4;
    size_t offset = 0;  // in the image data, filter bytes counted
    for (const Span& s : pieces) {
        for (size_t i = 0; i < s.n;) {
            const size_t row = (offset + i) / rowBytes, col = (offset + i) % rowBytes;
            if (col == 0) {  // the filter byte
                ++i;
                continue;
            }
            const size_t k = std::min(s.n - i, rowBytes - col);
            std::memcpy(first + row * pitch + (col - 1), s.p + i, k);
            i += k;
        }
        offset += s.n;
    }
    return StoredPng::Read;
}

bool ReadPngFile(const std::string& path, const PngRowsFor& rows, PngChecks checks, std::string* error) {
    if (checks == PngChecks::Skip) {
        // Our own art: mapped, so a stored atlas page is one copy from the page cache into the rows.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            ::close(fd);
            if (map != MAP_FAILED) {
                const auto* bytes = static_cast<const uint8_t*>(map);
                bool ok = false;
                switch (ReadStoredPng(bytes, size_t(st.st_size), rows)) {
                    case StoredPng::Read: ok = true; break;
                    case StoredPng::NoRoom:
                        if (error) *error = "no room for the picture";
                        break;
                    case StoredPng::NotStored: ok = ReadPngMemory(bytes, size_t(st.st_size), rows, checks, error); break;
                }
                ::munmap(map, size_t(st.st_size));
                return ok;
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    Source src;
    src.file = std::fopen(path.c_str(), "rbe");
    if (!src.file) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    const bool ok = Decode(&src, rows, checks);
    std::fclose(src.file);
    return Finish(ok, src, error);
}

bool ReadPngMemory(const uint8_t* data, size_t size, const PngRowsFor& rows, PngChecks checks, std::string* error) {
    Source src;
    src.data = data;
    src.size = data ? size : 0;
    return Finish(Decode(&src, rows, checks), src, error);
}

std::optional<Image> DecodePNG(const std::string& path) {
    Source src;
    src.file = std::fopen(path.c_str(), "rbe");
    if (!src.file) return std::nullopt;
    std::optional<Image> img = DecodeToImage(&src);
    std::fclose(src.file);
    return img;
}

std::optional<Image> DecodePNGFromMemory(const uint8_t* data, size_t size) {
    if (!data || size == 0) return std::nullopt;
    Source src;
    src.data = data;
    src.size = size;
    return DecodeToImage(&src);
}

}  // namespace platform
