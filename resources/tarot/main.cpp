#include "CardArt.h"
#include "resources/PictureFiles.h"

#include "tarot/CardPictures.h"

#include <QDir>
#include <QGuiApplication>

#include <array>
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
    // Each picture at 1x and 2x; the low-colour set keeps to its palette at both sizes.
    using Pair = std::array<QImage, 2>;
    const auto save = [&](const Pair &trueColour, ColourSet set, const QString &name, QSize size, bool dither) {
        const auto coloured = [&](const QImage &image) {
            return set == ColourSet::High ? image : CardArt::toLowColours(image, dither);
        };
        written = writePicturePair(directory, name, size, coloured(trueColour[0]), "BMP", coloured(trueColour[1]))
            && written;
    };
    const Pair back { CardArt::back(1), CardArt::back(2) };
    const Pair table { CardArt::table(1), CardArt::table(2) };
    for (const ColourSet set : { ColourSet::Low, ColourSet::High }) {
        save(back, set, cardBackFile(set), cardPictureSize, false);
        save(table, set, tableFile(set), tablePictureSize, true);
        for (int card = 1; card <= tarotCardCount; ++card) {
            const Pair upright { CardArt::face(card, 1), CardArt::face(card, 2) };
            save(upright, set, cardFaceFile(set, card, Orientation::Upright), cardPictureSize, false);
            // A reversed card is the same face turned round.
            const Pair reversed { upright[0].mirrored(true, true), upright[1].mirrored(true, true) };
            save(reversed, set, cardFaceFile(set, card, Orientation::Reversed), cardPictureSize, false);
        }
    }
    return written ? 0 : 1;
}
