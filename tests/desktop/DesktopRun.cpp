/*
 * Prepares and launches the program for the desktop tests. A test passes the lines from withNote,
 * or its own, to start, which copies the built program directory, writes the settings and the
 * first note's text into the copy, runs the program there and waits for its main window.
 */
#include "DesktopRun.h"

#include "ProgramFiles.h"
#include "UserSteps.h"

#include "platform/text/TextFile.h"

using namespace ProgramFiles;

QStringList DesktopRun::withNote(QPoint note, QPoint editor)
{
    // With the default note place this gives FormLeft=9000 and FormTop=300, in twips.
    const auto line = [](QStringView key, int value) { return key.toString() + u'=' + QString::number(value); };
    return {
        u"[Sample_FormPos]"_qs,
        u"FormLeft=0"_qs,
        u"FormTop=0"_qs,
        u"[Sample_FormPos1]"_qs,
        line(u"FormLeft", note.x()),
        line(u"FormTop", note.y()),
        line(u"EDIT_L", editor.x()),
        line(u"EDIT_T", editor.y()),
        u"EDIT_W=6450"_qs,
        u"EDIT_H=3000"_qs,
        u"[DAY_PAS]"_qs,
        u"DAY1=1"_qs,
        u"[FORMS1]"_qs,
        u"FOX_1=1"_qs,
        // No bell: a note with a bell would open folded to its tab.
        u"[MOVEFORM_1]"_qs,
        u"TIME_1=X"_qs,
    };
}

::testing::AssertionResult DesktopRun::start(const QStringList &settings)
{
    if (!m_directory.isValid() || !copyBuiltProgramDirectory(home()))
        return ::testing::AssertionFailure() << "no program directory to copy (TAVISU_PROGRAM_DIR)";
    if (!writeFile(home() + settingsName, crlfLines(settings))
        || !writeFile(home() + firstNoteName, TextFile::encode(u"買い物のメモ"_qs)))
        return ::testing::AssertionFailure() << "could not write the program directory";
    // Started last, so that the program finds both files in place.
    m_run = std::make_unique<ProgramRun>(home());
    return UserSteps::waitForWindow(UserSteps::mainTitle);
}
