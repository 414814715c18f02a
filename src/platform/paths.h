#pragma once
// Where the built assets are: art (PNG pictures and their manifest), data (catalogues), sound.
// By default the build folder the program was built in; the app may point elsewhere (--assets).
#include <string>

namespace platform {

std::string AssetsDir();                    // DA_BUILD_DIR unless set
void SetAssetsDir(const std::string& dir);  // "" restores the default
std::string ArtDir();                       // AssetsDir()/art
std::string DataDir();                      // AssetsDir()/data
std::string SoundDir();                     // AssetsDir()/sound

}  // namespace platform
