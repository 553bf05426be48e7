#pragma once

#include "Pose.h"

class QPainter;

// The soft sky behind her, in one cell's coordinates.
void drawBackdrop(QPainter &painter, Scene scene);
