/*
 * Answers picture lookups from two JSON files in the art folder, falling back to a PNG's own
 * header when a picture has no entry. SpriteCache::Get leads the way: it replaces the manifest
 * when the folder has changed, asks Find for the details and keeps whatever the maker returns.
 * Find checks the name before touching the disk and loads the JSON at the first valid one.
 * Malformed entries are skipped singly, so the rest stay usable.
 */
#include "SpriteManifest.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PlatformLog.h"
#include "../paths.h"

namespace platform {
namespace {

// `required` decides only whether a missing file is reported; broken JSON is reported either way,
// and both give the caller nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) PlatformNotice("no sprite manifest at " + path + "; pictures load untrimmed");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        PlatformNotice("unreadable JSON in " + path + "; ignored");
        return std::nullopt;
    }
    return j;
}

// A missing, non-integer, negative or too large value reads as 0, which makes Load drop the entry
// when it is a width or height. The cap of 1048576 also keeps offset plus size well within an int.
int IntField(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return 0;
    long long v = it->get<long long>();
    return v < 0 || v > (1 << 20) ? 0 : int(v);
}

}  // namespace

SpriteManifest::SpriteManifest(std::string artDir) : artDir_(std::move(artDir)) {}

bool SpriteManifest::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

void SpriteManifest::Load() {
    // Set before reading, so a missing or broken file is not tried and reported again at every
    // lookup.
    loaded_ = true;
    if (auto j = ReadJsonFile(artDir_ + "/sprites.json", true)) {
        for (auto& [name, o] : j->items()) {
            if (!o.is_object()) continue;
            Entry e;
            e.w = IntField(o, "w");
            e.h = IntField(o, "h");
            e.cw = IntField(o, "cw");
            e.ch = IntField(o, "ch");
            e.ox = IntField(o, "ox");
            e.oy = IntField(o, "oy");
            // A refused atlas name leaves the atlas empty and its position 0, while the picture's
            // sizes still count.
            if (auto a = o.find("atlas"); a != o.end() && a->is_string() && IsPlainName(a->get<std::string>())) {
                e.atlas = a->get<std::string>();
                e.ax = IntField(o, "ax");
                e.ay = IntField(o, "ay");
            }
            if (e.w <= 0 || e.h <= 0) continue;
            // The canvas grows to hold the trimmed picture: offset 10 and width 50 with a canvas
            // of 40 give 60. An absent canvas size, read as 0, becomes offset plus size the same
            // way.
            if (e.cw < e.ox + e.w) e.cw = e.ox + e.w;
            if (e.ch < e.oy + e.h) e.ch = e.oy + e.h;
            entries_[name] = e;
        }
    }
    if (auto j = ReadJsonFile(artDir_ + "/slices.json", false)) {
        for (auto& [name, a] : j->items()) {
            if (!a.is_array() || a.size() != 4) continue;
            int v[4];
            bool ok = true;
            for (int i = 0; i < 4; ++i) {
                // The range is tested before the cast because converting a double beyond int's
                // range is undefined. One bad number drops the whole border; fractions are cut, so
                // 12.7 becomes 12.
                ok = ok && a[i].is_number() && a[i].get<double>() >= 0 && a[i].get<double>() < 1e5;
                v[i] = ok ? int(a[i].get<double>()) : 0;
            }
            if (ok) borders_[name] = Border{v[0], v[1], v[2], v[3]};
        }
    }
}

std::optional<SpriteInfo> SpriteManifest::Find(const std::string& name) {
    if (!IsPlainName(name)) return std::nullopt;
    if (!loaded_) Load();
    SpriteInfo info;
    info.name = name;
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        const Entry& e = it->second;
        info.width = e.w;
        info.height = e.h;
        info.canvasWidth = e.cw;
        info.canvasHeight = e.ch;
        info.offsetX = e.ox;
        info.offsetY = e.oy;
        info.atlas = e.atlas;
        info.atlasX = e.ax;
        info.atlasY = e.ay;
    } else {
        int w = 0, h = 0;
        if (!ReadPngSize(PicturePath(name), &w, &h)) return std::nullopt;
        info.width = info.canvasWidth = w;
        info.height = info.canvasHeight = h;
    }
    // Borders are looked up apart from the entries, so a picture known only by its PNG can have
    // them too.
    auto b = borders_.find(name);
    if (b != borders_.end()) {
        info.hasBorder = true;
        info.borderLeft = b->second.l;
        info.borderTop = b->second.t;
        info.borderRight = b->second.r;
        info.borderBottom = b->second.b;
    }
    return info;
}

// The outputs are written only on success, after the signature, the header chunk's type and both
// sizes have passed.
bool ReadPngSize(const std::string& path, int* w, int* h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char hdr[24];
    if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (hdr[i] != sig[i]) return false;
    if (hdr[12] != 'I' || hdr[13] != 'H' || hdr[14] != 'D' || hdr[15] != 'R') return false;
    // Each byte is widened to unsigned before shifting, since a high byte shifted as int could
    // reach the sign bit. Bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
    auto be32 = [&](int o) { return (uint32_t(hdr[o]) << 24) | (uint32_t(hdr[o + 1]) << 16) | (uint32_t(hdr[o + 2]) << 8) | hdr[o + 3]; };
    uint32_t W = be32(16), H = be32(20);
    if (W == 0 || H == 0 || W > (1u << 20) || H > (1u << 20)) return false;
    *w = int(W);
    *h = int(H);
    return true;
}

SpriteHandle SpriteCache::Get(const std::string& name, const Make& make) {
    // Handles made from the old folder have to go with its manifest, or they would keep answering
    // for names in the new one.
    if (!manifest_ || manifest_->artDir() != ArtDir()) {
        manifest_ = std::make_unique<SpriteManifest>(ArtDir());
        sprites_.clear();
    }
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    SpriteHandle handle;
    if (auto info = manifest_->Find(name)) {
        handle = make(std::move(*info), *manifest_);
    } else {
        PlatformNotice("missing picture \"" + name + "\" in " + manifest_->artDir());
    }
    // An empty handle from a failed `make` is stored as well, so that name is not tried again
    // until the cache is cleared or the folder changes.
    sprites_.emplace(name, handle);
    return handle;
}

}  // namespace platform
