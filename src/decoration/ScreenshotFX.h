#pragma once
// The flash after a picture is taken: the screen flashes white and the picture shows on a card for
// a moment; at the end of its own animation (OnAnimationCompleted) the flash goes and the notice
// says whether the gallery kept the picture. It holds the picture for as long as it shows it, and
// the share popup shows the same picture from here.
#include <memory>

#include "engine/Capture.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class ScreenshotFX : public MonoBehaviour {
public:
    static constexpr float FLASH_SECONDS = 0.35f;  // the white flash fades this long
    static constexpr float SHOW_SECONDS = 1.4f;    // then the card stays until this long after showing

    Ref<Image> targetImage;  // the last captured picture
    Ref<Image> flash;        // the white flash over everything

    // The picture to show and whether the gallery kept it (set when the flash is shown).
    void SetPicture(const Texture2DPtr& picture, bool saved);
    const Texture2DPtr& picture() const { return picture_; }
    bool saved() const { return saved_; }
    void OnAnimationCompleted();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Texture2DPtr picture_;
    bool saved_ = true;
};
