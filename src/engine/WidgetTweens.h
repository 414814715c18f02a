#pragma once
// Tweens of the widgets: alpha of a picture, a label or a canvas group, colour, and an image's fill
// amount. They die with their widget, and KillTweens(widget or its object) stops them.
#include "Color.h"
#include "Tween.h"

class Graphic;
class CanvasGroup;
class Image;

Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOFade(CanvasGroup* g, float endAlpha, float duration);
Tween DOColor(Graphic* g, Color end, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
