/*
 * Starts real processes through DetachedShell and checks what they were given. A recorder script
 * in a temporary folder writes its arguments to a file, and the test polls for that file, because
 * a detached program gives it nothing else to wait on. For the desktop's opener the recorder takes
 * the name xdg-open and is put first in PATH.
 */
#include "platform/ports/DetachedShell.h"

#include "tests/platform/QtPrinters.h"
#include "tests/support/ScopedEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Real programs started through the shell port: small scripts that write their arguments to a file.
class DetachedShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A script that writes one argument a line to `output` (renamed into place, so a reader never sees half).
    QString writeRecorder(const QString &name, const QString &output) const
    {
        const QString path = m_dir.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // arg() fills in every %1 and leaves the script's own %s alone. The paths stand in single
        // quotes, so they may hold blanks but no single quote.
        script.write(u"#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part' && mv '%1.part' '%1'\n"_qs
                         .arg(output)
                         .toUtf8());
        // Without the execute permission the script could not be started as a program.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    }

    QString outputPath(const QString &name) const { return m_dir.filePath(name); }

    static QStringList linesOnceWritten(const QString &path)
    {
        // Ten seconds bound the wait; after that the open below fails and the placeholder line
        // makes the comparison fail readably.
        const QDeadlineTimer deadline(10'000);
        while (!QFile::exists(path) && !deadline.hasExpired())
            QThread::msleep(10);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return { u"<nothing written>"_qs };
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // Each argument ends in a newline, so the split leaves an empty last piece: "one\n" gives
        // "one" and "".
        lines.removeLast();
        return lines;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DetachedShellTest, StartsTheProgramWithItsArgumentsWithoutAShell)
{
    // The blank in the script's name makes the quotes around %1 below necessary.
    const QString program = writeRecorder(u"record args"_qs, outputPath(u"args"_qs));
    DetachedShell shell;
    // A shell would expand $HOME, end the command at the semicolon and drop the backslashes; here
    // they must arrive unchanged.
    ASSERT_TRUE(shell.run(u"\"%1\" one \"two words\" C:\\DOC\\A.TXT $HOME;*"_qs.arg(program)));
    EXPECT_EQ(linesOnceWritten(outputPath(u"args"_qs)),
              (QStringList { u"one"_qs, u"two words"_qs, u"C:\\DOC\\A.TXT"_qs, u"$HOME;*"_qs }));
}

TEST_F(DetachedShellTest, FailsForAProgramThatCannotStart)
{
    DetachedShell shell;
    EXPECT_FALSE(shell.run(m_dir.filePath(u"missing"_qs) + u" a.txt"_qs));
    EXPECT_FALSE(shell.run(QString()));
}

TEST_F(DetachedShellTest, OpensFilesAndTheFilesOfMissingViewersWithTheDesktop)
{
    writeRecorder(u"xdg-open"_qs, outputPath(u"opened"_qs));
    // The folder comes first so that the recorder is found before an installed xdg-open; the rest
    // is kept for the script's own mv.
    const ScopedEnv path("PATH", m_dir.path() + u":/usr/bin:/bin"_qs);
    DetachedShell shell;

    ASSERT_TRUE(shell.open(u"/home/u/a b.txt"_qs));
    EXPECT_EQ(linesOnceWritten(outputPath(u"opened"_qs)), QStringList { u"/home/u/a b.txt"_qs });
    // With the first result still there, the next wait would end at once and read the old lines.
    QFile::remove(outputPath(u"opened"_qs));

    ASSERT_TRUE(shell.run(u"C:\\WINDOWS\\NOTEPAD.EXE /home/u/My Notes.txt"_qs));
    EXPECT_EQ(linesOnceWritten(outputPath(u"opened"_qs)), QStringList { u"/home/u/My Notes.txt"_qs });
}
