// Build step for the art: cuts every rasterised picture down to its visible pixels and records where
// the cut-out sat on its canvas, so layers drawn on one canvas still line up after trimming.
//
//   art_trim trim IN.png OUT.png META.json NAME
//       writes the trimmed picture and a one-entry manifest {NAME: {w,h,cw,ch,ox,oy}}
//   art_trim manifest OUT.json LIST [ATLAS.json...]
//       merges the one-entry manifests named in LIST (one path a line) into OUT.json; with ATLAS.json
//       (one per atlas), the pictures packed into atlases say where: {"atlas": page, "ax": x, "ay": y}
//   art_trim icon IN.png SCALE OUT.png META.json NAME MAXSIDE [options]
//       the cell picture of a catalogue item: IN is its layer rasterised at SCALE times the doll's
//       canvas; the visible pixels (inside the region, in canvas units, when one is given) are cut
//       out with a small margin and shrunk by area averaging to fit MAXSIDE pixels, so the item fills
//       its cell instead of sitting small on a whole doll's canvas. Options:
//         --region X0,Y0,X1,Y1   only this part of the canvas counts
//         --tint RRGGBB          IN multiplied by a colour (hair and brows in a showcase colour)
//         --over F               a picture of the same canvas drawn over IN, part of the item (the
//                                untinted overlay of a tinted picture)
//         --under F[:MAXY]       drawn under the item and shown whole (a mannequin head; with
//                                MAXY only the canvas above that line)
//         --cover F[:MAXY]       the same, drawn over everything (a head in front of back hair)
//         --card                 the item centred on a soft rounded card, MAXSIDE square
//         --gap X0,X1            the canvas columns X0..X1 taken out first when nothing of the
//                                item lies in them (the space between the eyes, so that a pair
//                                of eyes, brows or cheeks fills the cell)
//         --whole-region         the region is the picture (an item spread over the face, shown
//                                on it), not just the item's visible part
//   art_trim split IN.svg BASE.svg OVERLAY.svg
//       a picture tinted at run time keeps its shine and line art in <g id="overlay">, drawn
//       untinted over the tinted <g id="base">: BASE is IN without the overlay group, OVERLAY is IN
//       without the base group
//   art_trim atlas OUT_DIR PREFIX LIST
//       packs the trimmed pictures named in LIST (one PNG path a line) into pages OUT_DIR/PREFIX_<n>.png
//       (power-of-two sizes, at most 2048 x 2048) and writes OUT_DIR/PREFIX.json {name: {atlas, ax, ay}}.
//       Pictures larger than 256 x 256 in area are left out (they stay pictures of their own).
//       Each picture keeps a 2-pixel frame of its own edge pixels around it, so filtering at its
//       edge reads what it would read at the edge of a picture of its own.
//
// Transparent pixels next to visible ones take their neighbours' colour (alpha stays 0): filtering
// when the picture is scaled then blends towards the right colour instead of towards black.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * w + x) * 4]; }
};

bool Load(const char* path, Pixels& out) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "art_trim: cannot read %s: %s\n", path, IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(size_t(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.at(0, y), static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

bool Save(Pixels& p, const char* path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.w, p.h, 32, p.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path) == 0;
    if (!ok) std::fprintf(stderr, "art_trim: cannot write %s: %s\n", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// An atlas page is read at every start and never shipped anywhere small: it is stored without
// compression or row filters, so loading it is a plain copy (inflating a compressed page cost more
// than the rest of the game's start).
bool SaveStored(const Pixels& p, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "art_trim: cannot write %s\n", path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(p.w), png_uint_32(p.h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_set_compression_level(png, 0);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < p.h; ++y) png_write_row(png, const_cast<png_bytep>(&p.rgba[size_t(y) * p.w * 4]));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "art_trim: cannot write %s\n", path);
    return ok;
}

// Two rings of colour around the visible pixels; enough for drawing at half size and up.
void BleedColour(Pixels& p) {
    std::vector<uint8_t> done(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) done[size_t(y) * p.w + x] = p.at(x, y)[3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> next = done;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (done[size_t(y) * p.w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h || !done[size_t(ny) * p.w + nx]) continue;
                        const uint8_t* q = p.at(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                if (n == 0) continue;
                // Written in place: neighbours read this pass are only ones done before it.
                uint8_t* o = p.at(x, y);
                for (int c = 0; c < 3; ++c) o[c] = uint8_t(sum[c] / n);
                next[size_t(y) * p.w + x] = 1;
            }
        }
        done.swap(next);
    }
}

int Trim(const char* in, const char* out, const char* meta, const std::string& name) {
    Pixels src;
    if (!Load(in, src)) return 1;
    // Colour in fully transparent pixels means nothing; start the bleed from a clean slate.
    for (size_t i = 0; i < src.rgba.size(); i += 4)
        if (src.rgba[i + 3] == 0) src.rgba[i] = src.rgba[i + 1] = src.rgba[i + 2] = 0;

    int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (src.at(x, y)[3] > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }

    Pixels cut;
    int ox = 0, oy = 0;
    if (x1 < 0) {
        // Nothing visible: keep a single transparent pixel so the name still loads.
        cut.w = cut.h = 1;
        cut.rgba.assign(4, 0);
    } else {
        ox = x0;
        oy = y0;
        cut.w = x1 - x0 + 1;
        cut.h = y1 - y0 + 1;
        cut.rgba.resize(size_t(cut.w) * cut.h * 4);
        for (int y = 0; y < cut.h; ++y) std::memcpy(cut.at(0, y), src.at(x0, y0 + y), size_t(cut.w) * 4);
        BleedColour(cut);
    }
    if (!Save(cut, out)) return 1;

    nlohmann::ordered_json j;
    j[name] = {{"w", cut.w}, {"h", cut.h}, {"cw", src.w}, {"ch", src.h}, {"ox", ox}, {"oy", oy}};
    std::ofstream m(meta, std::ios::binary | std::ios::trunc);
    m << j.dump() << "\n";
    if (!m) {
        std::fprintf(stderr, "art_trim: cannot write %s\n", meta);
        return 1;
    }
    return 0;
}


// ---- item icons -----------------------------------------------------------------------------------

// Area-averaged shrink (premultiplied, so transparent pixels give no dark fringe); never enlarges.
Pixels Shrink(Pixels& src, int outW, int outH) {
    Pixels out;
    out.w = outW;
    out.h = outH;
    out.rgba.assign(size_t(outW) * outH * 4, 0);
    const double sx = double(src.w) / outW, sy = double(src.h) / outH;
    for (int oy = 0; oy < outH; ++oy) {
        const double y0 = oy * sy, y1 = y0 + sy;
        for (int ox = 0; ox < outW; ++ox) {
            const double x0 = ox * sx, x1 = x0 + sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int y = int(y0); y < int(std::ceil(y1)) && y < src.h; ++y) {
                const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                if (wy <= 0) continue;
                for (int x = int(x0); x < int(std::ceil(x1)) && x < src.w; ++x) {
                    const double wx = std::min(x1, x + 1.0) - std::max(x0, double(x));
                    if (wx <= 0) continue;
                    const uint8_t* q = src.at(x, y);
                    const double w = wx * wy, a = q[3] / 255.0;
                    for (int c = 0; c < 3; ++c) acc[c] += q[c] * a * w;
                    acc[3] += a * w;
                    area += w;
                }
            }
            uint8_t* o = out.at(ox, oy);
            if (area <= 0 || acc[3] <= 0) continue;
            for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(acc[c] / acc[3] + 0.5, 0.0, 255.0));
            o[3] = uint8_t(std::clamp(acc[3] / area * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return out;
}

// A picture of the same canvas and scale as the icon's own, drawn with it.
struct IconLayer {
    std::string path;
    double maxY = -1;  // canvas units; rows below it are left out (a head without its body)
    Pixels pixels;
};

struct IconOptions {
    const char* region = nullptr;
    bool tinted = false;
    uint8_t tint[3] = {255, 255, 255};
    std::vector<IconLayer> under;  // drawn first and shown whole (a mannequin head under a fringe)
    std::vector<IconLayer> over;   // drawn over the item and part of it (the untinted hair overlay)
    std::vector<IconLayer> cover;  // drawn over everything, not part of the bounds
    bool card = false;
    const char* gap = nullptr;  // X0,X1: canvas columns taken out (the space between the eyes)
    bool wholeRegion = false;   // the region itself is the picture, whatever lies in it
};

// Takes the columns [c0, c1) out of a picture, closing the gap.
void CutColumns(Pixels& p, int c0, int c1) {
    c0 = std::clamp(c0, 0, p.w), c1 = std::clamp(c1, c0, p.w);
    if (c1 == c0) return;
    Pixels out;
    out.w = p.w - (c1 - c0);
    out.h = p.h;
    out.rgba.resize(size_t(out.w) * out.h * 4);
    for (int y = 0; y < p.h; ++y) {
        std::memcpy(out.at(0, y), p.at(0, y), size_t(c0) * 4);
        std::memcpy(out.at(c0, y), p.at(c1, y), size_t(p.w - c1) * 4);
    }
    p = std::move(out);
}

// Straight-alpha "source over destination".
void Over(uint8_t* d, const uint8_t* s) {
    const double sa = s[3] / 255.0, da = d[3] / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        return;
    }
    for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5, 0.0, 255.0));
    d[3] = uint8_t(std::clamp(oa * 255.0 + 0.5, 0.0, 255.0));
}

void Composite(Pixels& dst, Pixels& src, int maxRow) {
    const int rows = maxRow < 0 ? dst.h : std::min(dst.h, maxRow);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < dst.w; ++x) Over(dst.at(x, y), src.at(x, y));
}

bool ParseHex(const char* text, uint8_t out[3]) {
    unsigned v = 0;
    if (!text || std::strlen(text) != 6 || std::sscanf(text, "%6x", &v) != 1) return false;
    out[0] = uint8_t(v >> 16), out[1] = uint8_t(v >> 8), out[2] = uint8_t(v);
    return true;
}

// The card an item sits on in its cell: a soft blush-to-lilac rounded square, so that light items
// (cream hair, a white tee) read against it.
void DrawCard(Pixels& p) {
    const double r = p.w * 0.2;
    const uint8_t top[3] = {0xFF, 0xF5, 0xFA}, bottom[3] = {0xF1, 0xE6, 0xFA};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // Coverage from the distance to the rounded rectangle, one pixel of smoothing.
            const double cx = std::clamp(x + 0.5, r, p.w - r), cy = std::clamp(y + 0.5, r, p.h - r);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r;
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            const double t = double(y) / std::max(1, p.h - 1);
            uint8_t* o = p.at(x, y);
            for (int c = 0; c < 3; ++c) o[c] = uint8_t(top[c] + (bottom[c] - top[c]) * t + 0.5);
            o[3] = uint8_t(cover * 255 + 0.5);
        }
}

// A soft shadow of `item` (8 % of its side below it, blurred), in the ink colour at 20 %.
void DrawShadow(Pixels& card, const Pixels& item, int ox, int oy) {
    const int blur = std::max(1, card.w / 40), drop = std::max(1, card.w / 36);
    std::vector<double> a(size_t(card.w) * card.h, 0.0), tmp(a.size(), 0.0);
    for (int y = 0; y < item.h; ++y)
        for (int x = 0; x < item.w; ++x) {
            const int cx = ox + x, cy = oy + y + drop;
            if (cx < 0 || cy < 0 || cx >= card.w || cy >= card.h) continue;
            a[size_t(cy) * card.w + cx] = const_cast<Pixels&>(item).at(x, y)[3] / 255.0;
        }
    // Two box passes each way: close enough to a gaussian at this size.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < card.h; ++y)
            for (int x = 0; x < card.w; ++x) {
                double s = 0;
                int n = 0;
                for (int k = -blur; k <= blur; ++k)
                    if (x + k >= 0 && x + k < card.w) s += a[size_t(y) * card.w + x + k], ++n;
                tmp[size_t(y) * card.w + x] = s / n;
            }
        for (int y = 0; y < card.h; ++y)
            for (int x = 0; x < card.w; ++x) {
                double s = 0;
                int n = 0;
                for (int k = -blur; k <= blur; ++k)
                    if (y + k >= 0 && y + k < card.h) s += tmp[size_t(y + k) * card.w + x], ++n;
                a[size_t(y) * card.w + x] = s / n;
            }
    }
    for (int y = 0; y < card.h; ++y)
        for (int x = 0; x < card.w; ++x) {
            uint8_t* o = card.at(x, y);
            if (o[3] == 0) continue;
            const double s = 0.2 * a[size_t(y) * card.w + x];
            const uint8_t ink[3] = {0x4A, 0x2F, 0x4F};
            for (int c = 0; c < 3; ++c) o[c] = uint8_t(o[c] * (1 - s) + ink[c] * s + 0.5);
        }
}

int Icon(const char* in, double scale, const char* out, const char* meta, const std::string& name, int maxSide,
         IconOptions& opt) {
    Pixels src;
    if (!Load(in, src) || scale <= 0 || maxSide < 8) return 1;
    for (auto* list : {&opt.under, &opt.over, &opt.cover})
        for (IconLayer& l : *list) {
            if (!Load(l.path.c_str(), l.pixels)) return 1;
            if (l.pixels.w != src.w || l.pixels.h != src.h) {
                std::fprintf(stderr, "art_trim: %s is not the size of %s\n", l.path.c_str(), in);
                return 1;
            }
        }
    if (opt.gap) {
        double g[2];
        if (std::sscanf(opt.gap, "%lf,%lf", &g[0], &g[1]) != 2 || g[1] <= g[0]) {
            std::fprintf(stderr, "art_trim: bad gap %s\n", opt.gap);
            return 1;
        }
        const int c0 = std::clamp(int(g[0] * scale), 0, src.w), c1 = std::clamp(int(g[1] * scale), 0, src.w);
        // Only an empty band goes: a pair of eyes closes up, glasses keep their bridge.
        bool empty = true;
        auto check = [&](Pixels& p) {
            for (int y = 0; y < p.h && empty; ++y)
                for (int x = c0; x < c1 && empty; ++x) empty = p.at(x, y)[3] == 0;
        };
        check(src);
        for (IconLayer& l : opt.over) check(l.pixels);
        if (empty) {
            CutColumns(src, c0, c1);
            for (auto* list : {&opt.under, &opt.over, &opt.cover})
                for (IconLayer& l : *list) CutColumns(l.pixels, c0, c1);
        }
    }
    if (opt.tinted)
        for (size_t i = 0; i < src.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) src.rgba[i + size_t(c)] = uint8_t((src.rgba[i + size_t(c)] * opt.tint[c] + 127) / 255);

    int rx0 = 0, ry0 = 0, rx1 = src.w, ry1 = src.h;
    if (opt.region) {
        double r[4];
        if (std::sscanf(opt.region, "%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]) != 4) {
            std::fprintf(stderr, "art_trim: bad region %s\n", opt.region);
            return 1;
        }
        rx0 = std::clamp(int(r[0] * scale), 0, src.w), ry0 = std::clamp(int(r[1] * scale), 0, src.h);
        rx1 = std::clamp(int(r[2] * scale), rx0, src.w), ry1 = std::clamp(int(r[3] * scale), ry0, src.h);
    }
    // The item's bounds: the picture and what is drawn over it as part of it.
    int x0 = rx1, y0 = ry1, x1 = -1, y1 = -1;
    auto grow = [&](Pixels& p, int rowEnd) {
        for (int y = ry0; y < std::min(ry1, rowEnd); ++y)
            for (int x = rx0; x < rx1; ++x)
                if (p.at(x, y)[3] > 8) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
    };
    grow(src, ry1);
    for (IconLayer& l : opt.over) grow(l.pixels, ry1);
    // What lies under the item is shown whole (the rows it keeps).
    for (IconLayer& l : opt.under) grow(l.pixels, l.maxY < 0 ? ry1 : int(l.maxY * scale));
    if (opt.wholeRegion && opt.region && x1 >= 0) {
        // A spread-out item (blush, freckles) is shown in its place on the face: the whole region,
        // less the margin added below.
        const int margin = std::max(2, int(std::max(rx1 - rx0, ry1 - ry0) * 0.04));
        x0 = rx0 + margin, y0 = ry0 + margin, x1 = rx1 - 1 - margin, y1 = ry1 - 1 - margin;
    }

    Pixels whole;
    whole.w = src.w, whole.h = src.h;
    whole.rgba.assign(src.rgba.size(), 0);
    auto rows = [&](const IconLayer& l) { return l.maxY < 0 ? -1 : int(l.maxY * scale); };
    for (IconLayer& l : opt.under) Composite(whole, l.pixels, rows(l));
    Composite(whole, src, -1);
    for (IconLayer& l : opt.over) Composite(whole, l.pixels, -1);
    for (IconLayer& l : opt.cover) Composite(whole, l.pixels, rows(l));

    Pixels cut;
    if (x1 < 0) {
        cut.w = cut.h = 1;
        cut.rgba.assign(4, 0);
    } else {
        // A margin of 4 % of the longer side keeps outlines off the cell's edge.
        const int margin = std::max(2, int(std::max(x1 - x0, y1 - y0) * 0.04));
        x0 = std::max(rx0, x0 - margin), y0 = std::max(ry0, y0 - margin);
        x1 = std::min(rx1 - 1, x1 + margin), y1 = std::min(ry1 - 1, y1 + margin);
        cut.w = x1 - x0 + 1;
        cut.h = y1 - y0 + 1;
        cut.rgba.resize(size_t(cut.w) * cut.h * 4);
        for (int y = 0; y < cut.h; ++y) std::memcpy(cut.at(0, y), whole.at(x0, y0 + y), size_t(cut.w) * 4);
        // On a card the item keeps a border of card around it.
        const int room = opt.card ? int(maxSide * 0.84) : maxSide;
        const double fit = std::min(1.0, double(room) / std::max(cut.w, cut.h));
        if (fit < 1.0)
            cut = Shrink(cut, std::max(1, int(std::lround(cut.w * fit))), std::max(1, int(std::lround(cut.h * fit))));
        if (opt.card) {
            Pixels card;
            card.w = card.h = maxSide;
            card.rgba.assign(size_t(maxSide) * maxSide * 4, 0);
            DrawCard(card);
            const int ox = (maxSide - cut.w) / 2, oy = (maxSide - cut.h) / 2;
            DrawShadow(card, cut, ox, oy);
            for (int y = 0; y < cut.h; ++y)
                for (int x = 0; x < cut.w; ++x) {
                    uint8_t* d = card.at(ox + x, oy + y);
                    if (d[3] == 0) continue;  // outside the rounded corners
                    const uint8_t a = d[3];
                    Over(d, cut.at(x, y));
                    d[3] = a;
                }
            cut = std::move(card);
        }
        for (size_t i = 0; i < cut.rgba.size(); i += 4)
            if (cut.rgba[i + 3] == 0) cut.rgba[i] = cut.rgba[i + 1] = cut.rgba[i + 2] = 0;
        BleedColour(cut);
    }
    if (!Save(cut, out)) return 1;
    nlohmann::ordered_json j;
    j[name] = {{"w", cut.w}, {"h", cut.h}, {"cw", cut.w}, {"ch", cut.h}, {"ox", 0}, {"oy", 0}};
    std::ofstream m(meta, std::ios::binary | std::ios::trunc);
    m << j.dump() << "\n";
    if (!m) {
        std::fprintf(stderr, "art_trim: cannot write %s\n", meta);
        return 1;
    }
    return 0;
}

int IconMain(int argc, char** argv) {
    // art_trim icon IN SCALE OUT META NAME MAXSIDE [options]
    IconOptions opt;
    int first = 8;
    // The region may also come bare, as the one argument after MAXSIDE (the older form).
    if (argc > 8 && std::strncmp(argv[8], "--", 2) != 0) opt.region = argv[first++];
    for (int k = first; k < argc; ++k) {
        const std::string a = argv[k];
        const bool more = k + 1 < argc;
        auto layer = [&](std::vector<IconLayer>& list) {
            IconLayer l;
            l.path = argv[++k];
            // FILE:MAXY keeps only the rows above MAXY (canvas units).
            if (size_t colon = l.path.rfind(':'); colon != std::string::npos && colon + 1 < l.path.size() &&
                                                  std::isdigit(static_cast<unsigned char>(l.path[colon + 1]))) {
                l.maxY = std::atof(l.path.c_str() + colon + 1);
                l.path.resize(colon);
            }
            list.push_back(std::move(l));
        };
        if (a == "--region" && more) opt.region = argv[++k];
        else if (a == "--tint" && more) {
            if (!ParseHex(argv[++k], opt.tint)) {
                std::fprintf(stderr, "art_trim: bad tint %s (RRGGBB)\n", argv[k]);
                return 2;
            }
            opt.tinted = true;
        } else if (a == "--under" && more) layer(opt.under);
        else if (a == "--over" && more) layer(opt.over);
        else if (a == "--cover" && more) layer(opt.cover);
        else if (a == "--card") opt.card = true;
        else if (a == "--gap" && more) opt.gap = argv[++k];
        else if (a == "--whole-region") opt.wholeRegion = true;
        else {
            std::fprintf(stderr, "art_trim icon: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    return Icon(argv[2], std::atof(argv[3]), argv[4], argv[5], argv[6], std::atoi(argv[7]), opt);
}

// ---- base and overlay of a tinted picture ------------------------------------------------------

// Where the element <g ... id="ID" ...> ... </g> lies in `text` (start of its tag to the end of its
// closing tag); npos when there is none. Nested groups are counted; comments are skipped.
std::pair<size_t, size_t> FindGroup(const std::string& text, const std::string& id) {
    const size_t none = std::string::npos;
    auto isGroupTag = [&](size_t at) {
        if (text.compare(at, 2, "<g") != 0 || at + 2 >= text.size()) return false;
        const char c = text[at + 2];
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
    };
    for (size_t at = text.find('<'); at != none; at = text.find('<', at + 1)) {
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at);
            if (at == none) return {none, none};
            continue;
        }
        if (!isGroupTag(at)) continue;
        const size_t end = text.find('>', at);
        if (end == none) return {none, none};
        const std::string tag = text.substr(at, end - at + 1);
        if (tag.find("id=\"" + id + "\"") == none && tag.find("id='" + id + "'") == none) continue;
        if (tag[tag.size() - 2] == '/') return {at, end + 1};  // an empty group
        int depth = 1;
        for (size_t k = text.find('<', end); k != none; k = text.find('<', k + 1)) {
            if (text.compare(k, 4, "<!--") == 0) {
                k = text.find("-->", k);
                if (k == none) break;
                continue;
            }
            if (text.compare(k, 4, "</g>") == 0 || (text.compare(k, 3, "</g") == 0 && k + 3 < text.size() &&
                                                     (text[k + 3] == ' ' || text[k + 3] == '\n'))) {
                if (--depth == 0) return {at, text.find('>', k) + 1};
            } else if (isGroupTag(k)) {
                const size_t e = text.find('>', k);
                if (e == none) break;
                if (text[e - 1] != '/') ++depth;
            }
        }
        return {none, none};
    }
    return {none, none};
}

bool WriteText(const char* path, const std::string& text) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o << text;
    if (!o) std::fprintf(stderr, "art_trim: cannot write %s\n", path);
    return bool(o);
}

// The tinted base of a picture (its overlay group left out) and its untinted overlay (its base
// group left out), as two SVGs on the same canvas.
int Split(const char* in, const char* baseOut, const char* overlayOut) {
    std::ifstream f(in, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    if (!f) {
        std::fprintf(stderr, "art_trim: cannot read %s\n", in);
        return 1;
    }
    const auto base = FindGroup(text, "base");
    const auto overlay = FindGroup(text, "overlay");
    if (base.first == std::string::npos || overlay.first == std::string::npos) {
        std::fprintf(stderr,
                     "art_trim: %s needs a <g id=\"base\"> (tinted) and a <g id=\"overlay\"> (untinted) group\n", in);
        return 1;
    }
    auto without = [&](std::pair<size_t, size_t> cut) {
        return text.substr(0, cut.first) + text.substr(cut.second);
    };
    return WriteText(baseOut, without(overlay)) && WriteText(overlayOut, without(base)) ? 0 : 1;
}

// ---- atlases --------------------------------------------------------------------------------------

constexpr int kPad = 2, kMaxPage = 2048;
constexpr size_t kMaxPackedArea = 256 * 256;

struct Packed {
    std::string name;
    Pixels pixels;
    int page = -1, x = 0, y = 0;  // top-left of the picture itself (inside its frame)
};

// Shelves, tallest pictures first: simple, and dense enough for a UI kit.
bool PackShelves(std::vector<Packed*>& items, int pageW, int pageH, int page) {
    int x = 0, y = 0, shelf = 0;
    for (Packed* p : items) {
        if (p->page >= 0) continue;
        int w = p->pixels.w + 2 * kPad, h = p->pixels.h + 2 * kPad;
        if (w > pageW || h > pageH) continue;
        if (x + w > pageW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > pageH) continue;  // a shorter one may still fit on this shelf
        p->page = page;
        p->x = x + kPad;
        p->y = y + kPad;
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

void Blit(Pixels& page, const Packed& p) {
    // The picture and its frame: coordinates outside it read its nearest edge pixel.
    const Pixels& s = p.pixels;
    for (int y = -kPad; y < s.h + kPad; ++y)
        for (int x = -kPad; x < s.w + kPad; ++x) {
            int sx = std::clamp(x, 0, s.w - 1), sy = std::clamp(y, 0, s.h - 1);
            std::memcpy(page.at(p.x + x, p.y + y), const_cast<Pixels&>(s).at(sx, sy), 4);
        }
}

int Atlas(const char* outDir, const std::string& prefix, const char* list) {
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "art_trim: cannot read %s\n", list);
        return 1;
    }
    std::vector<Packed> all;
    for (std::string path; std::getline(in, path);) {
        if (path.empty()) continue;
        Packed p;
        std::string file = path.substr(path.find_last_of('/') + 1);
        p.name = file.substr(0, file.size() - 4);
        if (!Load(path.c_str(), p.pixels)) return 1;
        // A large picture gains little from sharing a texture and would make every page that holds
        // it costly to decode at start; it stays a picture of its own.
        if (size_t(p.pixels.w) * size_t(p.pixels.h) > kMaxPackedArea) continue;
        all.push_back(std::move(p));
    }
    std::vector<Packed*> order;
    for (Packed& p : all) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Packed* a, const Packed* b) {
        return a->pixels.h != b->pixels.h ? a->pixels.h > b->pixels.h : a->name < b->name;
    });
    // Fill full-size pages; the last one shrinks to the smallest power of two that holds the rest.
    int page = 0;
    std::vector<std::pair<int, int>> sizes;
    for (size_t left = order.size(); left > 0; ++page) {
        int w = kMaxPage, h = kMaxPage;
        std::vector<Packed*> rest;
        for (Packed* p : order)
            if (p->page < 0) rest.push_back(p);
        // Try smaller pages for what is left, keeping the smallest that takes all of it.
        for (int tw = 64; tw <= kMaxPage; tw *= 2) {
            bool done = false;
            for (int th = tw / 2; th <= kMaxPage && !done; th *= 2) {
                if (th < 64) continue;
                for (Packed* p : rest) p->page = -1;
                PackShelves(rest, tw, th, page);
                done = std::all_of(rest.begin(), rest.end(), [](Packed* p) { return p->page >= 0; });
                if (done) w = tw, h = th;
            }
            if (done) break;
        }
        for (Packed* p : rest) p->page = -1;
        PackShelves(rest, w, h, page);
        size_t placed = std::count_if(rest.begin(), rest.end(), [page](Packed* p) { return p->page == page; });
        if (placed == 0) {
            std::fprintf(stderr, "art_trim: %s is too large for an atlas page\n", rest.front()->name.c_str());
            return 1;
        }
        left -= placed;
        sizes.push_back({w, h});
    }
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    std::map<std::string, const Packed*> byName;
    for (const Packed& p : all) byName[p.name] = &p;
    for (int i = 0; i < int(sizes.size()); ++i) {
        Pixels img;
        img.w = sizes[i].first;
        img.h = sizes[i].second;
        img.rgba.assign(size_t(img.w) * img.h * 4, 0);
        for (const Packed& p : all)
            if (p.page == i) Blit(img, p);
        std::string file = std::string(outDir) + "/" + prefix + "_" + std::to_string(i) + ".png";
        if (!SaveStored(img, file.c_str())) return 1;
    }
    for (auto& [name, p] : byName)
        index[name] = {{"atlas", prefix + "_" + std::to_string(p->page)}, {"ax", p->x}, {"ay", p->y}};
    std::string out = std::string(outDir) + "/" + prefix + ".json";
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << index.dump(1) << "\n";
    return o ? 0 : 1;
}

int Manifest(const char* out, const char* list, const std::vector<const char*>& atlasIndices) {
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "art_trim: cannot read %s\n", list);
        return 1;
    }
    std::map<std::string, nlohmann::ordered_json> all;  // sorted by name: a stable file
    std::string path;
    while (std::getline(in, path)) {
        if (path.empty()) continue;
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        auto j = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
        if (!f || j.is_discarded() || !j.is_object()) {
            std::fprintf(stderr, "art_trim: unreadable %s\n", path.c_str());
            return 1;
        }
        for (auto& [k, v] : j.items()) all[k] = v;
    }
    for (const char* atlasIndex : atlasIndices) {
        std::ifstream f(atlasIndex, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        auto j = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
        if (!f || j.is_discarded() || !j.is_object()) {
            std::fprintf(stderr, "art_trim: unreadable %s\n", atlasIndex);
            return 1;
        }
        for (auto& [k, v] : j.items())
            if (auto it = all.find(k); it != all.end())
                for (auto& [field, value] : v.items()) it->second[field] = value;
    }
    std::string text = "{\n";
    bool first = true;
    for (auto& [k, v] : all) {
        text += (first ? "  " : ",\n  ") + nlohmann::json(k).dump() + ": " + v.dump();
        first = false;
    }
    text += "\n}\n";
    // Leave an unchanged manifest alone, so nothing that reads it rebuilds for nothing.
    std::ifstream old(out, std::ios::binary);
    std::stringstream oldText;
    if (old) oldText << old.rdbuf();
    if (old && oldText.str() == text) return 0;
    old.close();
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << text;
    return o ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "trim") == 0) return Trim(argv[2], argv[3], argv[4], argv[5]);
    if (argc >= 4 && std::strcmp(argv[1], "manifest") == 0)
        return Manifest(argv[2], argv[3], std::vector<const char*>(argv + 4, argv + argc));
    if (argc >= 8 && std::strcmp(argv[1], "icon") == 0) return IconMain(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "split") == 0) return Split(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "atlas") == 0) return Atlas(argv[2], argv[3], argv[4]);
    std::fprintf(stderr,
                 "usage: art_trim trim IN.png OUT.png META.json NAME\n"
                 "       art_trim manifest OUT.json LIST [ATLAS.json...]\n"
                 "       art_trim icon IN.png SCALE OUT.png META.json NAME MAXSIDE [--region X0,Y0,X1,Y1]\n"
                 "                [--tint RRGGBB] [--under F[:MAXY]] [--over F] [--cover F[:MAXY]] [--card]\n"
                 "                [--gap X0,X1] [--whole-region]\n"
                 "       art_trim split IN.svg BASE.svg OVERLAY.svg\n"
                 "       art_trim atlas OUT_DIR PREFIX LIST\n");
    return 2;
}
