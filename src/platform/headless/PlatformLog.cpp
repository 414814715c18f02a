/*
 * Writes prefixed lines to standard error under one lock, so notices from several threads take
 * turns.
 */
#include "PlatformLog.h"

#include <cstdio>
#include <mutex>

namespace platform {

void PlatformNotice(const std::string& line) {
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    std::fprintf(stderr, "doll-atelier: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace platform
