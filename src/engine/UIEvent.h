#pragma once
// Listener lists of the controls (onClick, onValueChanged, onEndEdit). A listener is removed by the
// id AddListener returned, or by identity when it was added as an Action: every copy of one Action
// is the same listener, so "remove it, then add it" leaves exactly one registration however often it
// runs. A listener added with an owner runs only while the owner lives. Invoking walks a snapshot:
// listeners added meanwhile wait for the next time, removed ones are skipped.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Object.h"

using ListenerId = uint64_t;

template <class... Args>
class Action {
public:
    Action() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F f) : fn_(std::make_shared<std::function<void(Args...)>>(std::move(f))) {}

    void operator()(Args... a) const {
        if (fn_ && *fn_) (*fn_)(a...);
    }
    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const Action& o) const { return fn_ == o.fn_; }

private:
    template <class...>
    friend class UIEvent;
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

template <class... Args>
class UIEvent {
public:
    UIEvent() = default;
    // A copy has listeners of its own: removing one from the copy leaves the original's alone.
    UIEvent(const UIEvent& o) : nextId_(o.nextId_) {
        for (const auto& e : o.entries_) entries_.push_back(std::make_shared<Entry>(*e));
    }
    UIEvent& operator=(const UIEvent& o) {
        if (this != &o) *this = UIEvent(o);
        return *this;
    }
    UIEvent(UIEvent&&) = default;
    UIEvent& operator=(UIEvent&&) = default;

    template <class F, std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                            !std::is_same_v<std::decay_t<F>, Action<Args...>>, int> = 0>
    ListenerId AddListener(F&& f) {
        std::function<void(Args...)> fn(std::forward<F>(f));
        if (!fn) return 0;
        return Add(std::make_shared<std::function<void(Args...)>>(std::move(fn)), nullptr);
    }
    ListenerId AddListener(Object* owner, std::function<void(Args...)> fn) {
        if (!fn) return 0;
        return Add(std::make_shared<std::function<void(Args...)>>(std::move(fn)), owner);
    }
    ListenerId AddListener(const Action<Args...>& a) { return a.fn_ ? Add(a.fn_, nullptr) : 0; }

    bool RemoveListener(ListenerId id) {
        return Remove([id](const Entry& e) { return e.id == id; });
    }
    bool RemoveListener(const Action<Args...>& a) {
        if (!a.fn_) return false;
        return Remove([&](const Entry& e) { return e.fn == a.fn_; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    int listenerCount() const { return int(entries_.size()); }
    bool HasListener(const Action<Args...>& a) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->fn == a.fn_; });
    }

    void Invoke(Args... a) const {
        // A snapshot of shared entries: one removed meanwhile is marked, so the walk stays linear.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            if (e->hasOwner && !e->owner) continue;  // its owner is gone
            if (e->fn && *e->fn) (*e->fn)(a...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
        Ref<Object> owner;
        bool hasOwner;
        bool removed = false;
    };
    template <class Pred>
    bool Remove(Pred pred) {
        return std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
                   if (!pred(*e)) return false;
                   e->removed = true;
                   return true;
               }) > 0;
    }
    ListenerId Add(std::shared_ptr<std::function<void(Args...)>> fn, Object* owner) {
        ListenerId id = ++nextId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), Ref<Object>(owner), owner != nullptr}));
        return id;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};
