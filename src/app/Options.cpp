/*
 * Turns the command line into an AppOptions and picks the folder the game keeps its data in.
 * ParseOptions walks argv once from left to right and stops at the first argument it can't accept,
 * so the error names that one; an option given twice keeps its last value. Number ranges and word
 * choices are checked here, which lets main use the results as they are. Making the data folder is
 * left to ResolveDataDir, so a refused command line creates no such folder.
 */
#include "Options.h"

#include <cstdlib>
#include <filesystem>

#include "Script.h"
#include "platform/local/TestAdNetwork.h"

namespace {
// Takes s only when all of it is one decimal number from lo to hi; out is left alone on failure.
// strtoll itself allows leading blanks and a plus sign, so "+5" passes as 5.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so a value left from earlier
    // would look like a failure.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // For "12x" end stops at the x, and for "abc" it stays at the a; both leave *end non-zero and
    // are refused.
    if (errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    // The limits are written out by hand: 86400 is kMaxWaitSeconds, 5184000 is kMaxFrames and 4
    // MiB is kMaxScriptBytes in Script.h. Change them together.
    return "usage: doll-atelier [--data-dir DIR] [--headless] [--script FILE] [--now YYYY-MM-DDTHH:MM[:SS]]\n"
           "                    [--remote-config URL|none] [--ads KEY=VALUE,...]\n"
           "                    [--photo-permission ask|grant|deny] [--safe-area TOP,BOTTOM] [--seed N]\n"
           "                    [--assets DIR] [--demo]\n"
           "\n"
           "  --data-dir DIR        where the preference store, event log and pictures go\n"
           "  --headless            no window: an offscreen 1080 x 1920 screen, virtual clock, as fast as it can\n"
           "  --script FILE         run an automation script, then quit (exit 0 done, 2 bad script or node,\n"
           "                        3 an expect failed)\n"
           "  --now TIME            the local date and time at start\n"
           "  --remote-config URL   the remote configuration document; none: the service is unavailable\n"
           "  --ads KEY=VALUE,...   the local test ad network's settings (default: every load filled after\n"
           "                        0.5 s, 5 s videos): fill, banner_fill, inter_fill, video_fill,\n"
           "                        rinter_fill, open_fill, showfail, presentfail (chances 0 to 1),\n"
           "                        latency, video, refresh (seconds), micros, currency, precision, seed\n"
           "  --photo-permission A  how the gallery permission question is answered\n"
           "  --safe-area T,B       pixels at the top and bottom taken by a simulated notch and home bar\n"
           "  --seed N              seeds every random draw\n"
           "  --assets DIR          where the built art, sounds and data are\n"
           "  --demo                start the engine's demo screen instead of the game\n"
           "\n"
           "Script commands (one a line, # starts a comment; a regular file of at most 4 MiB):\n"
           "  wait SECONDS (up to 86400) | frames N (up to 5184000) | tap NODE | press NODE | release\n"
           "  drag NODE DX DY [SECONDS]\n"
           "  pointer down|move|up X Y | type TEXT | key NAME | draw | screenshot FILE | dump FILE\n"
           "  expect NODE active|inactive|text TEXT | pause | resume | quit\n"
           "NODE is a path of names from a scene root (Canvas/Panel/btnOk) or //name. Positions and\n"
           "distances are screen pixels with the origin at the bottom-left.\n";
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value isn't read again as an option. The next argument
        // is taken whatever it looks like: "--seed --demo" hands "--demo" to the number check,
        // which refuses it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // An empty folder or file name would quietly mean the default (the player's own data).
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = "option " + a + " needs a name, not an empty text";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            // Not a failure: main compares the error with this exact word, prints the usage text
            // and exits with 0. A bad option standing before --help is still reported instead.
            error = "help";
            return std::nullopt;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!path(o.scriptPath)) return std::nullopt;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = DateTime::Parse(v);
            if (!o.now) {
                error = "option --now: " + Echo(v) + " is not a local time of the form YYYY-MM-DDTHH:MM[:SS]";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long n;
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "option --seed: " + Echo(v) + " is not a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--remote-config") {
            // Uses value, not path, because an empty text is allowed here and means the default
            // document.
            if (!value(o.remoteConfig)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            // Filled only to check the text, then dropped. The text itself is kept in o.ads, and
            // main parses it again without asking for a reason, so mistakes have to be caught
            // here.
            platform::TestAdSettings settings;
            std::string why;
            if (!platform::ParseTestAdSettings(o.ads, settings, &why)) {
                error = "option --ads: " + why;
                return std::nullopt;
            }
        } else if (a == "--photo-permission") {
            if (!value(v)) return std::nullopt;
            // main passes the word on without checking it again, so a new mode has to be added to
            // this test too.
            if (v != "ask" && v != "grant" && v != "deny") {
                error = "option --photo-permission: " + Echo(v) + " is not ask, grant or deny";
                return std::nullopt;
            }
            o.photoPermission = v;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            auto comma = v.find(',');
            long long t, b;
            // Splits at the first comma: "80,40" gives 80 and 40. "80," leaves an empty second
            // part and "80,40,1" leaves "40,1", and ParseInt refuses both. The npos test comes
            // first because npos + 1 would wrap round to 0.
            if (comma == std::string::npos || !ParseInt(v.substr(0, comma), 0, 10000, t) ||
                !ParseInt(v.substr(comma + 1), 0, 10000, b)) {
                error = "option --safe-area: " + Echo(v) + " is not TOP,BOTTOM in pixels";
                return std::nullopt;
            }
            o.safeTop = static_cast<int>(t);
            o.safeBottom = static_cast<int>(b);
        } else {
            // Words without dashes end up here as well, since the program takes no positional
            // arguments.
            error = "unknown option " + Echo(a);
            return std::nullopt;
        }
    }
    return o;
}

std::string ResolveDataDir(const AppOptions& o) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!o.dataDir.empty()) {
        // Used exactly as given, with no doll-atelier folder added below it.
        dir = o.dataDir;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/srv/data the
        // result is /srv/data/doll-atelier.
        dir = fs::path(x) / "doll-atelier";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        dir = fs::path(h) / ".local/share/doll-atelier";
    } else {
        // With neither variable set, the folder is relative to the working directory.
        dir = fs::path(".doll-atelier");
    }
    std::error_code ec;
    // This overload reports failure through ec instead of throwing. The path is returned either
    // way, so the caller must still be ready for a store that won't open there, as main is.
    fs::create_directories(dir, ec);
    return dir.string();
}
