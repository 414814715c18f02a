/*
 * Stores the registered game manager, loading popup and tutorial with the current engine, and
 * every access looks them up there through Current(). With no engine running, registering does
 * nothing and the getters answer null or false.
 */
#include "services/AdGameLinks.h"

#include "engine/Engine.h"

namespace {
// Plain pointers that own nothing: whoever registers must remove itself before it is destroyed.
struct Links {
    IAdGameManager* manager = nullptr;
    IAdVideoLoading* videoLoading = nullptr;
    IAdTutorial* tutorial = nullptr;
};

Links* Current() {
    Engine* e = Engine::Current();
    return e ? &e->Local<Links>() : nullptr;
}
}  // namespace

void AdGameLinks::SetGameManager(IAdGameManager* manager) {
    if (Links* l = Current()) l->manager = manager;
}

void AdGameLinks::RemoveGameManager(IAdGameManager* manager) {
    // The comparison matters when a new manager registers before the old one leaves: the late
    // removal then keeps the new one.
    if (Links* l = Current(); l && l->manager == manager) l->manager = nullptr;
}

IAdGameManager* AdGameLinks::GameManager() {
    Links* l = Current();
    return l ? l->manager : nullptr;
}

void AdGameLinks::SetVideoLoading(IAdVideoLoading* popup) {
    if (Links* l = Current()) l->videoLoading = popup;
}

void AdGameLinks::RemoveVideoLoading(IAdVideoLoading* popup) {
    if (Links* l = Current(); l && l->videoLoading == popup) l->videoLoading = nullptr;
}

IAdVideoLoading* AdGameLinks::VideoLoading() {
    Links* l = Current();
    return l ? l->videoLoading : nullptr;
}

void AdGameLinks::SetTutorial(IAdTutorial* tutorial) {
    if (Links* l = Current()) l->tutorial = tutorial;
}

void AdGameLinks::RemoveTutorial(IAdTutorial* tutorial) {
    if (Links* l = Current(); l && l->tutorial == tutorial) l->tutorial = nullptr;
}

bool AdGameLinks::TutorialOnScreen() {
    Links* l = Current();
    return l && l->tutorial && l->tutorial->AdTutorialOnScreen();
}
