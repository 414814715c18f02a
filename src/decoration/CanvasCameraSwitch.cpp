#include "decoration/CanvasCameraSwitch.h"

#include "engine/Canvas.h"
#include "ui/SoundController.h"

void CanvasCameraSwitch::Start() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    // Every canvas of this engine is drawn by the main camera in screen space; the order is what
    // places it among the other surfaces.
    canvas->sortingOrder = sortOrderLayer;
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());
}
