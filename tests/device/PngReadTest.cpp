// Our PNG reader gives the pixels SDL_image gives (the library the art tool writes with), for every
// built picture and for every kind of PNG (where SDL_image reads it right); rows land in the caller's memory at its pitch; the game's
// own art may skip the checksums, any other file is checked.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "TestDirs.h"
#include "platform/paths.h"
#include "platform/renderer.h"
#include "platform/sdl/PngRead.h"

using namespace platform;

namespace {

// The picture as SDL_image reads it, as straight RGBA bytes.
std::optional<Image> ThroughSdlImage(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Image img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(size_t(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[size_t(y) * s->w * 4], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

TEST(PngRead, EveryBuiltPictureReadsAsSdlImageReadsIt) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ArtDir(), ec))
        if (e.path().extension() == ".png") files.push_back(e.path().string());
    if (files.empty()) GTEST_SKIP() << "no art built in " << ArtDir();
    bool sawAtlas = false;
    for (const std::string& f : files) {
        auto ours = DecodePNG(f);
        auto theirs = ThroughSdlImage(f);
        ASSERT_TRUE(ours && theirs) << f;
        ASSERT_EQ(ours->width, theirs->width) << f;
        ASSERT_EQ(ours->height, theirs->height) << f;
        ASSERT_TRUE(ours->rgba == theirs->rgba) << f;
        sawAtlas = sawAtlas || f.find("/atlas_") != std::string::npos;
    }
    EXPECT_TRUE(sawAtlas) << "the stored atlas pages are among them";
}

// --- PNGs of every kind, written with libpng ------------------------------------------------------

struct Kind {
    const char* what;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: palette alphas or a colour key
    bool sdlImageMisreads = false;  // SDL_image gives colours that are not in the file
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.what; }

int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette indices
    }
}

// Sample `i` of row `y` as WriteKind writes it (before any packing into 16 bits).
unsigned SampleAt(size_t i, int y, unsigned max, int bitDepth) {
    unsigned v = unsigned((i * 7 + size_t(y) * 13) % (max + 1));
    if (i % 5 == 0) v = bitDepth >= 8 ? 3 : 1;  // some pixels on the colour key
    return v;
}

// A 13 x 9 picture of the kind with varied samples; packed rows as libpng takes them.
bool WriteKind(const Kind& k, const std::string& path) {
    const int w = 13, h = 9;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, k.bitDepth, k.colorType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    const int levels = 1 << std::min(k.bitDepth, 8);
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        png_byte alphas[256];
        for (int i = 0; i < levels; ++i) {
            palette[i] = png_color{png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 5)};
            alphas[i] = png_byte(i * 255 / (levels - 1));
        }
        png_set_PLTE(png, info, palette, levels);
        if (k.transparency) png_set_tRNS(png, info, alphas, levels, nullptr);
    } else if (k.transparency) {
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = png_uint_16(levels - 1 > 3 ? 3 : 1);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const int channels = Channels(k.colorType);
    const size_t samplesPerRow = size_t(w) * channels;
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (size_t i = 0; i < samplesPerRow; ++i) {
                unsigned v = SampleAt(i, y, k.bitDepth == 16 ? 65535u : unsigned(levels - 1), k.bitDepth);
                if (k.bitDepth == 16) {
                    v = v * 257u + unsigned(i);
                    row[i * 2] = png_byte(v >> 8), row[i * 2 + 1] = png_byte(v & 0xFF);
                } else if (k.bitDepth == 8) {
                    row[i] = png_byte(v);
                } else {
                    const size_t bit = i * size_t(k.bitDepth);
                    row[bit / 8] |= png_byte(v << (8 - k.bitDepth - bit % 8));
                }
            }
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

class PngKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(PngKinds, ReadAsSdlImageReadsThem) {
    ScratchDir dir;
    const std::string path = dir / "kind.png";
    ASSERT_TRUE(WriteKind(GetParam(), path));
    auto theirs = ThroughSdlImage(path);
    ASSERT_TRUE(theirs) << IMG_GetError();
    if (GetParam().sdlImageMisreads) {
        // Grey with a colour key (the only such kind here, 8-bit): grey spread to RGB, the key clear.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x) {
                const uint8_t v = uint8_t(SampleAt(size_t(x), y, 255, 8));
                uint8_t* p = &theirs->rgba[(size_t(y) * 13 + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = v == 3 ? 0 : 255;
            }
    }
    auto ours = DecodePNG(path);
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->width, 13);
    EXPECT_EQ(ours->height, 9);
    EXPECT_EQ(ours->rgba, theirs->rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngKinds,
    ::testing::Values(Kind{"RGBA 8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, Kind{"RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                      Kind{"RGBA 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
                      Kind{"RGB 8", PNG_COLOR_TYPE_RGB, 8}, Kind{"RGB 16", PNG_COLOR_TYPE_RGB, 16},
                      Kind{"RGB 8 with a colour key", PNG_COLOR_TYPE_RGB, 8, false, true},
                      Kind{"grey 1", PNG_COLOR_TYPE_GRAY, 1}, Kind{"grey 2", PNG_COLOR_TYPE_GRAY, 2},
                      Kind{"grey 4", PNG_COLOR_TYPE_GRAY, 4}, Kind{"grey 8", PNG_COLOR_TYPE_GRAY, 8},
                      Kind{"grey 16", PNG_COLOR_TYPE_GRAY, 16},
                      Kind{"grey 8 with a colour key", PNG_COLOR_TYPE_GRAY, 8, false, true, true},
                      Kind{"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      Kind{"palette 8", PNG_COLOR_TYPE_PALETTE, 8}, Kind{"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
                      Kind{"palette 8 with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                      Kind{"palette 2 interlaced", PNG_COLOR_TYPE_PALETTE, 2, true}));

// --- rows and checksums ---------------------------------------------------------------------------

Image Pattern(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) img.rgba.push_back(uint8_t(i * 3 + c * 50));
    return img;
}

TEST(PngRead, RowsLandAtTheCallersPitchAndTheGapsAreLeftAlone) {
    const Image img = Pattern(5, 4);
    const std::vector<uint8_t> png = EncodePNGToMemory(img, PngLevel::Fast);
    constexpr size_t kPitch = 5 * 4 + 12;
    std::vector<uint8_t> memory(kPitch * 4, 0xEE);
    int seenW = 0, seenH = 0;
    std::string error;
    ASSERT_TRUE(ReadPngMemory(
        png.data(), png.size(),
        [&](int w, int h, size_t* pitch) {
            seenW = w, seenH = h;
            *pitch = kPitch;
            return memory.data();
        },
        PngChecks::Verify, &error))
        << error;
    EXPECT_EQ(seenW, 5);
    EXPECT_EQ(seenH, 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(0, std::memcmp(&memory[y * kPitch], &img.rgba[size_t(y) * 20], 20)) << "row " << y;
        EXPECT_EQ(std::count(memory.begin() + y * kPitch + 20, memory.begin() + (y + 1) * kPitch, 0xEE), 12);
    }
    // A caller with no room gives up, and the read says so.
    EXPECT_FALSE(ReadPngMemory(png.data(), png.size(), [](int, int, size_t*) { return nullptr; }, PngChecks::Verify,
                               &error));
    EXPECT_FALSE(error.empty());
}

// A picture stored as the atlas pages are (no compression, no row filters), so a byte of the file
// is a byte of a pixel; or, for the cases below, almost so.
struct StoredOptions {
    size_t idatBytes = 8192;  // libpng's chunk size: small ones put block headers across chunk seams
    bool filtered = false;    // libpng picks row filters
    bool interlaced = false;
    bool rgb = false;  // no alpha channel
};

std::vector<uint8_t> Stored(const Image& img, StoredOptions o = {}) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    png_set_compression_level(png, 0);
    png_set_compression_buffer_size(png, o.idatBytes);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, o.filtered ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8,
                 o.rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (o.rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the alpha bytes are dropped on the way
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < img.height; ++y)
            png_write_row(png, const_cast<png_bytep>(&img.rgba[size_t(y) * img.width * 4]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<Image> Read(const std::vector<uint8_t>& bytes, PngChecks checks) {
    Image img;
    std::string error;
    const bool ok = ReadPngMemory(
        bytes.data(), bytes.size(),
        [&](int w, int h, size_t* pitch) {
            img.width = w, img.height = h;
            img.rgba.assign(size_t(w) * h * 4, 0);
            *pitch = size_t(w) * 4;
            return img.rgba.data();
        },
        checks, &error);
    if (!ok) return std::nullopt;
    return img;
}

TEST(PngRead, OurOwnArtMaySkipTheChecksumsAnythingElseIsChecked) {
    const Image img = Pattern(16, 4);
    std::vector<uint8_t> bytes = Stored(img);
    auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, bytes.end());
    // After the chunk type: the zlib header (2 bytes), the stored block's header (5), the first
    // row's filter byte (1); then the pixels of the first row.
    const size_t pixelByte = 9;
    bytes[size_t(idat - bytes.begin()) + 4 + 2 + 5 + 1 + pixelByte] ^= 0x40;

    EXPECT_FALSE(Read(bytes, PngChecks::Verify)) << "a damaged chunk is refused";
    auto skipped = Read(bytes, PngChecks::Skip);
    ASSERT_TRUE(skipped);
    Image want = img;
    want.rgba[pixelByte] ^= 0x40;
    EXPECT_EQ(skipped->rgba, want.rgba) << "unchecked, the flipped bit is the only difference";

    // Cut short, a picture fails either way.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_FALSE(Read(cut, PngChecks::Verify));
    EXPECT_FALSE(Read(cut, PngChecks::Skip));
    std::string error;
    EXPECT_FALSE(ReadPngFile("/nonexistent/da/x.png", [](int, int, size_t*) { return nullptr; }, PngChecks::Skip,
                             &error));
    EXPECT_FALSE(error.empty());
}

struct StoredCase {
    const char* what;
    std::vector<uint8_t> bytes;
    bool copied;  // read straight from the bytes; otherwise left for libpng
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }

std::vector<StoredCase> StoredCases() {
    const Image img = Pattern(150, 120);  // more than one stored block of 64 KiB
    std::vector<uint8_t> cut = Stored(img);
    cut.resize(cut.size() * 2 / 3);
    return {
        {"stored as the atlas pages are", Stored(img), true},
        {"stored in small chunks, headers across their seams", Stored(img, {.idatBytes = 1000}), true},
        {"compressed", EncodePNGToMemory(img, PngLevel::Fast), false},
        {"with row filters", Stored(img, {.filtered = true}), false},
        {"interlaced", Stored(img, {.interlaced = true}), false},
        {"without alpha", Stored(img, {.rgb = true}), false},
        {"cut short", cut, false},
    };
}

class StoredPictures : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredPictures, AreCopiedStraightAndEverythingElseIsLeftToLibpng) {
    const StoredCase& c = GetParam();
    Image straight;
    int calls = 0;
    const StoredPng got = ReadStoredPng(c.bytes.data(), c.bytes.size(), [&](int w, int h, size_t* pitch) {
        ++calls;
        straight.width = w, straight.height = h;
        straight.rgba.assign(size_t(w) * h * 4, 0);
        *pitch = size_t(w) * 4;
        return straight.rgba.data();
    });
    auto checked = Read(c.bytes, PngChecks::Verify);
    if (!c.copied) {
        EXPECT_EQ(got, StoredPng::NotStored);
        EXPECT_EQ(calls, 0) << "nothing was handed out for it";
        // Through the reader as a whole it still reads as libpng reads it (or fails as libpng does).
        auto skipped = Read(c.bytes, PngChecks::Skip);
        ASSERT_EQ(bool(skipped), bool(checked));
        if (checked) {
            EXPECT_EQ(skipped->rgba, checked->rgba);
        }
        return;
    }
    ASSERT_EQ(got, StoredPng::Read);
    ASSERT_TRUE(checked);
    EXPECT_EQ(straight.width, 150);
    EXPECT_EQ(straight.rgba, checked->rgba) << "the same pixels as libpng reads";
    EXPECT_EQ(straight.rgba, Pattern(150, 120).rgba);
    EXPECT_EQ(ReadStoredPng(c.bytes.data(), c.bytes.size(), [](int, int, size_t*) { return nullptr; }),
              StoredPng::NoRoom);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredPictures, ::testing::ValuesIn(StoredCases()));

}  // namespace
