#include "CellSheet.h"
#include "Icons.h"
#include "PictureFiles.h"
#include "ResourceNames.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Draws every picture of the main window into the program directory given as the only argument.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavisu_artgen PROGRAM_DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavisu_artgen: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }

    const auto save = [&](const QImage &image, const ResourceNames::Picture &picture, const char *format) {
        const QString path = directory.filePath(picture.name());
        if (image.isNull() || image.size() != picture.size || !image.save(path, format)) {
            std::fprintf(stderr, "tavisu_artgen: cannot write %s\n", qPrintable(path));
            return false;
        }
        return true;
    };
    const auto savePair = [&](const ResourceNames::Picture &picture, const QImage &single, const QImage &doubled) {
        return writePicturePair(directory, picture.name(), picture.size, single, "BMP", doubled);
    };
    bool written = savePair(ResourceNames::characterSheet, drawCharacterSheet(1), drawCharacterSheet(2));
    for (const ResourceNames::Picture &picture : ResourceNames::panelPictures)
        written = savePair(picture, drawPanelPicture(picture, 1), drawPanelPicture(picture, 2)) && written;
    written = save(drawApplicationIcon(), ResourceNames::applicationIcon, "PNG") && written;
    return written ? 0 : 1;
}
