/*
 * Checks the writing side of the profile (INI) code down to the bytes on disk: where a line lands,
 * what is kept and which encoding the file ends up in. Most tests set the file's bytes, write
 * through Profile::write() or a Profile::Editor, then compare the raw bytes or read the value
 * back. A CP932 file turns into UTF-8 with a byte-order mark when some text does not fit, and back
 * once everything fits again, while a UTF-16 file keeps its encoding. The ProfileDocument test
 * edits and reads in memory, without a file.
 */
#include "ProfileFixture.h"
#include "tests/platform/QtPrinters.h"

#include <QDir>
#include <QStringEncoder>

#include <optional>
#include <vector>

namespace {

TEST_F(ProfileFile, WritesIntoTheFileAsWindowsDoes)
{
    // Names match without regard to case and the first match wins; a replaced line loses the
    // blanks around its key and value. In the last case each CR and LF of the value becomes one
    // blank, so the text [a] and TS1=0 stay inside the line of k.
    const struct {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        QString value;
        QByteArray after;
    } cases[] = {
        { "missing file", {}, "pach", "TS1", u"1"_qs, "[pach]\r\nTS1=1\r\n" },
        { "replaces a value, keeping the key's spelling", "[a]\r\n  X = 1 \r\ny=2\r\n", "A", "x", u"5"_qs,
          "[a]\r\nX=5\r\ny=2\r\n" },
        { "only the first duplicate", "[a]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n", "a", "k", u"9"_qs,
          "[a]\r\nk=9\r\nk=2\r\n[a]\r\nk=3\r\n" },
        { "new key after the last key of its section", "[a]\r\nx=1\r\n; about b\r\n\r\n[b]\r\ny=2\r\n", "a", "z",
          u"3"_qs, "[a]\r\nx=1\r\nz=3\r\n; about b\r\n\r\n[b]\r\ny=2\r\n" },
        { "new key in a section without keys", "[a]\r\n\r\n[b]\r\n", "a", "k", u"v"_qs, "[a]\r\nk=v\r\n\r\n[b]\r\n" },
        { "new key in the first of duplicate sections", "[a]\r\n[b]\r\n[A]\r\n", "a", "k", u"v"_qs,
          "[a]\r\nk=v\r\n[b]\r\n[A]\r\n" },
        { "new section at the end", "; top\r\n[a]\r\nx=1\r\n\r\n", "c", "k", u"v"_qs,
          "; top\r\n[a]\r\nx=1\r\n\r\n[c]\r\nk=v\r\n" },
        { "last line without line end", "[a]\r\nx=1", "a", "y", u"2"_qs, "[a]\r\nx=1\r\ny=2\r\n" },
        { "LF lines come back as CR LF", "[a]\nx=1\n;c\n", "a", "x", u"2"_qs, "[a]\r\nx=2\r\n;c\r\n" },
        { "untouched lines kept byte for byte", "junk \x80\xFF\r\n[a]\r\n  x = \x82\xA0  \r\n;\x85\x40\r\nx", "b", "k",
          u"v"_qs, "junk \x80\xFF\r\n[a]\r\n  x = \x82\xA0  \r\n;\x85\x40\r\nx\r\n[b]\r\nk=v\r\n" },
        { "Japanese value in CP932", "[a]\r\n", "a", "k", u"時報セット〜"_qs,
          "[a]\r\nk=\x8E\x9E\x95\xF1\x83\x5A\x83\x62\x83\x67\x81\x60\r\n" },
        { "outer blanks are quoted", {}, "a", "k", u" x "_qs, "[a]\r\nk=\" x \"\r\n" },
        { "line breaks cannot add lines", {}, "a", "k", u"x\r\n[a]\r\nTS1=0"_qs, "[a]\r\nk=x  [a]  TS1=0\r\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        // A null array, from {} in the table, leaves the file missing; an empty but non-null one
        // would create an empty file.
        if (!c.before.isNull())
            setBytes(c.before);
        Profile::write(saver, path(), QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value);
        EXPECT_EQ(bytes(), c.after);
    }
}

TEST_F(ProfileFile, ReadsBackWhatWasWritten)
{
    // Values that are easily changed on the way: outer blanks and quotes are lost unless the value
    // is quoted again, and ソ and 表 have a backslash (0x5C) as their second CP932 byte. The null
    // string has to read back as empty, not as the default.
    const QString values[] = {
        u"plain"_qs,      QString(), u"  leading"_qs,       u"trailing\t"_qs,      u"\"quoted\""_qs,
        u"\""_qs,         u"a=b"_qs, u"; not a comment"_qs, u"[not a section]"_qs, u"C:\\ソフト\\表.EXE"_qs,
        u"①ⅰ纊\uE000"_qs,
    };
    setBytes("[a]\r\nk=old\r\n");
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        Profile::write(saver, path(), u"a"_qs, u"k"_qs, value);
        EXPECT_EQ(Profile::readString(path(), u"a"_qs, u"k"_qs, u"default"_qs, 255), value);
        // No UTF-8 mark: CP932 holds each of these values, the last with its vendor characters and
        // a private-use one included.
        EXPECT_FALSE(bytes().startsWith("\xEF\xBB\xBF"));
    }
}

TEST_F(ProfileFile, TextCp932CannotHoldTurnsTheFileIntoUtf8)
{
    setBytes("; \x83\x5E\x83\x72\x83\x58\r\n[a]\r\nname=\x83\x5E\x83\x72\x83\x58\r\n"); // タビス
    // CP932 has neither Hangul nor the emoji, so the whole file is written anew as UTF-8, its
    // comment and the old value included, and not just the new line.
    Profile::write(saver, path(), u"a"_qs, u"note"_qs, u"한국 😀"_qs);
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF; タビス\r\n[a]\r\nname=タビス\r\nnote=한국 😀\r\n"));
    EXPECT_EQ(Profile::readString(path(), u"a"_qs, u"note"_qs, QString(), 50), u"한국 😀"_qs);
    EXPECT_EQ(Profile::readString(path(), u"a"_qs, u"name"_qs, QString(), 50), u"タビス"_qs);

    // あ alone would fit CP932, but the note still holds Hangul, and one such text keeps the file
    // in UTF-8.
    Profile::write(saver, path(), u"a"_qs, u"other"_qs, u"あ"_qs);
    EXPECT_TRUE(bytes().startsWith("\xEF\xBB\xBF"));

    // Once everything fits again the file goes back to CP932.
    Profile::write(saver, path(), u"a"_qs, u"note"_qs, u"ok"_qs);
    EXPECT_EQ(bytes(),
              QByteArray("; \x83\x5E\x83\x72\x83\x58\r\n[a]\r\nname=\x83\x5E\x83\x72\x83\x58\r\nnote=ok\r\n"
                         "other=\x82\xA0\r\n"));

    // Section and key names count too.
    Profile::write(saver, path(), u"한"_qs, u"k"_qs, u"v"_qs);
    EXPECT_EQ(Profile::readString(path(), u"한"_qs, u"k"_qs, QString(), 50), u"v"_qs);
}

// A file Windows wrote in UTF-16 (a byte-order mark first) is read as such and stays UTF-16 with its own byte
// order; lines she does not touch come back as they were.
TEST_F(ProfileFile, AUtf16FileIsReadAndWrittenAsUtf16)
{
    const QString before = u"; メモ\r\n[NAME_NAME]\r\nNAME=タビス\r\n[Other]\r\nnote=한국\n"_qs;
    const QString after
        = u"; メモ\r\n[NAME_NAME]\r\nNAME=タビス\r\n[Other]\r\nnote=한국\r\nnew=〜😀\r\n[pach]\r\nTS4=1\r\n"_qs;
    for (const QStringConverter::Encoding encoding : { QStringConverter::Utf16LE, QStringConverter::Utf16BE }) {
        SCOPED_TRACE(encoding == QStringConverter::Utf16LE ? "little-endian" : "big-endian");
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        setBytes(encoder(before));
        EXPECT_EQ(Profile::readString(path(), u"NAME_NAME"_qs, u"NAME"_qs, QString(), 50), u"タビス"_qs);
        EXPECT_EQ(Profile::readString(path(), u"Other"_qs, u"note"_qs, QString(), 50), u"한국"_qs);
        {
            Profile::Editor editor(path());
            // Content::Path keeps 〜 as typed, where a text would take CP932's look-alike for it.
            editor.write(u"Other"_qs, u"new"_qs, u"〜😀"_qs, Cp932::Content::Path);
            editor.write(u"pach"_qs, u"TS4"_qs, u"1"_qs);
            ASSERT_TRUE(editor.commit(saver, NewFileMode::Shared).ok());
        }
        // A new encoder, because the first one has already written its byte-order mark and would
        // not write another.
        QStringEncoder again(encoding, QStringEncoder::Flag::WriteBom);
        EXPECT_EQ(bytes(), QByteArray(again(after)));
        EXPECT_EQ(Profile::readString(path(), u"Other"_qs, u"new"_qs, QString(), 50), u"〜😀"_qs);
    }
}

// WAVE DASH, MINUS SIGN, DOUBLE VERTICAL LINE and EM DASH, as Linux input methods type them.
const QString typedDashes = u"\u301C\u2212\u2016\u2014"_qs;
// What CP932 gives back for them in a text.
const QString lookAlikes = u"\uFF5E\uFF0D\u2225\u2015"_qs;

TEST_F(ProfileFile, PathsAreKeptExactlyWhileTextsTakeLookAlikes)
{
    const QString file = u"/home/u/"_qs + typedDashes + u".WAV"_qs;
    const auto read = [this](const char *key) {
        return Profile::readString(path(), u"a"_qs, QString::fromLatin1(key), QString(), 4096);
    };
    setBytes("[a]\r\n");
    {
        Profile::Editor editor(path());
        editor.write(u"a"_qs, u"text"_qs, typedDashes);
        // CP932 would give these characters back as others, and the name would no longer point to
        // its file. Marked as a path, the value takes the whole file to UTF-8 instead.
        editor.write(u"a"_qs, u"path"_qs, file, Cp932::Content::Path);
        ASSERT_TRUE(editor.commit(saver, NewFileMode::Shared).ok());
    }
    EXPECT_EQ(read("text"), lookAlikes);
    EXPECT_EQ(read("path"), file) << "the path names its file again";
    EXPECT_TRUE(bytes().startsWith("\xEF\xBB\xBF"));

    // Another write to the file, which tries to make it CP932 again, keeps the path as it is.
    Profile::write(saver, path(), u"a"_qs, u"other"_qs, u"1"_qs);
    EXPECT_EQ(read("path"), file);

    // A text written while the file is UTF-8 takes the look-alikes too, so the file becomes CP932 again once the
    // path is gone.
    Profile::write(saver, path(), u"a"_qs, u"text"_qs, typedDashes + u"!"_qs);
    EXPECT_EQ(read("text"), lookAlikes + u"!"_qs);
    Profile::Editor editor(path());
    editor.write(u"a"_qs, u"path"_qs, u"/home/u/a.WAV"_qs, Cp932::Content::Path);
    ASSERT_TRUE(editor.commit(saver, NewFileMode::Shared).ok());
    // The four pairs of bytes are the look-alikes in CP932, in order. Rewritten keys keep their
    // place, so text still stands before path and other.
    EXPECT_EQ(bytes(),
              QByteArray("[a]\r\ntext=\x81\x60\x81\x7C\x81\x61\x81\x5C!\r\npath=/home/u/a.WAV\r\nother=1\r\n"));
}

// One document read, written and read again, as an editor that reads back what it wrote: lookups made before an
// edit must not answer from the document as it was.
TEST(ProfileDocumentEdits, ReadBackInTheSameDocument)
{
    struct Write {
        const char *section;
        const char *key;
        QString value;
    };
    struct Read {
        const char *section;
        const char *key;
        // No value means that the key must not be found, which differs from an empty value.
        std::optional<QString> expected;
    };
    // Lookups stop at the first section of a name, so keys in a later duplicate are not found. In
    // the last row the key is stored with its look-alike U+FFE2 while the document is CP932. After
    // the Hangul note makes it UTF-8, the third write has to find that same line, so both
    // spellings read 2.
    const struct {
        const char *name;
        QByteArray before;
        std::vector<Write> writes;
        std::vector<Read> reads;
    } cases[] = {
        { "key added to a section, the sections below still found",
          "[a]\r\nx=1\r\n; about b\r\n[b]\r\ny=2\r\n[c]\r\nz=3\r\n",
          { { "a", "new", u"4"_qs }, { "b", "other", u"5"_qs } },
          { { "a", "new", u"4"_qs },
            { "a", "x", u"1"_qs },
            { "b", "y", u"2"_qs },
            { "b", "other", u"5"_qs },
            { "c", "z", u"3"_qs } } },
        { "section added at the end, then a key added to it",
          "[a]\r\nx=1\r\n",
          { { "c", "k", u"v"_qs }, { "C", "j", u"w"_qs } },
          { { "c", "k", u"v"_qs }, { "c", "J", u"w"_qs }, { "a", "x", u"1"_qs } } },
        { "names differing only in case",
          "[Pach]\r\nTs1=0\r\n",
          { { "PACH", "TS1", u"1"_qs }, { "pach", "ts2", u"2"_qs } },
          { { "pach", "ts1", u"1"_qs }, { "PaCh", "TS2", u"2"_qs } } },
        { "key only in the second of duplicate sections",
          "[a]\r\nx=1\r\n[A]\r\ny=2\r\n",
          { { "a", "y", u"3"_qs } },
          { { "a", "y", u"3"_qs }, { "a", "x", u"1"_qs } } },
        // "[b]=v" is the header of a section "b" before the other one, and a section without keys.
        { "key that reads as a section header",
          "[a]\r\nx=1\r\n[b]\r\ny=2\r\n",
          { { "a", "[b]", u"v"_qs }, { "b", "k", u"w"_qs } },
          { { "a", "x", u"1"_qs }, { "b", "y", std::nullopt }, { "b", "k", u"w"_qs } } },
        { "text CP932 cannot hold",
          "[\x83\x5E]\r\nk=1\r\n[b]\r\nk=2\r\n", // [タ]
          { { "タ", "note", u"한"_qs } },
          { { "タ", "k", u"1"_qs }, { "タ", "note", u"한"_qs }, { "B", "K", u"2"_qs } } },
        { "name with a look-alike, found again once the file is UTF-8",
          "[a]\r\n",
          { { "a", "\u00ACk", u"1"_qs }, { "a", "note", u"한"_qs }, { "a", "\u00ACk", u"2"_qs } },
          { { "a", "\u00ACk", u"2"_qs }, { "a", "\uFFE2k", u"2"_qs }, { "a", "note", u"한"_qs } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileDocument document = ProfileDocument::fromBytes(c.before);
        // The answers are ignored; asking fills whatever the document remembers from lookups, so
        // that the edits below have something to make stale.
        for (const Read &read : c.reads)
            document.value(QString::fromUtf8(read.section), QString::fromUtf8(read.key), 255);
        for (const Write &write : c.writes)
            document.setValue(QString::fromUtf8(write.section), QString::fromUtf8(write.key), write.value);
        for (const Read &read : c.reads) {
            SCOPED_TRACE(std::string(read.section) + "/" + read.key);
            EXPECT_EQ(document.value(QString::fromUtf8(read.section), QString::fromUtf8(read.key), 255), read.expected);
        }
    }
}

TEST_F(ProfileFile, WriteCreatesTheFileButNotItsFolder)
{
    const QString inMissingFolder = m_dir.filePath(u"missing/TAVISUP.INI"_qs);
    Profile::write(saver, inMissingFolder, u"a"_qs, u"k"_qs, u"v"_qs);
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_FALSE(QDir(m_dir.filePath(u"missing"_qs)).exists());
}

TEST_F(ProfileFile, WriteIntoDamagedFileKeepsItReadable)
{
    QByteArray garbage;
    // 7919 is odd, so each run of 256 steps yields every byte value once, line breaks, brackets
    // and equals signs among them.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    setBytes(garbage);
    Profile::write(saver, path(), u"pach"_qs, u"TS1"_qs, u"0"_qs);
    // The default is 1, so a 0 can only come from the written line.
    EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TS1"_qs, 1), 0);
    // The first line feed falls at index 150 (150 * 7919 leaves 10 modulo 256), so the 150 bytes
    // before it must come back unchanged.
    EXPECT_TRUE(bytes().startsWith(garbage.first(garbage.indexOf('\n'))));
}

TEST_F(ProfileFile, EditorWritesManyKeysInOneReplace)
{
    setBytes("; kept\r\n[pach]\r\nTS1=0\r\n");
    Profile::Editor editor(path());
    // The number follows a literal 1: n = 1 gives TC1(11) and n = 180 gives TC1(1180), so the
    // names do not collide.
    for (int n = 1; n <= 180; ++n)
        editor.write(u"pach"_qs, u"TC1(1%1)"_qs.arg(n), QString::number(n));
    editor.write(u"pach"_qs, u"TS1"_qs, u"1"_qs);
    EXPECT_EQ(bytes(), QByteArray("; kept\r\n[pach]\r\nTS1=0\r\n")); // nothing until the commit
    editor.commit(saver, NewFileMode::Shared);

    // TS1 was written last but already had a line, so it is changed in place and the new keys
    // follow it in the order they were written.
    EXPECT_TRUE(bytes().startsWith("; kept\r\n[pach]\r\nTS1=1\r\nTC1(11)=1\r\nTC1(12)=2\r\n"));
    EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TC1(1180)"_qs, 0), 180);

    // A later write of the same editor starts from what it committed.
    editor.write(u"pach"_qs, u"TS2"_qs, u"0"_qs);
    editor.commit(saver, NewFileMode::Shared);
    EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TC1(1180)"_qs, 0), 180);
    EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TS2"_qs, 1), 0);
}

TEST_F(ProfileFile, EditorWithoutWritesCreatesNoFile)
{
    Profile::Editor editor(path());
    // A commit with no writes before it must not leave even an empty file behind.
    editor.commit(saver, NewFileMode::Shared);
    EXPECT_FALSE(QFile::exists(path()));
}

} // namespace
