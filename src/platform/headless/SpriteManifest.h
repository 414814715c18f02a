#pragma once
// The built art's manifest (sprites.json: trimmed size, canvas size and offset of every picture)
// and its nine-slice borders (slices.json), read once per art folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "../renderer.h"

namespace platform {

class SpriteManifest {
public:
    explicit SpriteManifest(std::string artDir);

    // What is known about `name` (texture left empty); none when there is no such picture. A PNG
    // without a manifest entry counts as untrimmed.
    std::optional<SpriteInfo> Find(const std::string& name);
    std::string PicturePath(const std::string& name) const { return artDir_ + "/" + name + ".png"; }
    const std::string& artDir() const { return artDir_; }

    // Picture and clip names are plain file names: letters, digits, '_', '-', '.', not starting with
    // '.', so no name can reach outside its folder.
    static bool IsPlainName(const std::string& name);

private:
    struct Entry {
        int w = 0, h = 0, cw = 0, ch = 0, ox = 0, oy = 0;
        std::string atlas;
        int ax = 0, ay = 0;
    };
    struct Border {
        int l = 0, t = 0, r = 0, b = 0;
    };
    void Load();

    std::string artDir_;
    bool loaded_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Border> borders_;
};

// The pictures a renderer has loaded, by name, each looked up once (a miss is remembered too). The
// manifest is read again when the art folder changes.
class SpriteCache {
public:
    // `make` turns the manifest's entry into the shared picture (none when it fails); it is called
    // only for names the manifest knows; an unknown name is reported once.
    using Make = std::function<SpriteHandle(SpriteInfo info, const SpriteManifest& manifest)>;
    SpriteHandle Get(const std::string& name, const Make& make);
    void Clear() { sprites_.clear(); }

private:
    std::unique_ptr<SpriteManifest> manifest_;
    std::unordered_map<std::string, SpriteHandle> sprites_;
};

// Width and height from a PNG file's header, without decoding it.
bool ReadPngSize(const std::string& path, int* w, int* h);

}  // namespace platform
