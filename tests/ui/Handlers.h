/*
 * Counts the pointer and drag events that reach an object, so a test can add these behaviours and
 * read the totals. Clicks can also write to a log shared by several objects, which shows the order
 * of their events.
 */
#pragma once
// Test behaviours that count the pointer events they receive.
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class Clicks : public MonoBehaviour, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    int clicks = 0, downs = 0, ups = 0;
    // Borrowed, not owned: it must outlive the events. While it is null, events are counted but
    // not logged.
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override {
        ++clicks;
        Note("click");
    }
    void OnPointerDown(PointerEventData&) override {
        ++downs;
        Note("down");
    }
    void OnPointerUp(PointerEventData&) override {
        ++ups;
        Note("up");
    }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name + "." + what);
    }
};

class Drags : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    // Sum of the deltas given to OnDrag; begin and end add nothing.
    glm::vec2 moved{0, 0};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        moved += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};
