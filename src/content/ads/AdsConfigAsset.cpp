/*
 * Reads the ad configuration in two steps: Load takes the whole text of the shipped file, and Read
 * parses it and works on copies. The caller's config and appOpenId are written together at the
 * end, once every field has been accepted.
 */
#include "content/ads/AdsConfigAsset.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/json.h"
#include "platform/paths.h"
#include "services/GameConfigScriptable.h"

const char* AdsConfigAsset::FileName() { return "ads_config.json"; }

bool AdsConfigAsset::Read(const std::string& text, GameConfigScriptable& config, std::string& appOpenId) {
    auto doc = platform::ParseJson(text, 8);
    if (!doc || !doc->is_object()) return false;
    AdsConfigData ads = config.adsConfig;
    // The ids are unpacked into plain strings for ReadField and go back through SetID. One refused
    // field ends the && chain, and since only these locals have changed by then, a bad last field
    // cannot leave half of the new ids in config.
    std::string banner = ads.bannerId.GetID(), inter = ads.interId.GetID(), rewarded = ads.rewardedId.GetID(),
                rewardedInter = ads.rewardedInterId.GetID(), native = ads.nativeId.GetID(), open = appOpenId;
    const bool ok = platform::ReadField(*doc, "enableTestID", ads.enableTestID) &&
                    platform::ReadField(*doc, "admobAppID", ads.admobAppID) &&
                    platform::ReadField(*doc, "bannerId", banner) && platform::ReadField(*doc, "interId", inter) &&
                    platform::ReadField(*doc, "rewardedId", rewarded) &&
                    platform::ReadField(*doc, "rewardedInterId", rewardedInter) &&
                    platform::ReadField(*doc, "nativeId", native) && platform::ReadField(*doc, "appOpenId", open);
    if (!ok) return false;
    ads.bannerId.SetID(banner);
    ads.interId.SetID(inter);
    ads.rewardedId.SetID(rewarded);
    ads.rewardedInterId.SetID(rewardedInter);
    ads.nativeId.SetID(native);
    config.adsConfig = ads;
    appOpenId = open;
    return true;
}

void AdsConfigAsset::Load(GameConfigScriptable& config, std::string& appOpenId) {
    std::ifstream in(platform::DataDir() + "/" + FileName(), std::ios::binary);
    // No file is a quiet case; text that Read refuses is logged.
    if (!in) return;
    std::ostringstream s;
    s << in.rdbuf();
    if (!Read(s.str(), config, appOpenId)) Log::Error("{} is not a valid ad configuration; it is ignored", FileName());
}
