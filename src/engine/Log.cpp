/*
 * Sends finished lines to one standard error logger, built on first use, and holds the debug
 * switch as an atomic so several threads may use it.
 */
#include "Log.h"

#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
std::atomic<bool> g_debug{false};
std::shared_ptr<spdlog::logger> Logger() {
    static std::shared_ptr<spdlog::logger> l = [] {
        auto lg = spdlog::stderr_color_mt("doll-atelier");
        lg->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        lg->set_level(spdlog::level::debug);
        return lg;
    }();
    return l;
}
}  // namespace

namespace Log {
void SetDebugEnabled(bool on) { g_debug = on; }
bool DebugEnabled() { return g_debug; }
// Passed as an argument, so braces in the line are not read as format fields.
void WriteDebug(const std::string& line) { Logger()->debug("{}", line); }
void WriteError(const std::string& line) { Logger()->error("{}", line); }
}  // namespace Log
