/*
 * Goes through a fixed table of pictures, draws each at scale 1 and at scale 2, and hands both
 * images to writePicturePair with the file name and size from NotePictureNames. The exit code is 2
 * for a wrong number of arguments, 1 when the directory or at least one picture fails, and 0
 * otherwise.
 */
#include "NotePictureNames.h"
#include "NotePictures.h"
#include "resources/PictureFiles.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The pointer refers to a constant that lives as long as the program, so nothing here owns or
// frees it.
struct Output {
    NotePicture picture;
    const NotePictureNames::Picture *file;
};

// This table alone decides what gets written: a picture added to the enum also needs a row here.
constexpr Output outputs[] = {
    { NotePicture::PlainTab, &NotePictureNames::plainTab },
    { NotePicture::BellTab, &NotePictureNames::bellTab },
    { NotePicture::RingingTabA, &NotePictureNames::ringingTabA },
    { NotePicture::RingingTabB, &NotePictureNames::ringingTabB },
    { NotePicture::ComposerDate, &NotePictureNames::composerDate },
    { NotePicture::ComposerSize, &NotePictureNames::composerSize },
    { NotePicture::ComposerColour, &NotePictureNames::composerColour },
    { NotePicture::ComposerBackground, &NotePictureNames::composerBackground },
    { NotePicture::ComposerCopy, &NotePictureNames::composerCopy },
    { NotePicture::ComposerPaste, &NotePictureNames::composerPaste },
    { NotePicture::ComposerCut, &NotePictureNames::composerCut },
    { NotePicture::ComposerCutAll, &NotePictureNames::composerCutAll },
    { NotePicture::EditorCopy, &NotePictureNames::editorCopy },
    { NotePicture::EditorPaste, &NotePictureNames::editorPaste },
    { NotePicture::EditorCut, &NotePictureNames::editorCut },
    { NotePicture::EditorCopyAll, &NotePictureNames::editorCopyAll },
    { NotePicture::ChooserIcon, &NotePictureNames::chooserIcon },
};

} // namespace

// Draws the sticky notes' pictures into the program directory given as the only argument.
int main(int argc, char **argv)
{
    // The button pictures contain text, and Qt's fonts need a live QGuiApplication.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: notes_artgen PROGRAM_DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "notes_artgen: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }
    bool written = true;
    for (const Output &output : outputs) {
        // The write stands before `&& written` so that it still runs after an earlier failure. The
        // other way round, the first failure would skip all remaining pictures.
        written = writePicturePair(directory, output.file->name(), output.file->size,
                                   drawNotePicture(output.picture, 1), "BMP", drawNotePicture(output.picture, 2))
            && written;
    }
    return written ? 0 : 1;
}
