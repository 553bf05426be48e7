#pragma once

#include "ProgramRun.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The real program on a fresh copy of the built program directory, on the desktop of $DISPLAY: its window
// manager, its screen and the scale factor the suite was started with.
class DesktopRun : public ::testing::Test {
public:
    // Settings with the first note slot in use, without a bell: her window in the top left corner, the note and
    // its editor at these places (twips), and no notice of today.
    static QStringList withNote(QPoint note = { 9000, 300 }, QPoint editor = { 300, 6000 });

protected:
    // Writes the settings file (and the note text when `settings` put a note in use), starts the program and
    // waits for her window.
    ::testing::AssertionResult start(const QStringList &settings);

    QString home() const { return m_directory.path() + u'/'; }
    ProgramRun &run() { return *m_run; }

private:
    QTemporaryDir m_directory;
    std::unique_ptr<ProgramRun> m_run;
};
