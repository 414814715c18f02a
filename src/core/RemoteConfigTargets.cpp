/*
 * Keeps remote-config listeners in storage local to the current engine and calls them on request.
 * Without an engine, adding, removing and notifying do nothing.
 */
#include "core/RemoteConfigTargets.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace {
struct TargetListeners {
    std::vector<IRemoteConfigTargetsListener*> items;
};

std::vector<IRemoteConfigTargetsListener*>* List() {
    Engine* e = Engine::Current();
    return e ? &e->Local<TargetListeners>().items : nullptr;
}
}  // namespace

void RemoteConfigTargets::AddListener(IRemoteConfigTargetsListener* listener) {
    auto* list = List();
    if (!list || !listener) return;
    // A listener registered twice is kept once, so it is called once per pass.
    if (std::find(list->begin(), list->end(), listener) == list->end()) list->push_back(listener);
}

void RemoteConfigTargets::RemoveListener(IRemoteConfigTargetsListener* listener) {
    if (auto* list = List()) std::erase(*list, listener);
}

void RemoteConfigTargets::NotifyChanged() {
    auto* list = List();
    if (!list || list->empty()) return;
    // Iterates over a copy, because a callback may add or remove listeners and so invalidate
    // iterators into the live list.
    const std::vector<IRemoteConfigTargetsListener*> snapshot = *list;
    for (IRemoteConfigTargetsListener* l : snapshot) {
        list = List();
        if (list && std::find(list->begin(), list->end(), l) != list->end()) l->OnRemoteConfigTargetsChanged();
    }
}
