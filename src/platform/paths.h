#pragma once
// Where the built assets are: art (PNG pictures and their manifest), data (catalogues), sound.
// By default the build folder the program was built in; the app may point elsewhere (--assets).
#include <string>

namespace platform {

std::string AssetsDir();                    // set, else <prefix>/share/doll-atelier when installed, else DA_BUILD_DIR
void SetAssetsDir(const std::string& dir);  // "" restores the default
std::string ArtDir();                       // AssetsDir()/art
std::string DataDir();                      // AssetsDir()/data
std::string SoundDir();                     // AssetsDir()/sound

}  // namespace platform
