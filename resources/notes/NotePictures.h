#pragma once

#include <QImage>

// The sticky notes' pictures, drawn in the 16 colours of the classic display palette.
enum class NotePicture {
    PlainTab,
    BellTab,
    RingingTabA,
    RingingTabB,
    ComposerDate,
    ComposerSize,
    ComposerColour,
    ComposerBackground,
    ComposerCopy,
    ComposerPaste,
    ComposerCut,
    ComposerCutAll,
    EditorCopy,
    EditorPaste,
    EditorCut,
    EditorCopyAll,
    ChooserIcon,
};

// The picture at its size, as a 16-colour indexed image (written as a 4-bit BMP); at scale 2, twice the size in
// true colour.
QImage drawNotePicture(NotePicture picture, int scale);
