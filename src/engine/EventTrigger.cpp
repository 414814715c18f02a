/*
 * Answers from the live listener counts, so binding or removing a listener changes what the
 * trigger claims at the very next query.
 */
#include "EventTrigger.h"

bool EventTrigger::AcceptsEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down: return onPointerDown.listenerCount() > 0;
        case PointerEventType::Up: return onPointerUp.listenerCount() > 0;
        case PointerEventType::Click: return onPointerClick.listenerCount() > 0;
        // Whoever listens to any part of a drag takes the whole drag.
        case PointerEventType::InitializePotentialDrag:
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
            // With only onDrag bound the sum is 0 + 1 + 0, so the begin and end are claimed too.
            return onBeginDrag.listenerCount() + onDrag.listenerCount() + onEndDrag.listenerCount() > 0;
        case PointerEventType::Scroll: return onScroll.listenerCount() > 0;
        default: return false;
    }
}
