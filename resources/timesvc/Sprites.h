#pragma once

#include <QImage>

// The pictures of the notices and the clock, 32 × 32 on the transparent key colour, drawn `scale` times that size.
enum class Sprite { WalkRight, Turned, WalkLeft, CompanionRight, CompanionLeft, SoundOn, SoundOff, ClockFace };

QImage drawSprite(Sprite sprite, int scale);
