#pragma once
// The device layer's own lines on standard error: the few things a player or developer must learn
// (no display, no font, no sound, a missing picture). Debug chatter goes through spdlog instead.
#include <string>

namespace platform {

void PlatformNotice(const std::string& line);

}  // namespace platform
