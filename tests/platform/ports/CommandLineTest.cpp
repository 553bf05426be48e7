/*
 * Table-driven checks of how a command line is cut into a program and its arguments, and of which
 * file remains to be opened when the line names an editor or viewer. Both tests go through
 * splitCommandLine, and the second hands its result straight to documentForMissingViewer, so a
 * change in the splitting can show up in either.
 */
#include "platform/ports/CommandLine.h"

#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CommandLine, SplitsLikeACommandLine)
{
    // Blanks outside quotes separate words and runs of them add no empty arguments; backslashes
    // stay as they are. Three quotes in a row stand for one literal quote, so the fifth row keeps
    // its quotes in the argument.
    const struct {
        QString line;
        QString program;
        QStringList arguments;
    } cases[] = {
        { u"notepad.exe a.txt"_qs, u"notepad.exe"_qs, { u"a.txt"_qs } },
        { u"\"/opt/My App/run\" -x \"two words\""_qs, u"/opt/My App/run"_qs, { u"-x"_qs, u"two words"_qs } },
        { uR"(C:\WINDOWS\NOTEPAD.EXE C:\DOC\A.TXT)"_qs, uR"(C:\WINDOWS\NOTEPAD.EXE)"_qs, { uR"(C:\DOC\A.TXT)"_qs } },
        { u"  /usr/bin/xscreensaver   S  "_qs, u"/usr/bin/xscreensaver"_qs, { u"S"_qs } },
        { u"say \"\"\"quoted\"\"\""_qs, u"say"_qs, { u"\"quoted\""_qs } },
        { u"   "_qs, QString(), {} },
        { QString(), QString(), {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CommandLine command = splitCommandLine(c.line);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
    }
}

TEST(CommandLine, OpensTheFileOfAMissingEditorOrViewer)
{
    const struct {
        QString line;
        // nullopt means there is nothing to open: no argument, or a program whose whole file name
        // is neither name in any case. MYNOTEPAD.EXE and GV.EXE.old fail that match.
        std::optional<QString> document;
    } cases[] = {
        { u"/home/u/.config/tavisu/NOTEPAD.EXE /home/u/a.txt"_qs, u"/home/u/a.txt"_qs },
        { uR"(C:\WINDOWS\notepad.exe a.txt)"_qs, u"a.txt"_qs },
        { u"/opt/tavisu/GV.EXE /home/u/b.bmp"_qs, u"/home/u/b.bmp"_qs },
        { u"gv.exe /home/u/c.JPG"_qs, u"/home/u/c.JPG"_qs },
        // The note does not quote the file: its blanks belong to the name.
        { u"NOTEPAD.EXE /home/u/My Notes/d.txt"_qs, u"/home/u/My Notes/d.txt"_qs },
        { u"NOTEPAD.EXE \"/home/u/My Notes/d.txt\""_qs, u"/home/u/My Notes/d.txt"_qs },
        { u"NOTEPAD.EXE"_qs, std::nullopt },
        { u"/usr/bin/gedit a.txt"_qs, std::nullopt },
        { u"MYNOTEPAD.EXE a.txt"_qs, std::nullopt },
        { u"/opt/GV.EXE.old a.bmp"_qs, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(documentForMissingViewer(splitCommandLine(c.line)), c.document);
    }
}
