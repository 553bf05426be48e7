/*
 * Copies the path of each recorded play, oldest first, repeats included.
 */
#include "FakeSoundOut.h"

QStringList FakeSoundOut::playedPaths() const
{
    QStringList paths;
    for (const SoundPlay &play : m_plays)
        paths.append(play.path);
    return paths;
}
