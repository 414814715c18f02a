#pragma once
// Put on a separate drawing surface (a canvas of its own, such as a popup built as its own root):
// it draws through the main camera at the given sorting order, and its buttons click. On an object
// without a canvas it does nothing.
#include "engine/MonoBehaviour.h"

class CanvasCameraSwitch : public MonoBehaviour {
public:
    int sortOrderLayer = 20;

protected:
    void Start() override;
};
