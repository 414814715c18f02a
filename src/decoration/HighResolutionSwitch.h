#pragma once
// The "高清" switch of the save options: saved pictures at twice the capture's size, for printing.
// The choice is stored and holds for every later save, wherever it was made.
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class HighResolutionSwitch : public MonoBehaviour {
public:
    Ref<Image> imgSwitch;
    SpritePtr sprtOn, sprtOff;

    void OnTapped();

protected:
    void OnEnable() override { Refresh(); }

private:
    void Refresh();
};
