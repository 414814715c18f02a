#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/analytics.h"
#include "platform/json.h"

namespace platform {

namespace {

// One line on standard error when appending starts failing (a full disk), not one per event.
std::atomic<bool> g_reportedWriteFailure{false};

// Writes all of `text` at the end of the file; false on the first error, with errno set.
bool AppendAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<EventLog> EventLog::Open(const std::string& path, std::function<double()> clock, std::string* error) {
    // Read access too: the last byte tells whether an earlier run left a line without its end.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const int openError = errno;
    if (fd < 0 && openError == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the event log " + path + ": " + std::strerror(openError);
        return nullptr;
    }
    // The stream only holds the descriptor; lines go out with write(2), never through its buffer,
    // so that a failed line can be taken back.
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) {
        const int e = errno;
        ::close(fd);
        if (error) *error = "cannot open the event log " + path + ": " + std::strerror(e);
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

// A line goes in whole or not at all: it is built first, appended, and on a short write (a full
// disk) the file is cut back to where it ended before. A log whose last line was cut off by a
// crash keeps that line as it is; the next one starts on a line of its own.
void EventLog::Write(const std::string& service, const std::string& name, const EventParams& params) {
    try {
        std::lock_guard lock(mutex_);
        const double t = clock_ ? clock_() : 0.0;
        std::string text = FormatLine(t, service, name, params);
        text.push_back('\n');

        const int fd = ::fileno(file_);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) return;
        const off_t before = st.st_size;
        if (before > 0) {
            char last = '\n';
            if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
        }
        if (AppendAll(fd, text)) {
            g_reportedWriteFailure = false;
            return;
        }
        const int e = errno;
        // A file that cannot be cut back keeps its broken tail; the next line then starts anew.
        if (S_ISREG(st.st_mode)) (void)::ftruncate(fd, before);
        if (!g_reportedWriteFailure.exchange(true))
            std::fprintf(stderr, "events: could not append to the event log (%s); events are dropped until it works\n",
                         std::strerror(e));
    } catch (...) {
        // Out of memory building the line: the event is dropped, the log stays whole.
    }
}

}  // namespace platform
