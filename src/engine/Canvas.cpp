/*
 * Fits root canvases to the screen and decides whether canvas groups let a control work. Awake
 * registers a canvas with the current engine and sizes it at once; RefreshAll later repeats the
 * sizing for the active ones. The group check shares no state with this: it walks up the parents
 * on each call.
 */
#include "Canvas.h"

#include <algorithm>
#include <vector>

#include "Engine.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "Screen.h"

namespace {
// The canvases of the current engine.
struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
};

std::vector<Ref<Canvas>>& Registry() {
    if (Engine* e = Engine::Current()) return e->Local<CanvasRegistry>().canvases;
    static std::vector<Ref<Canvas>> none;  // no engine: nothing registers for long
    return none;
}
}  // namespace

// The smaller ratio wins so that the whole reference fits: 720 x 1600 against 1080 x 1920 gives
// min(0.667, 0.833) = 0.667. An empty size gives 1, which keeps callers that divide by the factor
// away from zero.
float Canvas::ScaleFactorFor(float screenW, float screenH, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screenW <= 0 || screenH <= 0) return 1.0f;
    return std::min(screenW / reference.x, screenH / reference.y);
}

float Canvas::MainScaleFactor() { return ScaleFactorFor(float(Screen::width), float(Screen::height)); }

float Canvas::scaleFactor() const { return ScaleFactorFor(float(Screen::width), float(Screen::height), referenceResolution); }

void Canvas::Refresh() {
    GameObject* go = gameObject();
    if (!go || go->parent()) return;
    RectTransform* t = go->transform();
    float s = scaleFactor();
    // With both anchors on one point the parent's size drops out, so sizeDelta below is the full
    // size.
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    t->sizeDelta = {float(Screen::width) / s, float(Screen::height) / s};
}

void Canvas::RefreshAll() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    for (auto& c : reg)
        if (c->isActiveAndEnabled()) c->Refresh();
}

void Canvas::Awake() {
    Registry().emplace_back(this);
    Refresh();
}

// RefreshAll skips inactive canvases, so the screen may have changed size since the last fit.
void Canvas::OnEnable() { Refresh(); }

bool Canvas::CloneInto(GameObject* target) const {
    auto* c = target->AddComponent<Canvas>();
    c->referenceResolution = referenceResolution;
    c->sortingOrder = sortingOrder;
    return true;
}

bool CanvasGroup::CloneInto(GameObject* target) const {
    auto* g = target->AddComponent<CanvasGroup>();
    g->alpha = alpha;
    g->interactable = interactable;
    g->blocksRaycasts = blocksRaycasts;
    g->ignoreParentGroups = ignoreParentGroups;
    return true;
}

bool GroupsAllowInteraction(const GameObject* go) {
    // Called for every control every frame: looks at the components in place, allocates nothing.
    for (const GameObject* g = go; g; g = g->parent()) {
        if (g->canvasGroupCount() == 0) continue;
        for (const auto& c : g->components()) {
            if (c->isPendingDestroy()) continue;
            auto* cg = dynamic_cast<CanvasGroup*>(c.get());
            if (!cg || !cg->enabled()) continue;
            // Tested before ignoreParentGroups: a group with interactable off blocks its controls
            // even if it ignores its parents.
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    }
    return true;
}
