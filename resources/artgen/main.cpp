#include "CellSheet.h"
#include "Icons.h"
#include "PictureFiles.h"
#include "ResourceNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// The theme's scalable icon, DIRECTORY/scalable/apps/tavisu.svg, painted at the picture's size. Qt's SVG writer
// leaves clipping out, so the drawing is put into a group clipped by the icon's circle here; the frame lies inside
// that circle, as in the picture.
bool writeScalableIcon(const QDir &directory)
{
    const QSize size = ResourceNames::applicationIcon.size;
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setResolution(96);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Tavisu"));
    QPainter painter(&svg);
    paintApplicationIcon(painter, size);
    painter.end();

    QByteArray text = buffer.data();
    const QByteArray circle
        = QStringLiteral("<clipPath id=\"round\"><circle cx=\"%1\" cy=\"%2\" r=\"%3\"/></clipPath>\n")
              .arg(size.width() / 2.0)
              .arg(size.height() / 2.0)
              .arg(applicationIconRadius(size))
              .toUtf8();
    text.replace("version=\"1.2\" baseProfile=\"tiny\"", "version=\"1.1\"");
    text.replace("</defs>\n", circle + "</defs>\n<g clip-path=\"url(#round)\">\n");
    text.replace("</svg>", "</g>\n</svg>");

    const QString folder = QStringLiteral("scalable/apps");
    const QString path = directory.filePath(folder + QStringLiteral("/tavisu.svg"));
    QFile file(path);
    if (!directory.mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "tavisu_artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The desktop's icon theme wants her icon at each of these sizes, DIRECTORY/NxN/apps/tavisu.png, and scalable.
bool writeThemeIcons(const QDir &directory)
{
    const QImage icon = drawApplicationIcon();
    bool written = true;
    for (const int side : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QString path = directory.filePath(folder + QStringLiteral("/tavisu.png"));
        if (!directory.mkpath(folder)
            || !icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "PNG")) {
            std::fprintf(stderr, "tavisu_artgen: cannot write %s\n", qPrintable(path));
            written = false;
        }
    }
    return writeScalableIcon(directory) && written;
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
