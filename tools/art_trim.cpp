// Build step for the art: cuts every rasterised picture down to its visible pixels and records where
// the cut-out sat on its canvas, so layers drawn on one canvas still line up after trimming.
//
//   art_trim trim IN.png OUT.png META.json NAME
//       writes the trimmed picture and a one-entry manifest {NAME: {w,h,cw,ch,ox,oy}}
//   art_trim manifest OUT.json LIST
//       merges the one-entry manifests named in LIST (one path a line) into OUT.json
//
// Transparent pixels next to visible ones take their neighbours' colour (alpha stays 0): filtering
// when the picture is scaled then blends towards the right colour instead of towards black.
#include <SDL.h>
#include <SDL_image.h>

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

int Manifest(const char* out, const char* list) {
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
    if (argc == 4 && std::strcmp(argv[1], "manifest") == 0) return Manifest(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: art_trim trim IN.png OUT.png META.json NAME\n"
                 "       art_trim manifest OUT.json LIST\n");
    return 2;
}
