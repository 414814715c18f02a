/*
 * Gives the engine tests a behaviour that turns hook calls into text a test can compare, and a
 * helper that empties that text between steps. Lifecycle and application hooks append to a log
 * owned by the test, while the per-frame hooks only count, so a log does not grow with each frame.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

// Records every hook it receives as "<object>.<Hook>" into a shared log.
class Recorder : public MonoBehaviour {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    std::function<void(Recorder&)> onUpdate, onAwake, onEnable;
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

protected:
    void Awake() override { Rec("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Rec("OnEnable"); if (onEnable) onEnable(*this); }
    void Start() override { Rec("Start"); }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Rec("Quit"); }

private:
    void Rec(const char* what) { log_->push_back(gameObject()->name + "." + what); }
    // Not owned, and must outlive the object, because OnDestroy still writes to it.
    std::vector<std::string>* log_;
};

inline std::vector<std::string> Take(std::vector<std::string>& log) {
    std::vector<std::string> out;
    out.swap(log);
    return out;
}
