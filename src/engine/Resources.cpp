#include "Resources.h"

#include <map>
#include <memory>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace {
std::map<std::string, std::unique_ptr<Prefab>>& Registry() {
    static std::map<std::string, std::unique_ptr<Prefab>> r;
    return r;
}
}  // namespace

void Resources::Register(const std::string& path, std::function<GameObject*(GameObject*)> build) {
    auto p = std::make_unique<Prefab>();
    p->path = path;
    p->build = std::move(build);
    Registry()[path] = std::move(p);
}

const Prefab* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::RegisteredPaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

void Resources::ClearForTests() { Registry().clear(); }

GameObject* Instantiate(const Prefab* prefab, GameObject* parent) {
    Engine* e = Engine::Current();
    if (!prefab || !prefab->build || !e) return nullptr;
    GameObject* holder = e->MakeHolder();
    e->PushStaging(holder);
    GameObject* root = prefab->build(holder);
    e->PopStaging();
    if (root && root->parent() == holder) root->SetParent(parent, false);
    // Anything else the builder made without a parent is kept as a scene root, as a scene load keeps
    // its builder's roots: its Awake runs and nothing is freed behind the builder's back.
    for (int i = 0; i < holder->childCount(); ++i)
        Log::Debug("prefab '{}' left '{}' without a parent; it becomes a scene root", prefab->path,
                   holder->GetChild(i)->name);
    e->PromoteHeldRoots(holder);
    e->ReleaseHolder(holder);
    return root;
}
