#include "CardArt.h"

#include "tarot/CardPictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Draws the tarot pictures of both colour sets into the program directory given as the only argument.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavisu_cardart PROGRAM_DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavisu_cardart: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }

    bool written = true;
    const auto save = [&](const QImage &trueColour, ColourSet set, const QString &name, QSize size, bool dither) {
        const QImage image = set == ColourSet::High ? trueColour : CardArt::toLowColours(trueColour, dither);
        const QString path = directory.filePath(name);
        if (image.size() != size || !image.save(path, "BMP")) {
            std::fprintf(stderr, "tavisu_cardart: cannot write %s\n", qPrintable(path));
            written = false;
        }
    };
    const QImage back = CardArt::back();
    const QImage table = CardArt::table();
    for (const ColourSet set : { ColourSet::Low, ColourSet::High }) {
        save(back, set, cardBackFile(set), cardPictureSize, false);
        save(table, set, tableFile(set), tablePictureSize, true);
        for (int card = 1; card <= tarotCardCount; ++card) {
            const QImage upright = CardArt::face(card);
            save(upright, set, cardFaceFile(set, card, Orientation::Upright), cardPictureSize, false);
            // A reversed card is the same face turned round.
            save(upright.mirrored(true, true), set, cardFaceFile(set, card, Orientation::Reversed), cardPictureSize,
                 false);
        }
    }
    return written ? 0 : 1;
}
