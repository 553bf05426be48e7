/*
 * Turns the file attached to a bell into a sound to play and a command line to start.
 * bellSoundFile picks the sound, bellPlays takes that result to find the number of plays, and
 * launchFor builds the command. File names are joined to the program directory without a
 * separator, so that path must already end with one.
 */
#include "BellActions.h"

#include "resources/VoiceNames.h"

#include <QStandardPaths>

namespace {

bool endsWith(const QString &file, QStringView extension)
{
    return file.right(3).compare(extension, Qt::CaseInsensitive) == 0;
}

// A command-line word that stays one word: three quotes in a row stand for one literal quote.
QString quoted(QString word)
{
    // A name a"b becomes "a"""b", still one argument.
    word.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + word + u'"';
}

} // namespace

namespace BellActions {

QString bellSoundFile(const QString &attachedFile, const QString &programDirectory)
{
    return endsWith(attachedFile, u"wav") ? attachedFile : programDirectory + VoiceNames::t;
}

int bellPlays(const QString &bellSoundFile, const QString &programDirectory)
{
    // The whole path is compared, so attaching the default sound itself also gives three plays.
    return bellSoundFile == programDirectory + VoiceNames::t ? 3 : 1;
}

std::optional<Launch> launchFor(const QString &attachedFile, const QString &programDirectory,
                                const QString &windowsDirectory)
{
    if (endsWith(attachedFile, u"exe"))
        return Launch { LaunchKind::Program, quoted(attachedFile) };
    if (endsWith(attachedFile, u"txt"))
        return Launch { LaunchKind::Text,
                        quoted(windowsDirectory + QStringLiteral("/NOTEPAD.EXE")) + u' ' + quoted(attachedFile) };
    if (endsWith(attachedFile, u"jpg") || endsWith(attachedFile, u"bmp"))
        return Launch { LaunchKind::Picture,
                        quoted(programDirectory + QStringLiteral("GV.EXE")) + u' ' + quoted(attachedFile) };
    // A WAV file or an empty name ends here: there is nothing to start.
    return std::nullopt;
}

QString windowsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavisu");
}

} // namespace BellActions
