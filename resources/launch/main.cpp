/*
 * Renders three icons and four palette bitmaps, encodes them in memory and writes them out one
 * after another. The encoded bytes are all ready before the first file is opened, so the loop does
 * nothing but write. The exit code is 2 for a wrong number of arguments, 1 when the directory or a
 * file cannot be written, and 0 otherwise.
 */
#include "IndexedPictures.h"
#include "LaunchPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

// Writes the launch library's icons and palette bitmaps into the directory given as the only argument, named by
// their resource numbers.
int main(int argc, char **argv)
{
    // Must come before arguments(), which reads the application's list; Qt has by then taken out
    // the options it handles itself, such as -platform.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavisu_launchart DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavisu_launchart: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }
    using LaunchPictures::Depth;
    const auto icon
        = [](QImage (*draw)(Depth)) { return IndexedPictures::iconFile(draw(Depth::Colour), draw(Depth::Monochrome)); };
    const std::pair<const char *, QByteArray> files[] = {
        { "ICON100.ICO", icon(LaunchPictures::aboutIcon) },
        { "ICON101.ICO", icon(LaunchPictures::defaultButtonIcon) },
        { "ICON102.ICO", icon(LaunchPictures::screenSaverIcon) },
        { "BMP8000.BMP", IndexedPictures::bitmapFile(LaunchPictures::paletteNormal()) },
        { "BMP8001.BMP", IndexedPictures::bitmapFile(LaunchPictures::palettePressed()) },
        { "BMP8003.BMP", IndexedPictures::bitmapFile(LaunchPictures::paletteMonochrome()) },
        { "BMP8006.BMP", IndexedPictures::bitmapFile(LaunchPictures::paletteEga()) },
    };
    for (const auto &[name, bytes] : files) {
        QFile file(directory.filePath(QString::fromLatin1(name)));
        // A short write counts as a failure too. The first failure ends the run and leaves the
        // files already written in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "tavisu_launchart: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
