/*
 * Renders the sprites one after another, each at single and double size, and passes both images to
 * writePicturePair. The exit status is 2 for wrong usage, 1 for a failed directory or picture,
 * otherwise 0.
 */
#include "Sprites.h"
#include "TimeServicePictures.h"
#include "resources/PictureFiles.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Draws the time services' pictures into the program directory given as the only argument.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: timesvc_artgen PROGRAM_DIRECTORY\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    // Creates missing parents too, and succeeds if the directory already exists.
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "timesvc_artgen: cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }
    // In the order of TimeServicePictures::all.
    constexpr Sprite sprites[] = { Sprite::WalkRight,     Sprite::Turned,  Sprite::WalkLeft, Sprite::CompanionRight,
                                   Sprite::CompanionLeft, Sprite::SoundOn, Sprite::SoundOff, Sprite::ClockFace };
    // Compares only the counts; a wrong order would still compile and save pictures under each
    // other's names.
    static_assert(std::size(sprites) == TimeServicePictures::all.size());
    bool written = true;
    for (size_t i = 0; i < std::size(sprites); ++i) {
        const ResourceNames::Picture &picture = TimeServicePictures::all[i];
        // The call stands before the && so that one failure does not skip the remaining pictures.
        written = writePicturePair(directory, picture.name(), picture.size, drawSprite(sprites[i], 1), "BMP",
                                   drawSprite(sprites[i], 2))
            && written;
    }
    return written ? 0 : 1;
}
