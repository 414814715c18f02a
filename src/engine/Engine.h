#pragma once
// The engine object: owns the scene tree, the clocks, the keyed-call scheduler, the tasks, the tweens,
// the main-thread queue and scene loading. Tests create one and drive it on a virtual clock; the app
// creates one and drives it from the device. Static accessors (Time, SceneManager, ...) use the
// current engine.
//
// Frame order (Step):
//   1. platform events and input state          (hooks.pollEvents)
//   2. main-thread queue                         (MainThreadDispatcher)
//   3. pointer event dispatch                    (hooks.dispatchPointer)
//   4. Start of new behaviours
//   5. FixedUpdate, as many 0.02 s steps as the scaled clock has passed
//   6. Update
//   7. keyed calls (Invoke) and tasks
//   8. tweens
//   9. LateUpdate
//  10. end-of-frame tasks
//  11. destruction and scene load
//  12. drawing                                   (hooks.draw)
//  13. committing the preference store
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Coroutine.h"
#include "GameObject.h"
#include "MonoBehaviour.h"
#include "Object.h"
#include "RectTransform.h"
#include "Time.h"
#include "Tween.h"

struct TweenState;
class MainThreadQueue;

struct FrameHooks {
    std::function<void()> pollEvents;
    std::function<void()> dispatchPointer;
    std::function<void()> draw;
    std::function<void()> afterFrame;  // after the commit: screenshots, scripts
};

// What the engine promises beyond the frame order above:
// - Destroy(obj) takes effect at once for the game: from that call on, the object and its components
//   (or the one component) get no Start, Update, LateUpdate or FixedUpdate, their keyed calls, task
//   steps and tweens no longer run, and pointer events pass them by. They are freed at step 11.
// - An object whose destruction has begun is destroyed whole: one that its own OnDisable or OnDestroy
//   moves to another parent is freed all the same (its hooks have run; it could never be active again).
// - Two LoadScene calls in one frame: the last one wins.
// - InvokeRepeating with a period of zero or less runs once a frame.
// - A task stops when its object stops being active in the hierarchy, whether or not its behaviour
//   was disabled first. A task whose body throws ends there; the error is logged with its owner.
// - A behaviour costs nothing per frame until it is first enabled on an active object.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static accessors read: the one stepping, else the latest created that still
    // lives. Never a freed one, whatever order engines are torn down in.
    static Engine* Current() { return current_; }

    // One frame whose clocks advance by dt seconds (unscaled).
    void Step(double dt);
    void StepFrames(int frames, double dt = 1.0 / 60.0);
    // Steps frames of dt until `seconds` of unscaled time have passed.
    void AdvanceSeconds(double seconds, double dt = 1.0 / 60.0);

    void ApplicationPause(bool paused);
    void ApplicationQuit();  // OnApplicationQuit for every live behaviour, then sync the store
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    FrameHooks hooks;

    // Scene tree. The world root holds the scene roots; it is never drawn or found.
    GameObject* world() const { return world_.get(); }
    std::vector<GameObject*> rootObjects() const;

    // Scenes by build index; the builder creates the scene's root objects.
    void RegisterScene(int buildIndex, std::function<void()> builder);
    void LoadScene(int buildIndex);  // at the end of the frame
    int activeSceneIndex() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    double timeD() const { return time_; }
    double unscaledTimeD() const { return unscaledTime_; }

    // This engine's own state, which the static accessors reach while it is current.
    EngineClock& clock() { return clock_; }
    std::mt19937& random() { return random_; }
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainQueue_; }
    // One value of type T per engine, made on first use and freed with the engine (registries of
    // cameras, canvases, layout groups; the fallback camera).
    template <class T>
    T& Local() {
        auto& slot = locals_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Internal services used by behaviours, tweens and objects.
    void RegisterBehaviour(MonoBehaviour* b);
    void UnregisterBehaviour(MonoBehaviour* b);
    void BehaviourEnabled(MonoBehaviour* b);   // OnEnable ran: it updates, and starts if it never has
    void BehaviourDisabled(MonoBehaviour* b);  // OnDisable ran or it is going
    void QueueDestroy(Object* obj, float delay);
    // A period makes it repeat (none: once).
    void AddInvoke(MonoBehaviour* owner, const std::string& key, double delay, std::optional<double> period,
                   std::function<void()> fn);
    void CancelInvoke(const MonoBehaviour* owner, const std::string* key);
    bool IsInvoking(const MonoBehaviour* owner, const std::string* key) const;
    Coroutine StartTask(MonoBehaviour* owner, Task task);
    void StopTask(const MonoBehaviour* owner, Coroutine c);
    void StopTasksOf(const MonoBehaviour* owner);
    size_t pendingInvokeCount() const { return invokes_.size(); }
    size_t runningTaskCount() const;
    size_t updatingBehaviourCount() const;  // enabled on an active object, not going
    void AddTween(std::shared_ptr<TweenState> t);
    int KillTweensOf(const Object* target, bool complete);
    size_t runningTweenCount() const { return tweens_.size(); }

    // Staging: objects created without a parent while a builder runs go under an inactive holder,
    // so their Awake runs after the builder has wired them.
    GameObject* stagingRoot() const { return staging_.empty() ? nullptr : staging_.back(); }
    void PushStaging(GameObject* holder) { staging_.push_back(holder); }
    void PopStaging() { staging_.pop_back(); }
    // An empty inactive root to build under; ReleaseHolder moves nothing and frees it.
    GameObject* MakeHolder();
    void ReleaseHolder(GameObject* holder);
    // Makes every object left in `holder` a scene root (or a root of the builder around), in the
    // order they were built.
    void PromoteHeldRoots(GameObject* holder);

private:
    struct InvokeEntry {
        Ref<MonoBehaviour> owner;
        const MonoBehaviour* ownerRaw;
        std::string key;
        double due;
        double period;
        bool repeating;
        std::function<void()> fn;
        uint64_t seq;
        bool cancelled = false;
    };
    struct TaskEntry {
        Ref<MonoBehaviour> owner;
        const MonoBehaviour* ownerRaw;
        uint64_t id;
        std::vector<Task::Handle> stack;  // the running task and the nested ones it awaits
        double waitUntil = 0;             // for Seconds / RealSeconds
        int resumeFrame = 0;              // earliest frame it may resume on
        bool running = false;
        bool stopped = false;
    };
    struct DestroyEntry {
        Ref<Object> obj;
        double due;
    };

    void MakeCurrent();
    static bool Updates(const MonoBehaviour* b);  // the per-frame passes call it
    static bool Gone(const MonoBehaviour* b);     // destroyed or waiting for destruction
    void RunStarts();
    void RunFixed();
    void RunUpdate(bool late);
    void RunInvokes();
    void RunTasks(bool endOfFrame);
    void RunTweens();
    void RunDestroys();
    void RunSceneLoad();
    void DrainMainThreadQueue();
    bool ResumeTask(TaskEntry& e);  // false when the task has finished or was stopped
    void ArmWait(TaskEntry& e);
    void DestroyTaskFrames(TaskEntry& e);
    void DestroyNow(Object* obj);
    // Runs the hooks of every object and component in `objs`, then frees them; children that are
    // removed together leave their parent in one pass.
    void DestroyBatch(const std::vector<Object*>& objs);
    void CompactBehaviours();

    static inline Engine* current_ = nullptr;
    static inline std::vector<Engine*> live_;  // in creation order

    EngineClock clock_;
    std::mt19937 random_;
    std::shared_ptr<MainThreadQueue> mainQueue_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;

    std::unique_ptr<GameObject> world_;
    std::vector<MonoBehaviour*> behaviours_;  // every live behaviour, for pause and quit
    bool behavioursDirty_ = false;
    std::vector<MonoBehaviour*> running_;     // enabled on an active object: the per-frame passes
    bool runningDirty_ = false;
    std::vector<Ref<MonoBehaviour>> pendingStart_;  // enabled, not yet started
    uint64_t behaviourSeq_ = 0;

    std::vector<InvokeEntry> invokes_;
    uint64_t invokeSeq_ = 0;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    uint64_t taskSeq_ = 0;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<DestroyEntry> destroyQueue_;
    std::vector<GameObject*> staging_;

    std::map<int, std::function<void()>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;

    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    int frame_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

template <class T>
T* FindObjectOfType() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (GameObject* r : e->rootObjects())
        if (auto* t = r->GetComponentInChildren<T>(false)) return t;
    return nullptr;
}

struct Scene {
    int buildIndex = -1;
};

struct SceneManager {
    static void LoadScene(int buildIndex) {
        if (Engine* e = Engine::Current()) e->LoadScene(buildIndex);
    }
    static Scene GetActiveScene() { return Scene{Engine::Current() ? Engine::Current()->activeSceneIndex() : -1}; }
};

struct Application {
    static void Quit() {
        if (Engine* e = Engine::Current()) e->RequestQuit();
    }
};
