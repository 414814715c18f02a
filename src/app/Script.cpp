/*
 * Reads an automation script into a list of commands, then plays it against the engine frame by
 * frame. LoadText checks each line against the table filled by AddCommand, so commands must be
 * added before loading, and a mistake in the last line is reported before the first command runs.
 * Tick runs commands in order, passing through finished ones within a single frame and returning
 * when one needs more time. Handlers keep their progress in the runner's public fields, and a
 * non-zero exitCode set by one ends the script.
 */
#include "Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/Engine.h"

namespace {
// The whole argument must be the number: strtod would stop at an embedded NUL and call it done.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Overflow such as 1e999 comes back as infinity and is refused along with "inf" and "nan".
    return end == s.c_str() + s.size() && std::isfinite(out) && out >= 0;
}

bool ParseCount(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    // Checks the form and the range of long only; a minus sign passes, so the caller tests its own
    // limits.
    return errno == 0 && end == s.c_str() + s.size();
}

std::string LineError(int lineNo, const std::string& why) { return "script line " + std::to_string(lineNo) + ": " + why; }
}  // namespace

std::string Echo(std::string_view text) {
    size_t keep = text.size();
    // If a three-byte character fills bytes 199 to 201, text[200] is a continuation byte, so keep
    // drops to 199 and the whole character is left out.
    if (keep > kEchoLimit) {
        keep = kEchoLimit;
        // Back to the start of a UTF-8 character, so none is cut in half.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (size_t i = 0; i < keep; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\0': out += "\\0"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                // Byte 0x1B becomes \x1B: the high half gives 1 and the low half, 11, gives B.
                // Bytes from 0x80 up are copied as they are, which keeps UTF-8 text readable.
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += "'";
    if (keep < text.size()) out += "... (cut, " + std::to_string(text.size()) + " bytes in all)";
    return out;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    const std::string name = "script " + Echo(path);
    // Opened without waiting (a FIFO with no writer would block here for good), then checked on
    // the open file itself, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = name + " is a directory, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error = name + " is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes) {
        // The shift by 20 divides by 1024 * 1024, turning bytes into whole MiB for the message.
        error = name + " is larger than the limit of " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
    } else {
        // Read up to one byte past the limit: a file that grew since fstat is caught too.
        text.clear();
        char buffer[65536];
        ok = true;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal can interrupt the read before any data arrives; that is no error, so it
            // tries again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read " + name + ": " + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<size_t>(n));
            // Tested after each block, so text passes the limit by at most one buffer before the
            // loop ends.
            if (text.size() > kMaxScriptBytes) {
                error = name + " is larger than the limit of " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

ScriptRunner::ScriptRunner() {
    AddCommand("wait", 1, 1, [](ScriptRunner& r, const ScriptCommand& c, bool first) {
        double s = 0;
        ParseNumber(c.args[0], s);
        // The end time is set on the first call only; later calls compare against it. The tiny
        // 1e-9 absorbs rounding from adding up many frame times, which could otherwise cost one
        // more frame.
        if (first) r.waitUntil = r.engine->unscaledTimeD() + s;
        return r.engine->unscaledTimeD() + 1e-9 >= r.waitUntil;
    });
    AddCommand("frames", 1, 1, [](ScriptRunner& r, const ScriptCommand& c, bool first) {
        if (first) r.framesLeft = static_cast<int>(std::strtol(c.args[0].c_str(), nullptr, 10));
        // The call that sets the count also uses one up: "frames 3" goes 2, 1, 0 and finishes on
        // the third call. "frames 0" and "frames 1" both finish on the first.
        return --r.framesLeft <= 0;
    });
    AddCommand("quit", 0, 0, [](ScriptRunner& r, const ScriptCommand&, bool) {
        r.engine->RequestQuit();
        return true;
    });
}

void ScriptRunner::AddCommand(const std::string& name, int minArgs, int maxArgs, Handler handler, Validator validator) {
    // Adding a name again replaces the earlier command. A negative maxArgs means no upper limit.
    commands_[name] = Spec{minArgs, maxArgs, std::move(handler), std::move(validator)};
}

// Returns true so a handler can end with "return r.Fail(...)". The code must not be 0, because
// Tick recognises a failure by exitCode alone.
bool ScriptRunner::Fail(int code, const ScriptCommand& c, const std::string& why) {
    exitCode = code;
    failure = "script line " + std::to_string(c.line) + ": " + why;
    return true;
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::string text;
    return ReadScriptFile(path, text, error) && LoadText(text, error);
}

bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
    script_.clear();
    // Editors on some systems start UTF-8 files with a byte-order mark; it is no part of the script.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                              ? text.substr(kByteOrderMark.size())
                              : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the one in an
        // editor.
        ++lineNo;
        // Removes the rest of a Windows line ending, which would otherwise end up in the text of
        // commands that use c.rest.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw;
        size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character; after a command it is an
        // ordinary argument.
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
        ScriptCommand c;
        c.line = lineNo;
        size_t sp = line.find_first_of(" \t");
        c.name = line.substr(0, sp);
        if (sp != std::string::npos) {
            // For "type  a  b" rest is "a  b" with its inner blanks, while args holds a and b. A
            // command followed only by blanks gets an empty rest.
            c.rest = line.substr(line.find_first_not_of(" \t", sp) == std::string::npos ? line.size()
                                                                                          : line.find_first_not_of(" \t", sp));
            std::istringstream words(c.rest);
            std::string w;
            while (words >> w) c.args.push_back(w);
        }
        auto it = commands_.find(c.name);
        if (it == commands_.end()) {
            error = LineError(lineNo, "unknown command " + Echo(c.name));
            return false;
        }
        int n = static_cast<int>(c.args.size());
        if (n < it->second.minArgs || (it->second.maxArgs >= 0 && n > it->second.maxArgs)) {
            error = LineError(lineNo, "wrong number of arguments for '" + c.name + "'");
            return false;
        }
        // The handler parses the argument again without looking at the result, so a bad number
        // must be stopped here.
        if (c.name == "wait") {
            double d;
            if (!ParseNumber(c.args[0], d) || d > kMaxWaitSeconds) {
                error = LineError(lineNo, Echo(c.args[0]) + " is not a number of seconds from 0 to " +
                                              std::to_string(static_cast<long>(kMaxWaitSeconds)) + " (a day)");
                return false;
            }
        }
        if (c.name == "frames") {
            long v;
            // The upper limit also keeps the count within the int that framesLeft uses.
            if (!ParseCount(c.args[0], v) || v < 0 || v > kMaxFrames) {
                error = LineError(lineNo, Echo(c.args[0]) + " is not a frame count from 0 to " +
                                              std::to_string(kMaxFrames) + " (a day at 60 frames a second)");
                return false;
            }
        }
        if (it->second.validator) {
            std::string why = it->second.validator(c);
            if (!why.empty()) {
                error = LineError(lineNo, why);
                return false;
            }
        }
        script_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::Tick(Engine& e) {
    // Set before any handler runs, because handlers reach the engine through this pointer.
    engine = &e;
    if (finished_) return false;
    while (pc_ < script_.size()) {
        const ScriptCommand& c = script_[pc_];
        // True on a command's first call only; started_ is cleared when the command finishes,
        // ready for the next one.
        bool first = !started_;
        started_ = true;
        // LoadText has already found each name in the table, so this lookup doesn't add an empty
        // entry.
        bool done = commands_[c.name].handler(*this, c, first);
        // Looked at before done, since a failing handler also returns true and would otherwise
        // pass for a finished one.
        if (exitCode != 0) {
            finished_ = true;
            e.RequestQuit();
            return false;
        }
        if (!done) return true;
        ++pc_;
        started_ = false;
        // After a quit request the remaining commands are skipped, even though the frame isn't
        // over.
        if (e.quitRequested()) break;
    }
    // An empty script comes straight here on its first Tick and asks the app to quit.
    finished_ = true;
    e.RequestQuit();
    return false;
}
