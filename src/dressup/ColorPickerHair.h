#pragma once
// The row of preset hair colours and the button that opens the free colour panel. The preset that
// matches the doll's hair wears a mark.
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class ColorPickerHair : public MonoBehaviour {
public:
    std::vector<Color> listHairColors;         // in button order
    std::vector<Ref<GameObject>> presetMarks;  // the mark of each preset button, same order

    void OnColorTapped(int index);
    void OnShowRGB();
    // The preset matching the doll's hair, or -1.
    int CurrentPresetIndex() const;

protected:
    void LateUpdate() override;

private:
    int marked_ = -2;
};
