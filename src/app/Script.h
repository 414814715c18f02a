#pragma once
// Automation scripts: one command per line, '#' starts a comment. The runner is driven once a frame
// (after the frame) and asks the app to quit when the script ends.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Engine;

// Limits no real script comes near; beyond them a script would only run for good.
constexpr size_t kMaxScriptBytes = 4u << 20;                    // 4 MiB of script text
constexpr double kMaxWaitSeconds = 24 * 60 * 60;                // `wait`: a day of game time
constexpr long kMaxFrames = static_cast<long>(kMaxWaitSeconds) * 60;  // `frames`: a day at 60 a second

// Text from a script or the game, fit for one error line: quoted, its first kEchoLimit bytes at most
// (never half a character), control characters and NUL as escapes (\n, \t, \0, \x1B), and a
// marker when it was cut.
constexpr size_t kEchoLimit = 200;
std::string Echo(std::string_view text);

// Reads a script file: only a regular file, at most kMaxScriptBytes. On failure returns false and
// sets `error` to one line naming the problem.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;  // everything after the command word, as written (for `type TEXT`, `expect ... text T`)
};

class ScriptRunner {
public:
    // A handler runs a command; it returns true when the command is finished, false to be called again
    // next frame. It sets `exitCode` (2 or 3) and returns true to stop the script with an error.
    using Handler = std::function<bool(ScriptRunner&, const ScriptCommand&, bool first)>;
    // Checks a command's arguments when the script is read; returns "" or what is wrong with it.
    using Validator = std::function<std::string(const ScriptCommand&)>;

    ScriptRunner();
    // Reads and checks the whole file; on a bad line returns false with one message naming it.
    bool Load(const std::string& path, std::string& error);
    // The same for a script already read; a leading UTF-8 byte-order mark is skipped.
    bool LoadText(const std::string& text, std::string& error);
    void AddCommand(const std::string& name, int minArgs, int maxArgs, Handler handler, Validator validator = nullptr);
    // Stops the script with `code` (2: bad script or node, 3: an expect failed) and one line.
    bool Fail(int code, const ScriptCommand& c, const std::string& why);

    // Called once a frame; returns false once the script has ended (finished or failed).
    bool Tick(Engine& engine);
    bool finished() const { return finished_; }
    int exitCode = 0;
    std::string failure;  // one line, printed by the app when exitCode != 0
    Engine* engine = nullptr;

    // State for commands that span frames.
    double waitUntil = 0;
    int framesLeft = 0;

private:
    struct Spec {
        int minArgs, maxArgs;
        Handler handler;
        Validator validator;
    };
    std::map<std::string, Spec> commands_;
    std::vector<ScriptCommand> script_;
    size_t pc_ = 0;
    bool started_ = false;
    bool finished_ = false;
};
