#pragma once

#include "ResourceNames.h"

#include <QImage>

// The icons of the main window's panels, all on the same light tile, drawn `scale` times their size. A null image
// for a name without art.
QImage drawPanelPicture(const ResourceNames::Picture &picture, int scale);
