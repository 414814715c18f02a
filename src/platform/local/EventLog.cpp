#include <cerrno>
#include <cstring>

#include "platform/analytics.h"
#include "platform/json.h"

namespace platform {

std::unique_ptr<EventLog> EventLog::Open(const std::string& path, std::function<double()> clock, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        if (error) *error = "cannot open the event log " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventLog>(new EventLog(f, std::move(clock)));
}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

std::string EventLog::FormatLine(double t, const std::string& service, const std::string& name,
                                 const EventParams& params) {
    Json line = Json::object();
    line["t"] = t;
    line["service"] = service;
    line["name"] = name;
    Json p = Json::object();
    for (const auto& param : params) {
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    }
    line["params"] = std::move(p);
    return DumpJson(line);
}

void EventLog::Write(const std::string& service, const std::string& name, const EventParams& params) {
    std::lock_guard lock(mutex_);
    const double t = clock_ ? clock_() : 0.0;
    std::string text = FormatLine(t, service, name, params);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace platform
