#pragma once
// The command line of the app.
#include <optional>
#include <string>

#include "engine/Time.h"

struct AppOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/doll-atelier
    bool headless = false;
    std::string scriptPath;
    std::optional<DateTime> now;
    std::optional<uint32_t> seed;
    std::string remoteConfig;     // empty: the default document
    std::string ads;              // test ad network settings, "key=value,..."
    std::string photoPermission = "ask";
    int safeTop = 0, safeBottom = 0;
    bool demo = false;      // the engine's demo scene instead of the game
    std::string assetsDir;  // empty: the build folder the program was built in
};

// Parses argv; on a bad option returns none and sets `error` to one line that names it.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();
// The data directory the options select (created when missing).
std::string ResolveDataDir(const AppOptions& o);
