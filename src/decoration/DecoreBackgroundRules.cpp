/*
 * Turns a background id and picture name into one of three multipliers, which IsStretched later
 * reads back as a drawing mode. Id 0 is settled before any name is looked at; other names are
 * matched exactly against two fixed lists, the special one first.
 */
#include "decoration/DecoreBackgroundRules.h"

#include <algorithm>

#include "decoration/DecoreCatalogAssets.h"

namespace DecoreBackgroundRules {

namespace {
bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

const std::vector<std::string>& SpecialNames() {
    static const std::vector<std::string> kNames;
    return kNames;
}

const std::vector<std::string>& DefaultNames() {
    static const std::vector<std::string> kNames = {"bg1",       "bg2",       "bg3",       "bg4",
                                                    "bg5",       "bg6",       "bg_house1", "bg_house2",
                                                    "bg_house3", "bg_house4", "bg_house5"};
    return kNames;
}

float PixelPerUnit(int id, const std::string& picture) {
    if (id == 0) return kDefault;
    if (Listed(SpecialNames(), picture)) return kSpecial;
    if (Listed(DefaultNames(), picture)) return kDefault;
    return kNormal;
}

float PixelPerUnit(int id, const DecoreItemConfigScriptable* config) {
    // Without a config, or with an id outside the catalogue, the name is empty and Listed rejects
    // it, so a non-zero id gets kNormal.
    return PixelPerUnit(id, config ? config->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, id) : std::string());
}

// Exact comparison works on a value passed on unchanged from PixelPerUnit; one altered by
// arithmetic may not match.
bool IsStretched(float pixelPerUnit) { return pixelPerUnit == kDefault; }

bool IsSpecialBackground(const std::string& picture) { return Listed(DefaultNames(), picture); }

}  // namespace DecoreBackgroundRules
