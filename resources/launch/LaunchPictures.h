#pragma once

#include <QImage>

// The launch library's own pictures: its three icons (each in colour and in black and white) and the tool palette
// pictures of the design environment. Every pixel is one of the VGA colours, or transparent where an icon lets
// the button face show through.
namespace LaunchPictures {

enum class Depth { Colour, Monochrome };

QImage aboutIcon(Depth depth); // the about box's picture
QImage defaultButtonIcon(Depth depth); // drawn on a button that has no icon of its own
QImage screenSaverIcon(Depth depth); // shown while a button starts the screen saver

QImage paletteNormal(); // 28 x 28, greys
QImage palettePressed(); // 28 x 28, greys, pushed in
QImage paletteMonochrome(); // 28 x 28, black and white
QImage paletteEga(); // 28 x 22, black and white

} // namespace LaunchPictures
