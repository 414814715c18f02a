#pragma once
// The game's screen area in pixels (origin bottom-left) and the part of it clear of notches. The
// device host writes these every frame; tests may set them.
#include "RectTransform.h"

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline Rect safeArea{0, 0, 1080, 1920};

    // Sets the size; the safe area becomes the whole screen unless given.
    static void Set(int w, int h);
    static void Set(int w, int h, const Rect& safe);
};
