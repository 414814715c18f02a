#pragma once
// One logger for the whole game. Debug lines are on only when the ad configuration's test switch is
// set; errors always go to standard error. Never log secrets, tokens or personal text.
#include <fmt/format.h>

#include <string>

namespace Log {
void SetDebugEnabled(bool on);
bool DebugEnabled();
void WriteDebug(const std::string& line);
void WriteError(const std::string& line);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    if (DebugEnabled()) WriteDebug(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    WriteError(fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Log
