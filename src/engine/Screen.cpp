/*
 * Keeps the screen at least one pixel each way; a given safe area is stored unchanged.
 */
#include "Screen.h"

#include <algorithm>

void Screen::Set(int w, int h) { Set(w, h, Rect{0, 0, float(std::max(1, w)), float(std::max(1, h))}); }

void Screen::Set(int w, int h, const Rect& safe) {
    width = std::max(1, w);
    height = std::max(1, h);
    safeArea = safe;
}
