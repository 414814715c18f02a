#include "Script.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace {
bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && out >= 0;
}
}  // namespace

ScriptRunner::ScriptRunner() {
    AddCommand("wait", 1, 1, [](ScriptRunner& r, const ScriptCommand& c, bool first) {
        double s = 0;
        ParseNumber(c.args[0], s);
        if (first) r.waitUntil = r.engine->unscaledTimeD() + s;
        return r.engine->unscaledTimeD() + 1e-9 >= r.waitUntil;
    });
    AddCommand("frames", 1, 1, [](ScriptRunner& r, const ScriptCommand& c, bool first) {
        if (first) r.framesLeft = std::stoi(c.args[0]);
        return --r.framesLeft <= 0;
    });
    AddCommand("quit", 0, 0, [](ScriptRunner& r, const ScriptCommand&, bool) {
        r.engine->RequestQuit();
        return true;
    });
}

void ScriptRunner::AddCommand(const std::string& name, int minArgs, int maxArgs, Handler handler, Validator validator) {
    commands_[name] = Spec{minArgs, maxArgs, std::move(handler), std::move(validator)};
}

bool ScriptRunner::Fail(int code, const ScriptCommand& c, const std::string& why) {
    exitCode = code;
    failure = "script line " + std::to_string(c.line) + ": " + why;
    return true;
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), error);
}

bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
    script_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
        ScriptCommand c;
        c.line = lineNo;
        size_t sp = line.find_first_of(" \t");
        c.name = line.substr(0, sp);
        if (sp != std::string::npos) {
            c.rest = line.substr(line.find_first_not_of(" \t", sp) == std::string::npos ? line.size()
                                                                                          : line.find_first_not_of(" \t", sp));
            std::istringstream words(c.rest);
            std::string w;
            while (words >> w) c.args.push_back(w);
        }
        auto it = commands_.find(c.name);
        if (it == commands_.end()) {
            error = "script line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
            return false;
        }
        int n = static_cast<int>(c.args.size());
        if (n < it->second.minArgs || (it->second.maxArgs >= 0 && n > it->second.maxArgs)) {
            error = "script line " + std::to_string(lineNo) + ": wrong number of arguments for '" + c.name + "'";
            return false;
        }
        if (c.name == "wait") {
            double d;
            if (!ParseNumber(c.args[0], d)) {
                error = "script line " + std::to_string(lineNo) + ": '" + c.args[0] + "' is not a number of seconds";
                return false;
            }
        }
        if (c.name == "frames") {
            char* end = nullptr;
            long v = std::strtol(c.args[0].c_str(), &end, 10);
            if (*end || v < 0 || v > 100000000) {
                error = "script line " + std::to_string(lineNo) + ": '" + c.args[0] + "' is not a frame count";
                return false;
            }
        }
        if (it->second.validator) {
            std::string why = it->second.validator(c);
            if (!why.empty()) {
                error = "script line " + std::to_string(lineNo) + ": " + why;
                return false;
            }
        }
        script_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::Tick(Engine& e) {
    engine = &e;
    if (finished_) return false;
    while (pc_ < script_.size()) {
        const ScriptCommand& c = script_[pc_];
        bool first = !started_;
        started_ = true;
        bool done = commands_[c.name].handler(*this, c, first);
        if (exitCode != 0) {
            finished_ = true;
            e.RequestQuit();
            return false;
        }
        if (!done) return true;
        ++pc_;
        started_ = false;
        if (e.quitRequested()) break;
    }
    finished_ = true;
    e.RequestQuit();
    return false;
}
