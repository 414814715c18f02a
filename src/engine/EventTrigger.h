#pragma once
// Pointer events bound to plain functions on one object (what a screen template wires to its
// component's operations: tap, start of a drag, drag steps, ...). It claims only the events it has
// listeners for, so the others bubble on to its parents (a scroll view keeps its drags).
#include "EventSystem.h"
#include "UIBehaviour.h"
#include "UIEvent.h"

class EventTrigger : public UIBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    EventTrigger() : UIBehaviour(0) {}

    UIEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag, onScroll;

    bool AcceptsEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnScroll(PointerEventData& e) override { onScroll.Invoke(e); }
};
