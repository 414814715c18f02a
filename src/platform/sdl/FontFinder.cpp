// Finding the Chinese font: the families we draw with first, then anything fontconfig knows that
// has the glyphs of the game's name.
#include <fontconfig/fontconfig.h>

#include <string>

#include "SdlRenderer.h"

namespace platform {
namespace {

bool CoversChinese(FcPattern* font) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (FcChar32 c : {0x5A03u, 0x5DE5u, 0x574Au, 0x91D1u, 0x5E01u})  // 娃 工 坊 金 币
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

bool Take(FcPattern* font, std::string* path, int* faceIndex) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    *path = reinterpret_cast<const char*>(file);
    *faceIndex = index;
    return true;
}

}  // namespace

bool FindChineseFont(std::string* path, int* faceIndex) {
    if (!FcInit()) return false;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* want = FcPatternCreate();
    for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC"})
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);

    bool found = false;
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, want, &result)) {
        found = CoversChinese(match) && Take(match, path, faceIndex);
        FcPatternDestroy(match);
    }
    if (!found) {
        // The best match lacks the glyphs: walk every font in order of preference.
        if (FcFontSet* set = FcFontSort(config, want, FcFalse, nullptr, &result)) {
            for (int i = 0; i < set->nfont && !found; ++i) {
                FcPattern* font = FcFontRenderPrepare(config, want, set->fonts[i]);
                if (!font) continue;
                found = CoversChinese(font) && Take(font, path, faceIndex);
                FcPatternDestroy(font);
            }
            FcFontSetDestroy(set);
        }
    }
    FcPatternDestroy(want);
    return found;
}

}  // namespace platform
