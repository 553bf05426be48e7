/*
 * Runs NoteStore against real files in a temporary directory: an INI settings file with the flags,
 * looks, bell times, passwords and window places of the slots, and one PSTn.INI text file per
 * slot. Tests plant raw keys or bytes through the fixture and read them through the store, or
 * write through the store and look at the raw result, so reading and writing are checked against
 * the stored form and not just against one another. The fixture is built anew for each test. One
 * test forks a writer and kills it during its saves. The last test needs no store and checks
 * password digests directly.
 */
#include "notes/NoteStore.h"
#include "core/PasswordDigest.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/Profile.h"
#include "platform/text/TextFile.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The store counts in units of 15 to the pixel, so a screen of 1280 by 1024 pixels is 19200 by
// 15360 here. The centring sums below use those two numbers.
constexpr QRect screen { 0, 0, 1280 * 15, 1024 * 15 };

// The members are built in the order they are declared and depend on it: the settings file needs
// the directory's path and the saver, and the store needs all three. The directory is destroyed
// last.
class NoteStoreTest : public ::testing::Test {
protected:
    TempProgramDir directory;
    AtomicFileSaver saver;
    SettingsFile settings { directory.filePath(u"TAVISUP.INI"_qs), saver, NewFileMode::Private };
    NoteStore store { settings, saver, directory.path() };

    // Writes through the same settings object the store was built with, so the store sees the
    // value without a reload.
    void setKey(const QString &section, const QString &key, const QString &value)
    {
        settings.writeSetting(section, key, value);
    }
    // An absent key comes back as "<missing>". A comparison with an empty string therefore also
    // proves that the key exists.
    QString key(const QString &section, const QString &key) const
    {
        return settings.readSettingString(section, key, u"<missing>"_qs, 5000);
    }
    // A failed open ends only this helper, not the calling test, though the failure is recorded.
    // The QFile flushes and closes as it leaves scope, before the store reads the file.
    void setBytes(const QString &name, const QByteArray &bytes)
    {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both give an empty array; where the difference matters, a
    // test has to ask QFile::exists.
    QByteArray bytes(const QString &name) const
    {
        QFile file(directory.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(NoteStoreTest, MissingEverythingGivesTheDefaults)
{
    const NoteSlot slot = store.readSlot(3, screen);
    EXPECT_EQ(slot.text, QString());
    EXPECT_FALSE(slot.inUse);
    EXPECT_EQ(slot.settings.bellTime, QString());
    EXPECT_EQ(slot.settings.look, (NoteLook { {}, {}, {} }));
    EXPECT_EQ(slot.settings.fold, QString());
    EXPECT_EQ(slot.settings.attachedFile, QString());
    EXPECT_EQ(slot.settings.password, QString());
    // In pixels this is 1575 / 15 = 105 across and 1005 / 15 = 67 down.
    EXPECT_EQ(slot.placement.note, QPoint(1575, 1005));
    // The default editor of 6450 by 3000 is centred on the screen given by the caller: left 6375,
    // top 6180.
    EXPECT_EQ(slot.placement.editor, QRect((19200 - 6450) / 2, (15360 - 3000) / 2, 6450, 3000));
}

TEST_F(NoteStoreTest, EditorDefaultPlaceCentresItsSavedSize)
{
    setKey(u"Sample_FormPos2"_qs, u"EDIT_W"_qs, u"9000"_qs);
    setKey(u"Sample_FormPos2"_qs, u"EDIT_H"_qs, u"4000"_qs);
    // With a saved size but no EDIT_L or EDIT_T, the place is computed from that size: left 5100,
    // top 5680.
    EXPECT_EQ(store.readPlacement(2, screen).editor, QRect((19200 - 9000) / 2, (15360 - 4000) / 2, 9000, 4000));
    // Slot 1 has no keys, so it must get the default size and not the one just saved for slot 2.
    EXPECT_EQ(store.readPlacement(1, screen).editor.size(), QSize(6450, 3000));
}

TEST_F(NoteStoreTest, ReadsEveryKeyOfItsOwnSlot)
{
    // The path is 8 + 300 + 10 = 318 characters long and has to come back uncut.
    const QString longPath = u"/home/u/"_qs + QString(300, u'd') + u"/ALARM.WAV"_qs;
    const std::optional<QString> digest = PasswordDigest::digest(u"secret"_qs);
    // Stops the test here, because dereferencing an empty optional further down would be
    // undefined.
    ASSERT_TRUE(digest);
    setKey(u"FORMS1"_qs, u"FOX_4"_qs, u"1"_qs);
    setKey(u"MOVEFORM_4"_qs, u"TIME_1"_qs, u"2024/04/01 10:30"_qs);
    // The three look codes get different values, 3, 7 and 5, so that two swapped keys would show.
    // PSTX_4 is the fold.
    setKey(u"MOVEFORM_4"_qs, u"PSTX_1"_qs, u"3"_qs);
    setKey(u"MOVEFORM_4"_qs, u"PSTX_2"_qs, u"7"_qs);
    setKey(u"MOVEFORM_4"_qs, u"PSTX_3"_qs, u"5"_qs);
    setKey(u"MOVEFORM_4"_qs, u"PSTX_4"_qs, u"1"_qs);
    setKey(u"MOVEFORM_4"_qs, u"FILE_1"_qs, longPath);
    setKey(u"MOVEFORM_4"_qs, u"PASS"_qs, *digest);
    setKey(u"Sample_FormPos4"_qs, u"FormLeft"_qs, u"3000"_qs);
    setKey(u"Sample_FormPos4"_qs, u"FormTop"_qs, u"450"_qs);
    setKey(u"Sample_FormPos4"_qs, u"EDIT_W"_qs, u"7000"_qs);
    setKey(u"Sample_FormPos4"_qs, u"EDIT_H"_qs, u"3500"_qs);
    // EDIT_T is the y and EDIT_L the x, which is why the expected rectangle starts at (200, 100).
    setKey(u"Sample_FormPos4"_qs, u"EDIT_T"_qs, u"100"_qs);
    setKey(u"Sample_FormPos4"_qs, u"EDIT_L"_qs, u"200"_qs);
    setBytes(u"PST4.INI"_qs, "line one\r\nline two");
    // The main window's own section and the neighbouring slots are not the note's.
    setKey(u"Sample_FormPos"_qs, u"FormLeft"_qs, u"9"_qs);
    setKey(u"MOVEFORM_5"_qs, u"PSTX_1"_qs, u"2"_qs);

    const NoteSlot slot = store.readSlot(4, screen);
    EXPECT_EQ(slot.text, u"line one\nline two");
    EXPECT_TRUE(slot.inUse);
    EXPECT_EQ(slot.settings.bellTime, u"2024/04/01 10:30");
    EXPECT_EQ(slot.settings.look, (NoteLook { u"3"_qs, u"7"_qs, u"5"_qs }));
    EXPECT_EQ(slot.settings.fold, u"1");
    EXPECT_EQ(slot.settings.attachedFile, longPath);
    EXPECT_EQ(slot.settings.password, *digest);
    EXPECT_EQ(slot.placement.note, QPoint(3000, 450));
    EXPECT_EQ(slot.placement.editor, QRect(200, 100, 7000, 3500));
    // The in-use flags share the section FORMS1 and differ only in the number of the key, so
    // setting FOX_4 must leave slot 3 free.
    EXPECT_FALSE(store.readSlot(3, screen).inUse);
}

TEST_F(NoteStoreTest, PlacesOnAWideScreenReadWhole)
{
    // 39000, -33000, 33000 and 40000 all lie outside the signed 16-bit range of -32768 to 32767,
    // so a read that narrowed them would fail here.
    setKey(u"Sample_FormPos3"_qs, u"FormLeft"_qs, u"39000"_qs);
    setKey(u"Sample_FormPos3"_qs, u"FormTop"_qs, u"-33000"_qs);
    setKey(u"Sample_FormPos3"_qs, u"EDIT_W"_qs, u"33000"_qs);
    setKey(u"Sample_FormPos3"_qs, u"EDIT_H"_qs, u"3000"_qs);
    setKey(u"Sample_FormPos3"_qs, u"EDIT_T"_qs, u"1500"_qs);
    setKey(u"Sample_FormPos3"_qs, u"EDIT_L"_qs, u"40000"_qs);
    const NotePlacement placement = store.readPlacement(3, screen);
    EXPECT_EQ(placement.note, QPoint(39000, -33000));
    EXPECT_EQ(placement.editor, QRect(40000, 1500, 33000, 3000));
}

TEST_F(NoteStoreTest, FlagsCodesAndFoldCountByTheirFirstCharacter)
{
    // Only the first character decides: "10" and "1abc" count as 1, "01" counts as 0. Blanks are
    // not trimmed, so " 1" gives a blank as code and a slot that is not in use.
    const struct {
        const char16_t *stored;
        bool inUse;
        const char16_t *code;
    } cases[] = {
        { u"1", true, u"1" },   { u"10", true, u"1" }, { u"1abc", true, u"1" }, { u"0", false, u"0" },
        { u"01", false, u"0" }, { u"", false, u"" },   { u" 1", false, u" " },
    };
    for (const auto &c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString());
        setKey(u"FORMS1"_qs, u"FOX_2"_qs, stored);
        // The looks and the fold all get the same stored value, so one expected code serves for
        // the four.
        for (const char16_t *code : { u"PSTX_1", u"PSTX_2", u"PSTX_3", u"PSTX_4" })
            setKey(u"MOVEFORM_2"_qs, QString::fromUtf16(code), stored);
        const NoteSlot slot = store.readSlot(2, screen);
        EXPECT_EQ(slot.inUse, c.inUse);
        // readInUse is a second way to the flag and has to judge it as readSlot does.
        EXPECT_EQ(store.readInUse(2), c.inUse);
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(slot.settings.look, (NoteLook { code, code, code }));
        EXPECT_EQ(slot.settings.fold, code);
    }
}

TEST_F(NoteStoreTest, TwoDigitYearsBeginningWithNineGetTheirCentury)
{
    // The rule looks at a leading 9 and not at a whole date: "96/01/02 08:30" gets 19 in front,
    // and a bare "9" becomes "199". Years starting with 8 or 2 and the mark X pass through
    // unchanged.
    const struct {
        const char16_t *stored;
        const char16_t *read;
    } cases[] = {
        { u"96/01/02 08:30", u"1996/01/02 08:30" },
        { u"95/12/24 10:00", u"1995/12/24 10:00" },
        { u"9", u"199" },
        { u"2024/04/01 10:30", u"2024/04/01 10:30" },
        { u"X", u"X" },
        { u"89/01/01 00:00", u"89/01/01 00:00" },
    };
    for (const auto &c : cases) {
        setKey(u"MOVEFORM_1"_qs, u"TIME_1"_qs, QString::fromUtf16(c.stored));
        EXPECT_EQ(store.readSlot(1, screen).settings.bellTime, QString::fromUtf16(c.read));
    }
}

TEST_F(NoteStoreTest, CreationWritesItsKeysAndLeavesTheRest)
{
    // Plants a fold, a password and a place that creation must leave alone, and a bell time that
    // it must replace with X.
    setKey(u"MOVEFORM_2"_qs, u"PSTX_4"_qs, u"1"_qs);
    setKey(u"MOVEFORM_2"_qs, u"PASS"_qs, u"old"_qs);
    setKey(u"MOVEFORM_2"_qs, u"TIME_1"_qs, u"2024/04/01 10:30"_qs);
    setKey(u"Sample_FormPos2"_qs, u"FormLeft"_qs, u"4500"_qs);

    store.writeNoteSettings(2, { u"3"_qs, u"7"_qs, u"5"_qs }, u"/home/u/ALARM.WAV"_qs);
    EXPECT_EQ(key(u"FORMS1"_qs, u"FOX_2"_qs), u"1");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"PSTX_1"_qs), u"3");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"PSTX_2"_qs), u"7");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"PSTX_3"_qs), u"5");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"TIME_1"_qs), u"X");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"FILE_1"_qs), u"/home/u/ALARM.WAV");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"PSTX_4"_qs), u"1");
    EXPECT_EQ(key(u"MOVEFORM_2"_qs, u"PASS"_qs), u"old");
    EXPECT_EQ(key(u"Sample_FormPos2"_qs, u"FormLeft"_qs), u"4500");

    // WAVE DASH, MINUS SIGN, DOUBLE VERTICAL LINE and EM DASH in a file name: the path names the same file again.
    const QString attached = u"/home/u/\u301C\u2212\u2016\u2014.txt"_qs;
    store.writeNoteSettings(3, { u"3"_qs, u"7"_qs, u"5"_qs }, attached);
    EXPECT_EQ(store.readSlot(3, screen).settings.attachedFile, attached);
}

TEST_F(NoteStoreTest, WindowStateRoundTrip)
{
    const struct {
        const char *name;
        NoteWindowState state;
        const char16_t *storedTime;
    } cases[] = {
        { "open with a bell",
          { QPoint(2400, 3300), true, u"2024/04/01 10:30"_qs, u"0"_qs, u"$argon2id$x"_qs },
          u"2024/04/01 10:30" },
        { "no bell is saved as X", { QPoint(15, 30), true, QString(), u"1"_qs, QString() }, u"X" },
        { "deleted", { QPoint(0, 0), false, QString(), u"0"_qs, QString() }, u"X" },
        { "not in its normal state: the place stays", { std::nullopt, true, QString(), u"1"_qs, QString() }, u"X" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Planted again for each case, so that the case without a position reads back 111 and 222
        // and not the place saved by the case before it.
        setKey(u"Sample_FormPos5"_qs, u"FormLeft"_qs, u"111"_qs);
        setKey(u"Sample_FormPos5"_qs, u"FormTop"_qs, u"222"_qs);
        store.saveWindowState(5, c.state);
        const NoteSlot slot = store.readSlot(5, screen);
        EXPECT_EQ(slot.placement.note, c.state.position.value_or(QPoint(111, 222)));
        EXPECT_EQ(slot.inUse, c.state.inUse);
        EXPECT_EQ(key(u"FORMS1"_qs, u"FOX_5"_qs), c.state.inUse ? u"1" : u"0");
        // Compares the raw key, because a state with an empty bell time has to be stored as X.
        EXPECT_EQ(key(u"MOVEFORM_5"_qs, u"TIME_1"_qs), QString::fromUtf16(c.storedTime));
        EXPECT_EQ(slot.settings.fold, c.state.fold);
        EXPECT_EQ(slot.settings.password, c.state.password);
    }
}

TEST_F(NoteStoreTest, EditorPlacementSaveAndReset)
{
    store.saveEditorPlacement(1, QRect(300, 600, 8000, 5000));
    EXPECT_EQ(store.readPlacement(1, screen).editor, QRect(300, 600, 8000, 5000));
    // A reset writes the centred defaults into the keys instead of removing them: EDIT_T becomes
    // 6180 and EDIT_L 6375.
    store.resetEditorPlacement(1, screen);
    EXPECT_EQ(key(u"Sample_FormPos1"_qs, u"EDIT_W"_qs), u"6450");
    EXPECT_EQ(key(u"Sample_FormPos1"_qs, u"EDIT_H"_qs), u"3000");
    EXPECT_EQ(key(u"Sample_FormPos1"_qs, u"EDIT_T"_qs), QString::number((15360 - 3000) / 2));
    EXPECT_EQ(key(u"Sample_FormPos1"_qs, u"EDIT_L"_qs), QString::number((19200 - 6450) / 2));
}

TEST_F(NoteStoreTest, PasswordIsWrittenAtOnce)
{
    store.writePassword(3, u"$argon2id$v=19$abc"_qs);
    EXPECT_EQ(store.readSlot(3, screen).settings.password, u"$argon2id$v=19$abc");
    store.writePassword(3, QString());
    // Releasing the password leaves the key in place with an empty value; a removed key would read
    // as "<missing>".
    EXPECT_EQ(key(u"MOVEFORM_3"_qs, u"PASS"_qs), QString());
}

TEST_F(NoteStoreTest, TextFilesKeepWhatWasTyped)
{
    // Text that CP932 can hold is stored in it, other text as UTF-8 behind a byte-order mark, and
    // a CR goes in front of each LF. Reading takes off one CR and one mark, so a CR or mark that
    // belongs to the text survives. The first UTF-8 literal is split because a hex escape swallows
    // the hex digits after it: "\xBFcaf" would be a single escape.
    const struct {
        const char *name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        { "CP932 with CR LF", u"買い物\nメモ！"_qs, "\x94\x83\x82\xA2\x95\xA8\r\n\x83\x81\x83\x82\x81\x49" },
        { "half-width kana", u"ｷｬﾝｾﾙ"_qs, "\xB7\xAC\xDD\xBE\xD9" },
        { "empty", QString(), QByteArray() },
        { "beyond CP932: UTF-8 with a byte-order mark", u"café 😀\n한국"_qs,
          "\xEF\xBB\xBF"
          "caf\xC3\xA9 \xF0\x9F\x98\x80\r\n\xED\x95\x9C\xEA\xB5\xAD" },
        { "a CR before a line break, as read from a file", u"a\r\nb"_qs, "a\r\r\nb" },
        { "a byte-order mark at the start of the text", u"\uFEFFmemo 😀"_qs,
          "\xEF\xBB\xBF\xEF\xBB\xBF"
          "memo \xF0\x9F\x98\x80" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.writeText(1, c.text);
        // All cases save to slot 1, so each save must also replace the text before it. For the
        // empty text this passes with an empty file as well as with none.
        EXPECT_EQ(bytes(u"PST1.INI"_qs), c.bytes);
        EXPECT_EQ(store.readSlot(1, screen).text, c.text);
    }
}

// Bytes outside the JIS table that Windows reads as characters of their own stay in a note saved again, and the
// file stays CP932.
TEST_F(NoteStoreTest, SingleBytesOutsideTheTableSurviveASave)
{
    const QByteArray note = "\x83\x81\x83\x82\x80\xA0\xFD\xFE\xFF\r\nok";
    setBytes(u"PST1.INI"_qs, note);
    const QString text = store.readSlot(1, screen).text;
    store.writeText(1, text + u"!"_qs);
    // The old bytes with just "!" added show that each odd byte was decoded to a character that
    // encodes back to the same byte. A change to UTF-8 would alter the start of the file.
    EXPECT_EQ(bytes(u"PST1.INI"_qs), note + "!");
}

TEST_F(NoteStoreTest, TextFilesAreReadUpToTheLimitAndDamageDoesNotStopTheRead)
{
    // A line is 8 bytes of text, a blank, its number and CR LF, so 12 bytes at first and more as
    // the number grows. The loop stops at the first size of 70000 or above, past the limit.
    QByteArray big;
    for (int line = 0; big.size() < 70000; ++line)
        big += "\x83\x65\x83\x4C\x83\x58\x83\x67 " + QByteArray::number(line) + "\r\n";
    setBytes(u"PST2.INI"_qs, big);
    const NoteSlot slot = store.readSlot(2, screen);
    // The limit counts bytes, so the expected text is cut before it is decoded.
    EXPECT_EQ(slot.text, TextFile::decode(big.first(NoteStore::textLimit)));
    EXPECT_TRUE(slot.textCut);
    // A file of exactly the limit is complete; textCut reports that something was left unread.
    setBytes(u"PST2.INI"_qs, big.first(NoteStore::textLimit));
    EXPECT_FALSE(store.readSlot(2, screen).textCut);

    // 0x81 opens a two-byte character that the CR cannot finish. Only the start of the text is
    // checked, as the point is that reading goes on at all.
    setBytes(u"PST3.INI"_qs, QByteArray("ok\x81\r\n\xFF", 6));
    EXPECT_TRUE(store.readSlot(3, screen).text.startsWith(u"ok"));

    // A file whose name is in lower case is found, and a save goes back to that same file. A
    // second file in upper case would leave two texts for one slot.
    setBytes(u"pst4.ini"_qs, "lower case");
    EXPECT_EQ(store.readSlot(4, screen).text, u"lower case");
    store.writeText(4, u"again"_qs);
    EXPECT_EQ(bytes(u"pst4.ini"_qs), "again");
    EXPECT_FALSE(QFile::exists(directory.filePath(u"PST4.INI"_qs)));
}

// Runs in the forked child and does not return, so the child cannot go on into the parent's
// assertions or the remaining tests.
[[noreturn]] void saveTextsForever(const NoteStore &store, const QString &small, const QString &large)
{
    for (int round = 0;; ++round)
        store.writeText(1, round % 2 ? large : small);
}

// A writer killed at any moment leaves the old text or the new one on disk, never a part or nothing.
TEST_F(NoteStoreTest, KillDuringSaveLeavesOldOrNewText)
{
    const QString small = u"短いメモ"_qs;
    // At two bytes a character in CP932 this makes 400000 bytes, which gives a kill a fair chance
    // of landing inside a write.
    const QString large = QString(200000, u'長');
    store.writeText(1, small);
    // The fixed seed repeats the same series of delays, from 0 to 20 milliseconds, in each run;
    // where in the save the kill lands still depends on scheduling.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        // Has to come before the kill: a failed fork returns -1, and kill with -1 signals every
        // process it is permitted to reach.
        ASSERT_GE(child, 0);
        if (child == 0)
            saveTextsForever(store, small, large);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // kill only sends the signal. Once waitpid has returned, the child is gone and can no
        // longer change the file that is read next.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const QByteArray text = bytes(u"PST1.INI"_qs);
        // A missing file reads as empty bytes, which match neither text, so it fails here as well.
        ASSERT_TRUE(text == TextFile::encode(small) || text == TextFile::encode(large))
            << "round " << round << ": " << text.size() << " bytes";
    }
}

TEST(PasswordDigest, DigestsAreSaltedAndOneWay)
{
    const std::optional<QString> first = PasswordDigest::digest(u"パスワード"_qs);
    const std::optional<QString> second = PasswordDigest::digest(u"パスワード"_qs);
    ASSERT_TRUE(first && second);
    // The same password digested twice gives two different strings, so digests cannot be compared
    // with each other; a password has to be tested with matches.
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(first->contains(u"パスワード"));
    EXPECT_TRUE(PasswordDigest::isDigest(*first));
    EXPECT_LT(first->size(), 4096);

    // A stored value that is not a digest is compared as plain text, and case counts. One that
    // starts like a digest but is malformed matches nothing, not even the identical string.
    const struct {
        QString stored;
        const char16_t *candidate;
        bool matches;
    } cases[] = {
        { *first, u"パスワード", true }, { *first, u"パスワー", false },
        { *first, u"", false },          { *first, u"$argon2id$", false },
        { u"plain"_qs, u"plain", true }, { u"plain"_qs, u"Plain", false },
        { u"plain"_qs, u"", false },     { u"$argon2id$broken"_qs, u"$argon2id$broken", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.candidate).toStdString());
        EXPECT_EQ(PasswordDigest::matches(c.stored, QString::fromUtf16(c.candidate)), c.matches);
    }
}

} // namespace
