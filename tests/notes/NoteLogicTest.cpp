/*
 * Checks the parts of the notes that work without a window: look codes, the search for a free
 * slot, bell times, the bell's sound and launch, the composer's date stamp and the file chooser's
 * paths and patterns. The current time and the folders are passed in as arguments, so results do
 * not depend on the clock or the machine. Some functions are checked against each other: a bell
 * time that normalised accepts must be one that isDue can read, and a command line from launchFor
 * must split back into the same program and file name.
 */
#include "notes/BellActions.h"
#include "notes/BellTime.h"
#include "notes/ComposerStamp.h"
#include "notes/FileChooserModel.h"
#include "notes/NoteCodes.h"
#include "notes/NoteHandOver.h"
#include "platform/ports/CommandLine.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Gives local time, on the full minute unless seconds are passed.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return { QDate(year, month, day), QTime(hour, minute, second) };
}

TEST(NoteCodes, TablesJudgeTheFirstCharacterOnly)
{
    // An empty optional means that the code is unknown to that table. The two tables are judged
    // apart: 6 and 7 are colours but not sizes. Only the first character counts, so 35 reads as 3,
    // while a leading blank makes " 1" unknown.
    const struct {
        const char16_t *code;
        std::optional<double> size;
        std::optional<QRgb> colour;
    } cases[] = {
        { u"1", 12, 0x000000 },
        { u"2", 8.25, 0xFFFFFF },
        { u"3", 16.5, 0x00FFFF },
        { u"4", 15, 0x0000FF },
        { u"5", 13.5, 0xFFFF00 },
        { u"6", std::nullopt, 0x00FF00 },
        { u"7", std::nullopt, 0xFF0000 },
        { u"35", 16.5, 0x00FFFF },
        { u"7x", std::nullopt, 0xFF0000 },
        { u"8", std::nullopt, std::nullopt },
        { u"0", std::nullopt, std::nullopt },
        { u"", std::nullopt, std::nullopt },
        { u" 1", std::nullopt, std::nullopt },
    };
    for (const auto &c : cases) {
        const QString code = QString::fromUtf16(c.code);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(NoteCodes::textSize(code), c.size);
        const std::optional<QColor> colour = NoteCodes::colour(code);
        // Presence is compared on its own, so that a colour found where none is expected fails
        // too; the values are compared only when both exist.
        EXPECT_EQ(colour.has_value(), c.colour.has_value());
        if (colour && c.colour) {
            // QColor::rgb sets the alpha byte to 0xFF, which the table values lack, so it is
            // masked off.
            EXPECT_EQ(colour->rgb() & 0xFFFFFF, *c.colour);
        }
    }
}

TEST(NoteCodes, UnknownCodesLeaveTheDesignLook)
{
    // None of the three codes is usable in its place: 7 is no size, 9 is no colour and the
    // background is empty. Each falls back by itself, to 13.5 points, black and white.
    const NoteLook look { QStringLiteral("7"), QStringLiteral("9"), QString() };
    EXPECT_EQ(look.textSize(), 13.5);
    EXPECT_EQ(look.textColour(), QColor(Qt::black));
    EXPECT_EQ(look.background(), QColor(Qt::white));
}

TEST(NoteCodes, ComposerCyclesVisitEveryValueAndComeBack)
{
    QString size = QStringLiteral("1");
    QList<double> sizes;
    // The codes run 1, 5, 4, 3, 2 and back to 1, so five clicks pass every size once and end at
    // the 12 points they started from.
    for (int click = 0; click < 5; ++click) {
        size = NoteCodes::nextSizeCode(size);
        // The value is read without a check, which relies on the cycle giving only codes that
        // textSize knows.
        sizes << *NoteCodes::textSize(size);
    }
    EXPECT_EQ(sizes, (QList<double> { 13.5, 15, 16.5, 8.25, 12 }));
    EXPECT_EQ(NoteCodes::nextSizeCode(u"1"), u"5");

    QString colour = QStringLiteral("1");
    QStringList colours;
    for (int click = 0; click < 7; ++click) {
        colour = NoteCodes::nextColourCode(colour);
        colours << colour;
    }
    // red, green, yellow, blue, cyan, white, black
    EXPECT_EQ(colours, (QStringList { u"7"_qs, u"6"_qs, u"5"_qs, u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs }));

    // A code outside the cycle comes back unchanged, so clicking does not move an unknown look to
    // a known one.
    for (const char16_t *unknown : { u"", u"9", u"x" }) {
        EXPECT_EQ(NoteCodes::nextSizeCode(QString::fromUtf16(unknown)), QString::fromUtf16(unknown));
        EXPECT_EQ(NoteCodes::nextColourCode(QString::fromUtf16(unknown)), QString::fromUtf16(unknown));
    }
    // 6 is a valid colour but not a size, so the size cycle must treat it as unknown.
    EXPECT_EQ(NoteCodes::nextSizeCode(u"6"), u"6");
}

TEST(NoteHandOver, FirstFreeSlotInSlotOrder)
{
    // There are five slots, numbered from 1. The lowest free one wins, so 1 and 3 in use give 2,
    // and with all five in use there is no answer.
    const struct {
        std::vector<int> used;
        std::optional<int> free;
    } cases[] = {
        { {}, 1 }, { { 1, 3 }, 2 }, { { 1, 2, 3 }, 4 }, { { 2, 3, 4, 5 }, 1 }, { { 1, 2, 3, 4, 5 }, std::nullopt },
    };
    for (const auto &c : cases) {
        NoteHandOver handOver;
        for (int slot : c.used)
            handOver.setInUse(slot, true);
        EXPECT_EQ(handOver.findFreeSlot(), c.free);
    }
}

TEST(BellTime, RingsFromItsMinuteOnAndOnLaterDays)
{
    // Date and time count as one moment. At 08:00 on 2 April the bell is due although 8 is less
    // than 10, and at 23:59 on 31 March it is not. The second before, 10:29:59, is still too
    // early.
    const QString bell = QStringLiteral("2024/04/01 10:30");
    const struct {
        const char *name;
        QDateTime now;
        bool due;
    } cases[] = {
        { "a minute before", at(2024, 4, 1, 10, 29, 59), false },
        { "at its minute", at(2024, 4, 1, 10, 30), true },
        { "later that day", at(2024, 4, 1, 23, 0), true },
        { "a later day, earlier hour", at(2024, 4, 2, 8, 0), true },
        { "a day before, later hour", at(2024, 3, 31, 23, 59), false },
        { "a year before", at(2023, 4, 1, 11, 0), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BellTime::isDue(bell, c.now), c.due);
    }
}

TEST(BellTime, OnlyTheFixedLayoutRings)
{
    // This moment is later than every readable time in the table, so a false result means that the
    // layout was refused and not that the bell is still to come.
    const QDateTime late = at(2030, 1, 1, 12, 0);
    const struct {
        const char16_t *bellTime;
        bool due;
    } cases[] = {
        { u"2024/04/01 10:30", true },
        { u"1995/12/24 10:00", true },
        { u"2024/4/1 10:30", false },
        { u"2024/04/01", false },
        { u"", false },
        { u"X", false },
        { u"X024/04/01 10:30", false },
        { u"2024/13/01 10:30", false },
        { u"2024/04/01 25:30", false },
        { u"garbage in here!", false },
    };
    for (const auto &c : cases) {
        const QString bellTime = QString::fromUtf16(c.bellTime);
        SCOPED_TRACE(bellTime.toStdString());
        EXPECT_EQ(BellTime::isDue(bellTime, late), c.due);
    }
}

TEST(BellTime, AnswersAreStoredInTheLayoutTheCheckReads)
{
    // Typed answers may be looser than the stored layout: unpadded numbers, dashes, extra blanks
    // and seconds are accepted and rewritten, and 96 becomes 1996. A date without a time gets
    // 00:00, but an hour without minutes is refused, as are impossible dates such as 30 February
    // and years of three digits.
    const struct {
        const char16_t *answer;
        std::optional<QString> stored;
    } cases[] = {
        { u"2024/04/01 10:30", u"2024/04/01 10:30"_qs },
        { u"2024/4/1 9:05", u"2024/04/01 09:05"_qs },
        { u"2024-04-01 10:30:45", u"2024/04/01 10:30"_qs },
        { u"  2024/04/01   7:00  ", u"2024/04/01 07:00"_qs },
        { u"96/01/02 08:30", u"1996/01/02 08:30"_qs },
        { u"2024/04/01 ", u"2024/04/01 00:00"_qs },
        { u"2024/02/30 10:00", std::nullopt },
        { u"2024/04/01 24:00", std::nullopt },
        { u"2024/04/01 10:61", std::nullopt },
        { u"2024/04/01 10", std::nullopt },
        { u"tomorrow 10:00", std::nullopt },
        { u"202/04/01 10:00", std::nullopt },
    };
    for (const auto &c : cases) {
        const QString answer = QString::fromUtf16(c.answer);
        SCOPED_TRACE(answer.toStdString());
        const std::optional<QString> stored = BellTime::normalised(answer);
        EXPECT_EQ(stored, c.stored);
        if (stored) {
            // The year 2100 is later than any of the stored times, so this fails only if
            // normalised writes something that isDue cannot read.
            EXPECT_TRUE(BellTime::isDue(*stored, at(2100, 1, 1, 0, 0)));
        }
    }
}

TEST(BellTime, SuggestionIsTheBellOrNow)
{
    // Without a bell the current time is offered, cut to the minute and not rounded: 23:59:59 on
    // 31 December stays on that day. A bell already set is offered unchanged.
    EXPECT_EQ(BellTime::suggestion(QString(), at(2024, 4, 1, 9, 5)), u"2024/04/01 09:05");
    EXPECT_EQ(BellTime::suggestion(QString(), at(2024, 12, 31, 23, 59, 59)), u"2024/12/31 23:59");
    EXPECT_EQ(BellTime::suggestion(u"2025/01/01 00:00"_qs, at(2024, 4, 1, 9, 5)), u"2025/01/01 00:00");
}

TEST(BellActions, SoundAndLaunchFollowTheLastThreeCharacters)
{
    // The program folder comes with its closing slash and the other one without, so launchFor adds
    // a slash only for NOTEPAD.EXE. The blank in the program folder also shows whether the
    // viewer's path is quoted.
    const QString dir = QStringLiteral("/opt/tavisu dir/");
    const QString windows = QStringLiteral("/home/u/.config/tavisu");
    const struct {
        const char16_t *file;
        const char16_t *sound; // empty: the default bell
        std::optional<BellActions::LaunchKind> kind;
        const char16_t *program;
    } cases[] = {
        { u"", u"", std::nullopt, u"" },
        { u"/home/u/ALARM.WAV", u"/home/u/ALARM.WAV", std::nullopt, u"" },
        { u"/home/u/bell.wav", u"/home/u/bell.wav", std::nullopt, u"" },
        { u"/home/u/tool.exe", u"", BellActions::LaunchKind::Program, u"/home/u/tool.exe" },
        { u"/home/u/TOOL.EXE", u"", BellActions::LaunchKind::Program, u"/home/u/TOOL.EXE" },
        { u"/home/u/memo.TXT", u"", BellActions::LaunchKind::Text, u"/home/u/.config/tavisu/NOTEPAD.EXE" },
        { u"/home/u/photo.jpg", u"", BellActions::LaunchKind::Picture, u"/opt/tavisu dir/GV.EXE" },
        { u"/home/u/photo.Bmp", u"", BellActions::LaunchKind::Picture, u"/opt/tavisu dir/GV.EXE" },
        { u"/home/u/photo.jpeg", u"", std::nullopt, u"" },
        { u"/home/u/notes.ini", u"", std::nullopt, u"" },
    };
    for (const auto &c : cases) {
        const QString file = QString::fromUtf16(c.file);
        SCOPED_TRACE(file.toStdString());
        const QString sound = BellActions::bellSoundFile(file, dir);
        // An empty entry stands for T.WAV in the program folder. That default is played three
        // times and a chosen sound once.
        const QString expectedSound = *c.sound ? QString::fromUtf16(c.sound) : dir + u"T.WAV"_qs;
        EXPECT_EQ(sound, expectedSound);
        EXPECT_EQ(BellActions::bellPlays(sound, dir), *c.sound ? 1 : 3);

        const std::optional<BellActions::Launch> launch = BellActions::launchFor(file, dir, windows);
        // This has to stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(launch.has_value(), c.kind.has_value());
        if (!launch)
            continue;
        EXPECT_EQ(launch->kind, *c.kind);
        // Splitting the command line again shows what the started program would get, whichever way
        // launchFor quotes it.
        const CommandLine command = splitCommandLine(launch->commandLine);
        EXPECT_EQ(command.program, QString::fromUtf16(c.program));
        // A program is started by itself; a text or picture is passed to its viewer as the only
        // argument.
        const QStringList arguments
            = launch->kind == BellActions::LaunchKind::Program ? QStringList() : QStringList { file };
        EXPECT_EQ(command.arguments, arguments);
    }
}

TEST(BellActions, NamesWithBlanksAndQuotesStayOneArgument)
{
    // These names hold blanks, double quotes and a part that looks like an option. Each must still
    // arrive as one argument: "/tmp/x.txt --help.txt" is a single file name.
    for (const QString &file :
         { u"/home/u/My Pictures/a b.jpg"_qs, u"/tmp/say \"hi\".txt"_qs, u"/tmp/x.txt --help.txt"_qs }) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<BellActions::Launch> launch = BellActions::launchFor(file, u"/p/"_qs, u"/w"_qs);
        ASSERT_TRUE(launch);
        EXPECT_EQ(splitCommandLine(launch->commandLine).arguments, QStringList { file });
        // If the viewer is not there, the document is taken back out of the split command, so
        // quoting must not have changed its name.
        EXPECT_EQ(documentForMissingViewer(splitCommandLine(launch->commandLine)), file);
    }
    // Here the program's own path needs the quoting, and nothing of it may spill over into the
    // arguments.
    const QString program = u"/home/u/My Apps/run \"me\".exe"_qs;
    const CommandLine command = splitCommandLine(BellActions::launchFor(program, u"/p/"_qs, u"/w"_qs)->commandLine);
    EXPECT_EQ(command.program, program);
    EXPECT_TRUE(command.arguments.isEmpty());
}

TEST(ComposerStamp, DateThenTwelveHourTime)
{
    // Month and day stand without padding, hour and minute with two digits. The twelve-hour clock
    // has no hour 0: 00:30 becomes 12時30分 午前 and 12:00 becomes 12時00分 午後, while 23:59 becomes
    // 11時59分 午後.
    const struct {
        QDateTime now;
        const char16_t *stamp;
    } cases[] = {
        { at(2024, 4, 1, 9, 5), u"4月1日(月)09時05分 午前" },
        { at(2024, 12, 24, 0, 30), u"12月24日(火)12時30分 午前" },
        { at(2024, 6, 9, 12, 0), u"6月9日(日)12時00分 午後" },
        { at(2024, 6, 15, 23, 59), u"6月15日(土)11時59分 午後" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(composerStamp(c.now), QString::fromUtf16(c.stamp));
}

TEST(FileChooserModel, ChosenNameIsAppendedToTheListedFolder)
{
    // A slash is put in only when the folder does not end with one. The name is added as it is,
    // even one that starts with a slash, so the result begins with the listed folder and may hold
    // a double slash.
    const struct {
        const char16_t *directory;
        const char16_t *name;
        const char16_t *path;
    } cases[] = {
        { u"/", u"NAME.EXT", u"/NAME.EXT" },
        { u"/home/u", u"ALARM.WAV", u"/home/u/ALARM.WAV" },
        { u"/media/usb/", u"a.txt", u"/media/usb/a.txt" },
        { u"/home/u", u"/etc/passwd", u"/home/u//etc/passwd" },
        { u"/home/u", u"sub/x.wav", u"/home/u/sub/x.wav" },
        { u"/home/u", u"with blank.wav", u"/home/u/with blank.wav" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileChooserModel::chosenPath(QString::fromUtf16(c.directory), QString::fromUtf16(c.name)),
                  QString::fromUtf16(c.path));
    }
}

TEST(FileChooserModel, PatternsMatchWithoutRegardToCase)
{
    // Patterns are separated by semicolons and trimmed of blanks. "*.*" also matches README, which
    // has no dot, while an empty list matches nothing. The whole name must fit, so hait.wave is
    // not a *.WAV.
    const struct {
        const char16_t *patterns;
        const char16_t *name;
        bool matches;
    } cases[] = {
        { u"*.WAV", u"hait.wav", true },
        { u"*.WAV", u"HAIT.WAV", true },
        { u"*.WAV", u"hait.wave", false },
        { u"*.JPG;*.BMP", u"photo.bmp", true },
        { u"*.JPG;*.BMP", u"photo.Jpg", true },
        { u"*.JPG;*.BMP", u"photo.png", false },
        { u" *.TXT ; *.INI", u"PST1.INI", true },
        { u"*.*", u"README", true },
        { u"*", u"README", true },
        { u"", u"README", false },
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString() + " in " + QString::fromUtf16(c.patterns).toStdString());
        EXPECT_EQ(FileChooserModel::matches(name, FileChooserModel::patternsOf(QString::fromUtf16(c.patterns))),
                  c.matches);
    }
    EXPECT_EQ(FileChooserModel::typePatterns(),
              (QStringList { u"*.WAV"_qs, u"*.TXT"_qs, u"*.EXE"_qs, u"*.JPG;*.BMP"_qs }));
}

} // namespace
