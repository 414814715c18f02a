#pragma once
// The free colour panel: three sliders (red, green, blue), their values 0..255, a "#RRGGBB" field
// that follows the sliders and sets them, and a preview: copies of the doll's two hair pictures on
// the dress-up screen, a background sample elsewhere. Apply hands the colour on; moving a slider
// alone changes nothing.
#include <string>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/MonoBehaviour.h"
#include "engine/Slider.h"
#include "engine/Text.h"

class ColorPickerPanel : public MonoBehaviour {
public:
    Ref<Image> backHair, frontHair;
    Ref<Image> imgBackgroundPreview;
    Ref<Text> textValueR, textValueG, textValueB;
    Ref<Slider> sliderR, sliderG, sliderB;
    Ref<InputField> inputHex;
    Color currentColor = Color::black();
    bool isHairColor = true;

    void OnYesTapped();
    void RefreshHair();
    void RefreshValueRGB();
    void RefreshSelectedColor();
    // The hex field's text: a valid "#RRGGBB" sets the colour; anything else leaves it as it was.
    void OnHexChanged(const std::string& text);
    void OnHexEndEdit(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnSlider(int component, float v);
};
