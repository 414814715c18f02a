#pragma once
// The ad identifiers and the test switch of the service configuration, from
// assets/data/ads_config.json. A missing or unreadable file leaves the configuration as it is.
#include <string>

struct GameConfigScriptable;

namespace AdsConfigAsset {
const char* FileName();
// Reads the JSON text into the configuration; false (nothing changed) when it is not a valid one.
bool Read(const std::string& text, GameConfigScriptable& config, std::string& appOpenId);
// The shipped file, read from the data folder.
void Load(GameConfigScriptable& config, std::string& appOpenId);
}  // namespace AdsConfigAsset
