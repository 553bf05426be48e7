/*
 * Stores chosen bytes in the profile file and checks what Profile reads from them, through single
 * reads and through a Snapshot. One table of lookups, readCases, serves both ways, so the two are
 * held to the same answers. The other tests cover the limits of a value: its cut to a capacity,
 * the wrapping of integers to 16 or 32 bits, the switch to UTF-8 by a byte order mark, and damaged
 * content.
 */
#include "ProfileFixture.h"
#include "tests/platform/QtPrinters.h"

#include <random>

namespace {

// Written the way Windows writes it: CP932, CR LF, with hand-edited spaces, quotes, duplicates and comments.
const char windowsFile[] = "; Tavisu\r\n"
                           "[pach]\r\n"
                           "TS1=1\r\n"
                           "  TS2 = 0  \r\n"
                           ";TS3=1\r\n"
                           "TS4\r\n"
                           "Quoted=\"  spaced  \"\r\n"
                           "HalfQuoted=\"open\r\n"
                           "Empty=\r\n"
                           "Blank=   \r\n"
                           "Dup=first\r\n"
                           "dup=second\r\n"
                           "Equals=a=b\r\n"
                           "Tabbed=\tx\t\r\n"
                           "\r\n"
                           "[Pach]\r\n"
                           "Later=x\r\n"
                           "TS1=9\r\n"
                           "[ NAME_NAME ]\r\n"
                           "NAME=\x83\x5E\x83\x72\x83\x58\r\n" // タビス
                           "[FILE_WAV1]\r\n"
                           "FILE_WAV1=C:\\\x83\x5C\x83\x74\x83\x67\\\x95\x5C.WAV\r\n" // C:\ソフト\表.WAV
                           "[\x83\x61]\r\n" // ヂ: its second byte is "a", ア's is "A"
                           "K=\x83\x61\r\n"
                           "[\x83\x41]\r\n"
                           "K=\x83\x41\r\n"
                           "[\x83\x5D]\r\n" // ゾ: its second byte is "]"
                           "K=v\r\n"
                           "[last]\r\n"
                           "NoNewline=end";

// Section and key are UTF-8 here, unlike the CP932 bytes of the file above, and are converted for
// the lookup.
struct ReadCase {
    const char *section;
    const char *key;
    QString expected;
};

// Some rows check that bytes are taken as characters. Lower-casing single bytes would turn ア (83
// 41) into ヂ (83 61) and answer the ア lookup from the wrong section, which comes first; ending a
// header at the first byte 5D would cut ゾ in half. A null QString compares equal to an empty one,
// so those rows tell an empty value from the default, not null from empty.
const ReadCase readCases[] = {
    { "pach", "TS1", u"1"_qs },
    { "PACH", "ts1", u"1"_qs },
    { "pach", "TS2", u"0"_qs },
    { "pach", "TS3", u"default"_qs }, // commented out
    { "pach", "TS4", u"default"_qs }, // a line without "=" is no key
    { "pach", "Quoted", u"  spaced  "_qs },
    { "pach", "HalfQuoted", u"\"open"_qs },
    { "pach", "Empty", QString() },
    { "pach", "Blank", QString() },
    { "pach", "Dup", u"first"_qs },
    { "pach", "Equals", u"a=b"_qs },
    { "pach", "Tabbed", u"x"_qs },
    { "pach", "Later", u"default"_qs }, // only the first of duplicate sections is read
    { "pach", "Missing", u"default"_qs },
    { "nosuch", "TS1", u"default"_qs },
    { "NAME_NAME", "NAME", u"タビス"_qs },
    { "FILE_WAV1", "FILE_WAV1", u"C:\\ソフト\\表.WAV"_qs },
    { "ゾ", "K", u"v"_qs },
    { "ア", "K", u"ア"_qs },
    { "last", "NoNewline", u"end"_qs },
    { "pach", "", u"default"_qs },
};

TEST_F(ProfileFile, ReadsWindowsFileWithEitherLineEnd)
{
    for (const bool crlf : { true, false }) {
        QByteArray content(windowsFile);
        // windowsFile uses CR LF throughout, so this leaves no carriage return behind.
        if (!crlf)
            content.replace("\r\n", "\n");
        setBytes(content);
        for (const ReadCase &c : readCases) {
            SCOPED_TRACE(std::string(crlf ? "CR LF " : "LF ") + c.section + "/" + c.key);
            EXPECT_EQ(
                Profile::readString(path(), QString::fromUtf8(c.section), QString::fromUtf8(c.key), u"default"_qs, 255),
                c.expected);
        }
    }
}

// Many reads from one snapshot go through its index after the first: they answer as single reads do.
TEST_F(ProfileFile, SnapshotAnswersAsSingleReads)
{
    setBytes(windowsFile);
    const Profile::Snapshot snapshot(path());
    // Missing keys and sections are in the table too, so the index also has to answer for what it
    // does not hold.
    for (const ReadCase &c : readCases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(snapshot.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), u"default"_qs, 255),
                  c.expected);
    }
}

TEST_F(ProfileFile, MissingFileGivesDefaults)
{
    EXPECT_EQ(Profile::readString(path(), u"pach"_qs, u"TS1"_qs, u"d"_qs, 50), u"d"_qs);
    EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TS1"_qs, 1), 1);
    // Reading must not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ProfileFile, CapacityCountsCp932BytesAndKeepsCharactersWhole)
{
    // The capacity includes room for a terminating NUL: 50 leaves 49 bytes, and a two-byte
    // character that would begin at byte 49 is dropped whole. Capacities 1 and 0 both leave an
    // empty text, not the default.
    const QByteArray a49(49, 'a');
    const struct {
        QByteArray stored;
        int capacity;
        QString expected;
    } cases[] = {
        { a49, 50, QString(49, u'a') },
        { QByteArray(60, 'a'), 50, QString(49, u'a') },
        { QByteArray(50, 'a'), 50, QString(49, u'a') },
        { QByteArray(48, 'a') + "\x82\xA0", 50, QString(48, u'a') }, // "あ" would need bytes 49 and 50
        { QByteArray(47, 'a')
              + "\x82\xA0"
                "b",
          50, QString(47, u'a') + u"あ"_qs },
        { QByteArray(10, 'a') + "\xB1\xB2", 12, QString(10, u'a') + u"ｱ"_qs }, // half-width katakana: one byte
        { "\"" + a49 + "b\"", 50, QString(49, u'a') }, // quotes go before the cut
        { "abc", 1, QString() },
        { "abc", 0, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " capacity " + std::to_string(c.capacity));
        setBytes("[s]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(Profile::readString(path(), u"s"_qs, u"k"_qs, u"default"_qs, c.capacity), c.expected);
    }
}

TEST_F(ProfileFile, ReadsIntegersAsWindowsDoes)
{
    // Parsing stops at the first character that is no digit, and the result is taken modulo 2^16
    // as a signed number: 70000 - 65536 is 4464, and -32769 + 65536 is 32767. A text without
    // leading digits gives 0, since the key is there.
    const struct {
        QByteArray stored;
        int16_t expected;
    } cases[] = {
        { "1", 1 },          { "-1", -1 },
        { "+7", 7 },         { "  42  ", 42 },
        { "\"5\"", 5 },      { "12ab", 12 },
        { "007", 7 },        { "", 0 }, // present but empty: 0, not the default
        { "ab", 0 },         { "-", 0 },
        { "- 5", 0 },        { "0x10", 0 },
        { "\x82\x50", 0 }, // full-width digit
        { "32767", 32767 },  { "32768", -32768 }, // the 16-bit result wraps
        { "65535", -1 },     { "65536", 0 },
        { "70000", 4464 },   { "-32768", -32768 },
        { "-32769", 32767 }, { "99999999999999999999", static_cast<int16_t>(0xFFFF) }, // 10^20 - 1 modulo 2^16 is 65535
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setBytes("[s]\r\nk=" + c.stored + "\r\n");
        // The default 99 is none of the expected values, so a present but unreadable number that
        // fell back to it would show.
        EXPECT_EQ(Profile::readInt(path(), u"s"_qs, u"k"_qs, 99), c.expected);
    }
    EXPECT_EQ(Profile::readInt(path(), u"s"_qs, u"missing"_qs, 99), 99);
    EXPECT_EQ(Profile::readInt(path(), u"other"_qs, u"k"_qs, -5), -5);
}

TEST_F(ProfileFile, ReadsWindowPositionsWith32Bits)
{
    // None of these numbers fits in 16 bits: readInt() would turn 40000 into -25536.
    const struct {
        QByteArray stored;
        int32_t expected;
    } cases[] = {
        { "32768", 32768 },   { "39000", 39000 },           { "65535", 65535 },
        { "-40000", -40000 }, { "2147483647", 2147483647 }, { "4294967295", -1 }, // wraps modulo 2^32
        { "45000px", 45000 }, { "\"40000\"", 40000 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setBytes("[s]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(Profile::readInt32(path(), u"s"_qs, u"k"_qs, 99), c.expected);
    }
    // What the 16-bit reader reads without wrapping reads the same, so files written before stay as they were.
    for (const QByteArray stored : { "0", "1575", "-1", "+7", "12ab", "", "ab", "- 5", "32767", "-32768" }) {
        SCOPED_TRACE(stored.toStdString());
        setBytes("[s]\r\nk=" + stored + "\r\n");
        EXPECT_EQ(Profile::readInt32(path(), u"s"_qs, u"k"_qs, 99), Profile::readInt(path(), u"s"_qs, u"k"_qs, 99));
    }
    // A default beyond 16 bits has to come back uncut as well.
    EXPECT_EQ(Profile::readInt32(path(), u"s"_qs, u"missing"_qs, 40000), 40000);
}

TEST_F(ProfileFile, ReadsUtf8WithByteOrderMark)
{
    setBytes("\xEF\xBB\xBF[s]\r\nk=\xED\x95\x9C\xEA\xB5\xAD\r\nj=\xE3\x81\x82\xE3\x81\x84\r\n"); // 한국, あい
    // Hangul has no CP932 code; the byte order mark is what makes the file read as UTF-8.
    EXPECT_EQ(Profile::readString(path(), u"s"_qs, u"k"_qs, QString(), 50), u"한국"_qs);
    // あい takes four bytes in CP932; capacity 4 leaves three, so only the first character fits.
    EXPECT_EQ(Profile::readString(path(), u"s"_qs, u"j"_qs, QString(), 4), u"あ"_qs); // capacity in CP932 bytes
}

TEST_F(ProfileFile, DamagedFilesNeverCrashAndGiveDefaults)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(932);
    QByteArray garbage(1 << 16, '\0');
    for (char &byte : garbage)
        byte = static_cast<char>(random());

    QByteArray huge;
    huge.reserve(10 << 20);
    huge += "[pach]\r\n";
    for (int i = 0; huge.size() < (10 << 20); ++i)
        huge += "KEY" + QByteArray::number(i) + "=\x82\xA0 value " + QByteArray::number(i) + "\r\n";
    // The key sought comes after ten megabytes of others, so the read has to get past them.
    huge += "TS1=1\r\n";

    // The NUL case gives its length, 17, because a plain string would end at the first NUL; both
    // NULs belong to the value. A lone CP932 lead byte and each broken UTF-8 byte read as one
    // U+FFFD without spoiling the rest of the value.
    const struct {
        const char *name;
        QByteArray content;
        QString expectedTs1;
    } cases[] = {
        { "binary", garbage, u"default"_qs },
        { "binary with a section after it", garbage + "\r\n[pach]\r\nTS1=1\r\n", u"1"_qs },
        { "truncated in a character", "[pach]\r\nTS1=1\x82", u"1\uFFFD"_qs },
        { "truncated in a header", "[pa", u"default"_qs },
        { "NUL bytes", QByteArray("[pach]\r\nTS1=1\0\0\r\n", 17), QString::fromUtf16(u"1\0\0", 3) },
        { "10 MB", huge, u"1"_qs },
        { "10 MB without line ends", QByteArray(10 << 20, '['), u"default"_qs },
        { "invalid UTF-8", "\xEF\xBB\xBF[pach]\r\nTS1=\xFF\xC3\r\n", u"\uFFFD\uFFFD"_qs },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setBytes(c.content);
        EXPECT_EQ(Profile::readString(path(), u"pach"_qs, u"TS1"_qs, u"default"_qs, 50), c.expectedTs1);
        // No case contains TS9, so the integer read has to come through the damage to its default.
        EXPECT_EQ(Profile::readInt(path(), u"pach"_qs, u"TS9"_qs, 3), 3);
    }
}

} // namespace
