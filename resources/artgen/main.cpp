/*
 * Command line tool that renders the pictures and writes them to disk in one of two modes, chosen
 * by the arguments. The normal mode hands each picture, drawn at single and double scale, to
 * writePicturePair and then saves the application icon as a PNG. A failed file does not stop the
 * run: the remaining ones are still attempted and the failure is remembered. The exit code is 0 on
 * success, 1 when something could not be written and 2 for wrong arguments.
 */
#include "CellSheet.h"
#include "Icons.h"
#include "PictureFiles.h"
#include "ResourceNames.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The desktop's icon theme wants her icon at each of these sizes: DIRECTORY/NxN/apps/tavisu.png.
bool writeThemeIcons(const QDir &directory)
{
    // Drawn once, and each size is scaled from this image rather than from the previous size, so
    // losses do not add up.
    const QImage icon = drawApplicationIcon();
    bool written = true;
    for (const int side : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QString path = directory.filePath(folder + QStringLiteral("/tavisu.png"));
        // The folder has to exist before saving; if it cannot be made, the save is skipped and the
        // loop goes on with the next size.
        if (!directory.mkpath(folder)
            || !icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "PNG")) {
            std::fprintf(stderr, "tavisu_artgen: cannot write %s\n", qPrintable(path));
            written = false;
        }
    }
    return written;
}

} // namespace

// Draws every picture of the main window into the program directory given as the only argument; with --icons,
// her icon in the theme's sizes instead.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--icons")
        return writeThemeIcons(QDir(arguments.at(2))) ? 0 : 1;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavisu_artgen PROGRAM_DIRECTORY | --icons THEME_DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    // The path "." stands for the directory itself, so this creates it with any missing parents
    // and also succeeds when it already exists.
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavisu_artgen: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }

    const auto save = [&](const QImage &image, const ResourceNames::Picture &picture, const char *format) {
        const QString path = directory.filePath(picture.name());
        // A null image or one of the wrong size is refused here, before an existing file is
        // overwritten.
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
    // The call stands to the left of && so that it runs even after an earlier failure; the other
    // way round, one bad picture would skip the rest.
    for (const ResourceNames::Picture &picture : ResourceNames::panelPictures)
        written = savePair(picture, drawPanelPicture(picture, 1), drawPanelPicture(picture, 2)) && written;
    written = save(drawApplicationIcon(), ResourceNames::applicationIcon, "PNG") && written;
    return written ? 0 : 1;
}
