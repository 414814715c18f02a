#pragma once
// Automation scripts: one command per line, '#' starts a comment. The runner is driven once a frame
// (after the frame) and asks the app to quit when the script ends.
#include <functional>
#include <map>
#include <string>
#include <vector>

class Engine;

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
