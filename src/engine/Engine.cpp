/*
 * Drives the game one frame at a time: Step advances the clocks, then runs input, starts, fixed
 * and normal updates, timed calls, tasks, tweens, late updates, destroys, scene loading and
 * drawing in a fixed order. Callbacks may add, cancel or disable things while a phase is running,
 * so the phases walk their lists by index up to the size seen at the start, mark dead entries, and
 * close the gaps afterwards. Objects asked to be destroyed with QueueDestroy stay allocated until
 * RunDestroys, late in the frame. One engine is current at a time, and the free clock and random
 * accessors read from it.
 */
#include "Engine.h"

#include <algorithm>
#include <exception>

#include "Log.h"
#include "MainThreadDispatcher.h"
#include "Random.h"
#include "TweenState.h"
#include "platform/preferences.h"

namespace {
// With a fixed step of 0.02 this allows 0.2 s of scaled time per frame.
constexpr int kMaxFixedStepsPerFrame = 10;
// Keeps a repeating call with a very short period from holding up the frame. Runs beyond the cap
// are still due and continue in the next frame.
constexpr int kMaxCatchUpPerInvoke = 1000;
}  // namespace

Engine::Engine() : random_(std::random_device{}()), mainQueue_(std::make_shared<MainThreadQueue>()) {
    live_.push_back(this);
    // Made current before the world root exists, so code reached by creating it already finds this
    // engine through Current().
    MakeCurrent();
    world_ = GameObject::CreateWorldRoot();
}

Engine::~Engine() {
    // Tear the tree down with its hooks while this engine is current.
    MakeCurrent();
    // rootObjects() returns a separate list, so removing roots from the world does not disturb
    // this loop. Holders are not in it and go with world_ below.
    for (GameObject* r : rootObjects()) DestroyNow(r);
    for (auto& t : tasks_) DestroyTaskFrames(*t);
    tasks_.clear();
    invokes_.clear();
    tweens_.clear();
    world_.reset();
    locals_.clear();  // registries and the fallback camera, while still current
    mainQueue_->Close();
    std::erase(live_, this);
    // Cleared first so that no pointer to this engine remains; the most recently created survivor
    // then takes over, and with none left CurrentClock and Random use their fallbacks.
    current_ = nullptr;
    if (!live_.empty()) live_.back()->MakeCurrent();
    else MainThreadDispatcher::SetCurrentQueue(nullptr);
}

void Engine::MakeCurrent() {
    if (current_ == this) return;
    current_ = this;
    MainThreadDispatcher::SetCurrentQueue(mainQueue_);
}

// The result is a reference into whichever engine is current at the time of the call. One kept
// across a change of engine still refers to the earlier engine's clock.
EngineClock& CurrentClock() {
    if (Engine* e = Engine::Current()) return e->clock();
    static EngineClock none;  // read before any engine exists
    return none;
}

std::mt19937& Random::Generator() {
    if (Engine* e = Engine::Current()) return e->random();
    static std::mt19937 none{std::random_device{}()};
    return none;
}

// A snapshot in sibling order, inactive roots included. Holders are left out so that a scene still
// being built does not show up among the roots.
std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (int i = 0; i < world_->childCount(); ++i) {
        GameObject* g = world_->GetChild(i);
        if (!g->isHolder_) out.push_back(g);
    }
    return out;
}

// The holder is inactive, so what is built under it is not active in the hierarchy until
// PromoteHeldRoots moves it out.
GameObject* Engine::MakeHolder() {
    GameObject* h = GameObject::Create("<holder>", world_.get());
    h->isHolder_ = true;
    h->SetActive(false);
    return h;
}

// Anything still under the holder is destroyed with it, so roots that should survive must be
// promoted first.
void Engine::ReleaseHolder(GameObject* holder) {
    if (holder) DestroyNow(holder);
}

// ---- frame --------------------------------------------------------------------------------------

void Engine::Step(double dt) {
    if (!(dt >= 0)) dt = 0;  // also NaN
    MakeCurrent();
    inFrame_ = true;
    ++frame_;
    // A negative time scale counts as zero, so scaled time cannot run backwards. With dt 0.02 and
    // a scale of 0.5, scaled time moves by 0.01.
    double scale = std::max(0.0f, clock_.timeScale);
    double scaled = dt * scale;
    // The totals are summed as doubles and copied to the float clock afterwards, so float rounding
    // does not build up over a long session.
    unscaledTime_ += dt;
    time_ += scaled;
    clock_.frameCount = frame_;
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.unscaledDeltaTime = static_cast<float>(dt);
    clock_.time = static_cast<float>(time_);
    clock_.unscaledTime = static_cast<float>(unscaledTime_);
    // This is the sum of the dt values passed in, not a reading of the system clock, so stepping
    // by hand gives repeatable times.
    clock_.realtimeSinceStartup = static_cast<float>(unscaledTime_);

    // Input and queued calls come before RunStarts, so a behaviour they enable can get its Start
    // and first Update in this same frame.
    if (hooks.pollEvents) hooks.pollEvents();
    DrainMainThreadQueue();
    if (hooks.dispatchPointer) hooks.dispatchPointer();
    RunStarts();
    fixedAccumulator_ += scaled;
    RunFixed();
    RunUpdate(false);
    RunInvokes();
    RunTasks(false);
    RunTweens();
    RunUpdate(true);
    RunTasks(true);
    // Freeing waits until the update, task and tween passes are over, because those hold raw
    // pointers. The scene load follows, so drawing already shows the new scene.
    RunDestroys();
    RunSceneLoad();
    if (hooks.draw) hooks.draw();
    if (auto* prefs = platform::CurrentPreferences()) prefs->CommitFrame();
    // Compacting moves behaviours to other slots, so it must stay outside the passes that walk
    // running_ by index.
    CompactBehaviours();
    inFrame_ = false;
    if (hooks.afterFrame) hooks.afterFrame();
}

void Engine::StepFrames(int frames, double dt) {
    // A quit requested during a frame lets that frame finish and stops before the next one.
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::AdvanceSeconds(double seconds, double dt) {
    // The last step is shortened to land on the target: 0.05 s with dt 0.02 gives steps of 0.02,
    // 0.02 and 0.01. Ending 1e-9 early avoids an extra frame from rounding. dt must be positive,
    // or time would not move towards the end.
    double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end && !quitRequested_) Step(std::min(dt, std::max(1e-6, end - unscaledTime_ + 1e-9)));
}

void Engine::DrainMainThreadQueue() { mainQueue_->Drain(); }

void Engine::ApplicationPause(bool paused) {
    MakeCurrent();
    // Handlers may destroy or add behaviours, so the loop works on a copy of references and looks
    // each one up just before its call. Disabled behaviours are told too, as long as they are
    // awake.
    std::vector<Ref<MonoBehaviour>> live(behaviours_.begin(), behaviours_.end());
    for (auto& r : live)
        if (MonoBehaviour* b = r.get(); b && !b->destroyed_ && b->awoken_) b->OnApplicationPause(paused);
    // Synced after the handlers, so that preferences they set while pausing are included.
    if (paused)
        if (auto* prefs = platform::CurrentPreferences()) prefs->Sync();
}

void Engine::ApplicationQuit() {
    MakeCurrent();
    std::vector<Ref<MonoBehaviour>> live(behaviours_.begin(), behaviours_.end());
    for (auto& r : live)
        if (MonoBehaviour* b = r.get(); b && !b->destroyed_ && b->awoken_) b->OnApplicationQuit();
    // Comes after the quit handlers for the same reason as on pause: they may still store values.
    if (auto* prefs = platform::CurrentPreferences()) prefs->Sync();
}

// ---- behaviours ---------------------------------------------------------------------------------

void Engine::RegisterBehaviour(MonoBehaviour* b) {
    b->engine_ = this;
    // RunStarts sorts by this number, which is what makes Start follow the order of adding.
    b->addedSeq_ = ++behaviourSeq_;
    // Remembering the slot lets UnregisterBehaviour find the entry without a search;
    // CompactBehaviours keeps it up to date.
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Engine::UnregisterBehaviour(MonoBehaviour* b) {
    // Takes it out of running_ as well, so that neither list keeps a pointer to a behaviour about
    // to go.
    BehaviourDisabled(b);
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
        // The slot is emptied rather than erased, since erasing would shift the others and make
        // their stored indices wrong.
        behaviours_[b->registryIndex_] = nullptr;
        behavioursDirty_ = true;
    }
    b->registryIndex_ = SIZE_MAX;
}

void Engine::BehaviourEnabled(MonoBehaviour* b) {
    // SIZE_MAX means "not in running_", so enabling twice does not add a second entry. A behaviour
    // enabled again after being disabled goes to the end and updates after those that stayed
    // enabled.
    if (b->runIndex_ == SIZE_MAX) {
        b->runIndex_ = running_.size();
        running_.push_back(b);
    }
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.emplace_back(b);
    }
}

void Engine::BehaviourDisabled(MonoBehaviour* b) {
    // The comparison makes a repeated call harmless, as SIZE_MAX is below no size. A queued start
    // is left in pendingStart_, where RunStarts drops it if the behaviour is still disabled.
    if (b->runIndex_ < running_.size() && running_[b->runIndex_] == b) {
        running_[b->runIndex_] = nullptr;
        runningDirty_ = true;
    }
    b->runIndex_ = SIZE_MAX;
}

// Behaviours that are enabled but still waiting for Start are counted as well.
size_t Engine::updatingBehaviourCount() const {
    size_t n = 0;
    for (MonoBehaviour* b : running_)
        if (b && !b->isPendingDestroy()) ++n;
    return n;
}

void Engine::CompactBehaviours() {
    // Closes gaps in place, keeping the order and rewriting the index field it is given: [A, null,
    // B] becomes [A, B], with B's index going from 2 to 1.
    auto compact = [](std::vector<MonoBehaviour*>& v, size_t MonoBehaviour::*index) {
        size_t w = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (MonoBehaviour* b = v[i]) {
                b->*index = w;
                v[w++] = b;
            }
        v.resize(w);
    };
    if (behavioursDirty_) compact(behaviours_, &MonoBehaviour::registryIndex_);
    if (runningDirty_) compact(running_, &MonoBehaviour::runIndex_);
    behavioursDirty_ = runningDirty_ = false;
}

bool Engine::Updates(const MonoBehaviour* b) {
    // A component is marked with its object, so its own mark is enough here.
    return b && b->started_ && b->enabledActive_ && !b->isPendingDestroy();
}

// Unlike Updates, this ignores whether the behaviour is enabled, so timed calls and tasks carry on
// while their owner is merely disabled.
bool Engine::Gone(const MonoBehaviour* b) {
    return !b || b->destroyed_ || b->isPendingDestroy() || !b->gameObject() || b->gameObject()->isPendingDestroy();
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<MonoBehaviour>> batch;
    // The queue is emptied before any Start runs, so behaviours enabled from within a Start
    // collect in a fresh queue and start next frame.
    batch.swap(pendingStart_);
    // In the order the behaviours were added, whatever order they were enabled in.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<MonoBehaviour>& a, const Ref<MonoBehaviour>& b) {
        // References whose behaviour has gone sort as 0 and are skipped in the loop below.
        const MonoBehaviour* x = a.get();
        const MonoBehaviour* y = b.get();
        return (x ? x->addedSeq_ : 0) < (y ? y->addedSeq_ : 0);
    });
    for (auto& r : batch) {
        MonoBehaviour* b = r.get();
        if (!b) continue;
        // Cleared before the checks, so an entry dropped here can be queued again by
        // BehaviourEnabled.
        b->startQueued_ = false;
        if (b->destroyed_ || b->started_ || b->isPendingDestroy() || b->gameObject()->isPendingDestroy()) continue;
        // Disabled again before its first frame: it is queued anew when it is next enabled.
        if (!b->enabledActive_) continue;
        // Set before the call, so a Start that disables and re-enables its own behaviour does not
        // queue a second Start.
        b->started_ = true;
        b->Start();
    }
}

void Engine::RunFixed() {
    int steps = 0;
    const double step = clock_.fixedDeltaTime > 0 ? clock_.fixedDeltaTime : 0.02;
    // Whole steps are taken and the rest is kept: 0.05 accumulated with a step of 0.02 gives two
    // steps and leaves 0.01. The small tolerance stops rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        // Read anew for each step, so an already started behaviour that is enabled during one step
        // joins the next.
        const size_t n = running_.size();
        for (size_t i = 0; i < n; ++i)
            if (MonoBehaviour* b = running_[i]; Updates(b)) b->FixedUpdate();
    }
    // After a 0.5 s stall with a 0.02 step, ten steps use up 0.2 s and the other 0.3 s is
    // discarded.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // don't spiral after a long stall
}

void Engine::RunUpdate(bool late) {
    // Objects are only freed at the end of the frame, so raw pointers hold for the whole pass (a
    // behaviour disabled meanwhile leaves a null); behaviours enabled during the pass wait for the
    // next frame.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = running_[i];
        if (!Updates(b)) continue;
        if (late) b->LateUpdate();
        else b->Update();
    }
}

// ---- keyed calls --------------------------------------------------------------------------------

void Engine::AddInvoke(MonoBehaviour* owner, const std::string& key, double delay, std::optional<double> period,
                       std::function<void()> fn) {
    if (!owner || !fn) return;
    if (!(delay > 0)) delay = 0;  // also NaN
    // The due time is in scaled time, so these calls stand still while the time scale is zero. The
    // sequence number settles the order of calls due at the same moment.
    InvokeEntry e{Ref<MonoBehaviour>(owner), owner, key, time_ + delay, period.value_or(0), period.has_value(),
                  std::move(fn), ++invokeSeq_};
    invokes_.push_back(std::move(e));
}

// A null key cancels all of the owner's calls. The expired test matters because a new behaviour
// may sit at the address of a freed one. Entries are flagged, not erased, since RunInvokes may be
// holding indices into the vector.
void Engine::CancelInvoke(const MonoBehaviour* owner, const std::string* key) {
    for (auto& e : invokes_)
        if (e.ownerRaw == owner && !e.owner.expired() && (!key || e.key == *key)) e.cancelled = true;
}

bool Engine::IsInvoking(const MonoBehaviour* owner, const std::string* key) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (!key || e.key == *key)) return true;
    return false;
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = time_ + 1e-9;
    // Sorted by due time, then by sequence number, with the index carried along. Calls added by
    // callbacks are not in this list and wait for a later frame.
    std::vector<std::pair<std::pair<double, uint64_t>, size_t>> due;
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        const InvokeEntry& e = invokes_[i];
        if (!e.cancelled && e.due <= now) due.push_back({{e.due, e.seq}, i});
    }
    std::sort(due.begin(), due.end());
    for (auto& [order, idx] : due) {
        // Catches up on missed repeats, counting from the previous due time so the rhythm does not
        // drift. With a period of 0.1, due at 1.0 and the clock at 1.25, it runs for 1.0, 1.1 and
        // 1.2 and is next due at 1.3. One entry catches up fully before the next begins.
        for (int run = 0; run < kMaxCatchUpPerInvoke; ++run) {
            InvokeEntry& e = invokes_[idx];  // re-read: callbacks may grow the vector
            if (e.cancelled || e.due > now) break;
            if (Gone(e.owner.get())) {
                e.cancelled = true;
                break;
            }
            // Copied because the callback may add calls, and growing the vector would move the
            // function while it is running. For the same reason e must not be used after fn().
            std::function<void()> fn = e.fn;
            const bool oncePerFrame = !e.repeating || !(e.period > 0);
            if (!e.repeating) e.cancelled = true;           // a one-shot is spent before it runs
            else if (!(e.period > 0)) e.due = time_ + 1e-6;  // no positive period: once a frame
            else e.due += e.period;
            fn();
            if (oncePerFrame) break;
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// ---- tasks --------------------------------------------------------------------------------------

size_t Engine::runningTaskCount() const {
    size_t c = 0;
    for (auto& t : tasks_)
        if (!t->stopped && !t->stack.empty()) ++c;
    return c;
}

Coroutine Engine::StartTask(MonoBehaviour* owner, Task task) {
    // A refused start returns an empty Coroutine, and the body does not run at all.
    if (!owner || !task.valid() || Gone(owner)) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Debug("task not started: '{}' is inactive", owner->name());
        return {};
    }
    owner->hadTasks_ = true;
    auto e = std::make_unique<TaskEntry>();
    e->owner = Ref<MonoBehaviour>(owner);
    e->ownerRaw = owner;
    e->id = ++taskSeq_;
    // The entry takes over the coroutine frame here; from now on ResumeTask or DestroyTaskFrames
    // must destroy it.
    e->stack.push_back(task.release());
    // Entries are allocated one by one, so this pointer stays good even if the body starts more
    // tasks and tasks_ grows.
    TaskEntry* raw = e.get();
    tasks_.push_back(std::move(e));
    Coroutine c{raw->id};
    ResumeTask(*raw);  // runs at once up to its first wait
    return c;
}

// Frames go innermost first, since a child may refer to locals of the parent awaiting it. The task
// must be suspended: destroying a coroutine while it runs is undefined, which is why the stop
// methods just set a flag on a running one.
void Engine::DestroyTaskFrames(TaskEntry& e) {
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it)
        if (*it) it->destroy();
    e.stack.clear();
    e.stopped = true;
}

// Both the id and the owner must match, so a behaviour cannot stop another's task with its handle.
void Engine::StopTask(const MonoBehaviour* owner, Coroutine c) {
    for (auto& t : tasks_)
        if (t->id == c.id && t->ownerRaw == owner) {
            if (t->running) t->stopped = true;  // freed when it next suspends
            else DestroyTaskFrames(*t);
        }
}

void Engine::StopTasksOf(const MonoBehaviour* owner) {
    for (auto& t : tasks_)
        if (t->ownerRaw == owner && !t->stopped) {
            if (t->running) t->stopped = true;
            else DestroyTaskFrames(*t);
        }
}

// Turns the innermost frame's wait into a time and an earliest frame for RunTasks to test. Seconds
// follow scaled time, RealSeconds unscaled time.
void Engine::ArmWait(TaskEntry& e) {
    auto& p = e.stack.back().promise();
    switch (p.wait) {
        case WaitKind::Seconds:
            e.waitUntil = time_ + p.amount;
            // Even a wait of zero seconds lasts until the next frame.
            e.resumeFrame = frame_ + 1;
            break;
        case WaitKind::RealSeconds:
            e.waitUntil = unscaledTime_ + p.amount;
            e.resumeFrame = frame_ + 1;
            break;
        case WaitKind::EndOfFrame:
            // May resume in this very frame if the late task pass is still to come. A task that
            // waits again during that pass has already been visited, so it goes on next frame.
            e.resumeFrame = frame_;
            break;
        default:
            e.resumeFrame = frame_ + 1;
            break;
    }
}

// Runs a task until it has to wait or ends; the back of the stack is the innermost coroutine. When
// P awaits C the stack goes from [P] to [P, C], and once C is done P resumes within the same call.
// Returns true while the task still has something to wait for.
bool Engine::ResumeTask(TaskEntry& e) {
    e.running = true;
    while (!e.stack.empty()) {
        Task::Handle h = e.stack.back();
        h.resume();
        // The body may have stopped its own task during resume(), so this is tested before its
        // result is looked at.
        if (e.stopped) break;
        // An error in a child ends its parents too; it is not passed up for an awaiting parent to
        // catch.
        if (h.promise().error) {
            // A throwing body ends the whole task; the game goes on.
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            const MonoBehaviour* owner = e.owner.get();
            Log::Error("a task of '{}' stopped: it threw {}", owner ? owner->name() : std::string("?"), what);
            e.stopped = true;
            break;
        }
        if (h.promise().done) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the awaiting parent goes on at once
        }
        if (h.promise().wait == WaitKind::Child) {
            Task::Handle child = h.promise().child;
            // The stack now holds the child, so the promise lets go of it. Resetting the wait
            // keeps the parent from appearing to await the same child again later.
            h.promise().child = {};
            h.promise().wait = WaitKind::None;
            e.stack.push_back(child);
            continue;
        }
        ArmWait(e);
        break;
    }
    e.running = false;
    // The coroutine is suspended by now, so a stop requested while it ran can be carried out.
    if (e.stopped) {
        DestroyTaskFrames(e);
        return false;
    }
    return !e.stack.empty();
}

void Engine::RunTasks(bool endOfFrame) {
    // Tasks started during this pass have already run to their first wait and are not visited
    // until a later pass.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskEntry& e = *tasks_[i];
        if (e.stopped || e.stack.empty()) continue;
        // Its owner went, or its object stopped being active: the task ends, even when the
        // behaviour had been disabled before the object went inactive.
        if (Gone(e.owner.get()) || !e.owner->gameObject()->activeInHierarchy()) {
            DestroyTaskFrames(e);
            continue;
        }
        auto& p = e.stack.back().promise();
        bool isEnd = p.wait == WaitKind::EndOfFrame;
        // The normal pass skips end-of-frame waits and the late pass takes nothing else, so the
        // two calls per frame split the tasks between them.
        if (isEnd != endOfFrame || frame_ < e.resumeFrame) continue;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::Seconds: ready = time_ + 1e-9 >= e.waitUntil; break;
            case WaitKind::RealSeconds: ready = unscaledTime_ + 1e-9 >= e.waitUntil; break;
            // A missing predicate counts as fulfilled, so the task does not wait forever.
            case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
            default: ready = true; break;
        }
        if (ready) ResumeTask(e);
    }
    std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& t) { return t->stopped || t->stack.empty(); });
}

// ---- tweens -------------------------------------------------------------------------------------

void Engine::AddTween(std::shared_ptr<TweenState> t) { tweens_.push_back(std::move(t)); }

// Matches tweens by animated target or by owner and returns how many were stopped. With complete
// set, Complete() is called on each before it is marked killed. They leave the list in the next
// RunTweens.
int Engine::KillTweensOf(const Object* target, bool complete) {
    int killed = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (t->killed || t->finished || t->target.expired()) continue;
        if (t->targetRaw != target && t->ownerRaw != target) continue;
        ++killed;
        if (complete) t->Complete();
        t->killed = true;
    }
    return killed;
}

void Engine::RunTweens() {
    const size_t n = tweens_.size();
    const float sdt = Time::deltaTime, udt = Time::unscaledDeltaTime;
    for (size_t i = 0; i < n; ++i) {
        // Holding a shared pointer keeps the tween alive if a callback adds tweens and the vector
        // reallocates. Tweens added during this pass first advance next frame.
        std::shared_ptr<TweenState> t = tweens_[i];
        if (t->killed || t->finished) continue;
        if (t->target.expired()) {
            t->killed = true;  // its target is gone: dropped without a word
            continue;
        }
        if (t->target.dying()) continue;  // going at the end of this frame; dropped then
        t->Advance(t->unscaled ? udt : sdt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed || t->finished; });
}

// ---- destruction and scenes --------------------------------------------------------------------

void Engine::QueueDestroy(Object* obj, float delay) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        if (g == world_.get()) return;
        // Marked at once, so that Updates and Gone reject it for the rest of the frame. With a
        // delay it carries on as normal until due.
        if (delay <= 0) g->MarkPendingDestroy();
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<RectTransform*>(c)) return;  // the transform goes only with its object
        if (delay <= 0) c->MarkPendingDestroyFlag();
    }
    destroyQueue_.push_back({Ref<Object>(obj), time_ + std::max(0.0f, delay)});
}

// Takes effect within the call instead of at the end of the frame, so the caller must not use obj
// afterwards.
void Engine::DestroyNow(Object* obj) { DestroyBatch({obj}); }

void Engine::DestroyBatch(const std::vector<Object*>& objs) {
    // 1. Hooks, in the order asked; each object's subtree children first. Every object whose hooks
    //    run is doomed, even if a hook then moves it elsewhere.
    std::vector<Ref<GameObject>> doomed;
    for (Object* obj : objs) {
        if (!obj) continue;
        if (auto* g = dynamic_cast<GameObject*>(obj)) {
            // hooksRan_ covers an object listed together with its ancestor: the ancestor's pass
            // has already dealt with it.
            if (g == world_.get() || !g->parent_ || g->hooksRan_) continue;
            g->MarkPendingDestroy();
            g->RunDisableAndDestroyHooks(doomed);
        } else if (auto* c = dynamic_cast<Component*>(obj)) {
            GameObject* owner = c->gameObject();
            c->MarkPendingDestroyFlag();
            // The component's own destroy hook might get it freed, so it is removed only if this
            // reference still finds it.
            Ref<Component> still(c);
            c->EngineDestroy();
            if (still && owner) owner->RemoveComponentNow(c);
        }
    }
    if (doomed.empty()) return;
    // 2. Free them. An object goes with its parent when that parent goes too; the others leave their
    //    parents, one pass over each parent's children however many leave it.
    std::vector<GameObject*> alive;
    alive.reserve(doomed.size());
    for (auto& r : doomed)
        if (GameObject* g = r.get()) {
            // Set on all doomed objects before any parent is examined, as the next loop depends on
            // it. If P and its child C are both doomed, only P is detached and C is freed as part
            // of it.
            g->freeing_ = true;
            alive.push_back(g);
        }
    std::vector<GameObject*> parents;
    for (GameObject* g : alive) {
        GameObject* p = g->parent_;
        if (!p || p->freeing_) continue;
        g->leaving_ = true;
        // The flag puts a parent on the list once, however many of its children leave.
        if (!p->pruneChildren_) {
            p->pruneChildren_ = true;
            parents.push_back(p);
        }
    }
    // Detached objects are collected here and freed after all the child lists are whole again, so
    // no destructor runs while a list is half moved.
    std::vector<std::unique_ptr<GameObject>> trash;
    for (GameObject* p : parents) {
        p->pruneChildren_ = false;
        auto& kids = p->children_;
        // Moves the remaining children forward over the gaps, which preserves sibling order: [A,
        // x, B] becomes [A, B].
        auto keep = kids.begin();
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if ((*it)->leaving_) {
                (*it)->parent_ = nullptr;
                trash.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        kids.erase(keep, kids.end());
    }
    trash.clear();
}

void Engine::RunDestroys() {
    // Destroys asked for by OnDestroy handlers are carried out in the same pass.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<DestroyEntry> later;
        std::vector<Object*> now;
        for (auto& d : destroyQueue_) {
            if (d.due > time_ + 1e-9) later.push_back(d);
            else if (Object* o = d.obj.get()) now.push_back(o);
        }
        // Swapped before any hook runs, so destroys requested by hooks land in the live queue and
        // are picked up by the next round. Anything left after 64 rounds stays for a later frame.
        destroyQueue_.swap(later);
        if (now.empty()) break;
        // Delayed destroys take effect now: mark them before any hook runs.
        for (Object* o : now) {
            if (auto* g = dynamic_cast<GameObject*>(o)) g->MarkPendingDestroy();
            else o->MarkPendingDestroyFlag();
        }
        DestroyBatch(now);
    }
}

void Engine::RegisterScene(int buildIndex, std::function<void()> builder) { scenes_[buildIndex] = std::move(builder); }

// Only records the request; the change happens late in the frame, and a later request in the same
// frame replaces an earlier one. An unknown index leaves any pending request as it was.
void Engine::LoadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        Log::Error("no scene with build index {}", buildIndex);
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::RunSceneLoad() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Cleared before building, so a builder or destroy hook may itself ask for another scene,
    // which then loads next frame.
    pendingScene_ = -1;
    std::vector<Object*> leaving;
    for (GameObject* r : rootObjects())
        if (!r->dontDestroyOnLoad()) leaving.push_back(r);
    DestroyBatch(leaving);
    // Carries out destroys requested by the old scene's hooks before the new scene is built.
    RunDestroys();
    activeScene_ = index;
    auto it = scenes_.find(index);
    if (it == scenes_.end() || !it->second) return;
    // The builder's objects gather under an inactive holder, so none goes live while the scene is
    // half built.
    GameObject* holder = MakeHolder();
    PushStaging(holder);
    it->second();
    PopStaging();
    PromoteHeldRoots(holder);
    ReleaseHolder(holder);
}

void Engine::PromoteHeldRoots(GameObject* holder) {
    // The new roots go live in the order they were built; inside an outer builder they wait with
    // that builder's own roots.
    GameObject* dest = stagingRoot();
    // Moving a root changes the holder's child list, and going live may run code that destroys or
    // moves later ones. Hence the separate list of references and the check that each root is
    // still under the holder.
    std::vector<Ref<GameObject>> built;
    for (int i = 0; i < holder->childCount(); ++i) built.emplace_back(holder->GetChild(i));
    for (auto& b : built)
        if (GameObject* g = b.get(); g && g->parent() == holder) g->SetParent(dest, false);
}
