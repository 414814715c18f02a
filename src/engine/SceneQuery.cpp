/*
 * Looks up scene objects by name or path and measures them in world units and screen pixels.
 * Lookups start at the current engine's roots and walk down, while PathOf walks up the parents.
 * ScreenRect builds on WorldRect and, like ScreenCentre, needs a main camera. No results are kept
 * between calls.
 */
#include "SceneQuery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "InputField.h"
#include "Text.h"

namespace SceneQuery {
namespace {

// Depth first, a parent before its children. With activeOnly an inactive match is passed over, but
// its children are still searched.
GameObject* FirstNamed(GameObject* g, const std::string& name, bool activeOnly) {
    if (g->name == name && (!activeOnly || g->activeInHierarchy())) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (GameObject* f = FirstNamed(g->GetChild(i), name, activeOnly)) return f;
    return nullptr;
}

}  // namespace

GameObject* FindNode(const std::string& node) {
    Engine* e = Engine::Current();
    if (!e || node.empty()) return nullptr;
    std::vector<GameObject*> roots = e->rootObjects();
    if (node.rfind("//", 0) == 0) {
        std::string name = node.substr(2);
        if (name.empty()) return nullptr;
        // The active pass covers all the roots before the second begins, so an active match under
        // the last root beats an inactive one under the first.
        for (bool activeOnly : {true, false})
            for (GameObject* r : roots)
                if (GameObject* f = FirstNamed(r, name, activeOnly)) return f;
        return nullptr;
    }
    size_t slash = node.find('/');
    std::string first = node.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name != first) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name: when the rest of the path is not under this one, the next is
        // tried.
        if (GameObject* f = r->Find(node.substr(slash + 1))) return f;
    }
    return nullptr;
}

std::string PathOf(const GameObject* go) {
    std::vector<std::string> parts;
    for (const GameObject* g = go; g; g = g->parent()) parts.push_back(g->name);
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

Rect WorldRect(const GameObject* go) {
    glm::vec3 c[4];
    go->transform()->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated rectangle needs all four corners: a square of side 100 turned 45 degrees gives a
    // box about 141 wide.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenRect(const GameObject* go) {
    Rect w = WorldRect(go);
    Camera* cam = Camera::main();
    glm::vec3 a = cam->WorldToScreenPoint({w.x, w.y, 0}), b = cam->WorldToScreenPoint({w.xMax(), w.yMax(), 0});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

glm::vec2 ScreenCentre(const GameObject* go) {
    RectTransform* t = go->transform();
    glm::vec3 w = t->TransformPoint(glm::vec3(t->rect().center(), 0));
    glm::vec3 s = Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

std::optional<std::string> LabelText(const GameObject* go) {
    if (!go) return std::nullopt;
    // An empty Text still counts as the label and gives an empty string rather than none.
    if (Text* t = go->GetComponent<Text>()) return t->text;
    if (InputField* f = go->GetComponent<InputField>()) return f->text();
    if (Text* t = go->GetComponentInChildren<Text>(false)) return t->text;
    return std::nullopt;
}

}  // namespace SceneQuery
