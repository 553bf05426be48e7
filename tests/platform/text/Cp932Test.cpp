#include "platform/text/Cp932.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const char *text)
{
    return QByteArray(text);
}

TEST(Cp932, DecodesWindowsTable)
{
    const struct {
        QByteArray cp932;
        QString text;
    } cases[] = {
        { bytes("abc\\~"), u"abc\\~"_qs },
        { bytes("\x82\xA0\x88\x9F"), u"あ亜"_qs },
        { bytes("\xB1\xDF"), u"ｱﾟ"_qs }, // half-width katakana
        { bytes("\x81\x60"), u"\uFF5E"_qs }, // FULLWIDTH TILDE, not WAVE DASH
        { bytes("\x81\x7C"), u"\uFF0D"_qs },
        { bytes("\x87\x40\x87\x54"), u"①Ⅰ"_qs }, // NEC row 13
        { bytes("\xFA\x40\xFA\x5C"), u"ⅰ纊"_qs }, // IBM extensions
        { bytes("\xED\x40"), u"纊"_qs }, // NEC-selected IBM extensions
        { bytes("\xF0\x40\xF9\xFC"), u"\uE000\uE757"_qs }, // user-defined area
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cp932.toHex().toStdString());
        EXPECT_EQ(Cp932::decode(c.cp932), c.text);
    }
}

TEST(Cp932, DecodesInvalidSequencesAsReplacementCharacters)
{
    const struct {
        QByteArray cp932;
        QString text;
    } cases[] = {
        { bytes("a\x82"), u"a\uFFFD"_qs }, // lead byte cut off at the end
        { bytes("\x82 b"), u"\uFFFD b"_qs }, // lead byte before a byte that cannot follow it
        { bytes("a\x85\x40z"), u"a\uFFFDz"_qs }, // an undefined double-byte code is one character
        { QByteArray("x\0y", 3), QString::fromUtf16(u"x\0y", 3) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cp932.toHex().toStdString());
        EXPECT_EQ(Cp932::decode(c.cp932), c.text);
    }
}

// The single bytes outside the JIS table that Windows reads as characters of their own; a note holding one must
// stay CP932 when it is saved again.
TEST(Cp932, SingleBytesOutsideTheTableRoundTrip)
{
    const struct {
        QByteArray cp932;
        QString text;
    } cases[] = {
        { bytes("\x80"), u"\u0080"_qs },
        { bytes("\xA0"), u"\uF8F0"_qs },
        { bytes("\xFD"), u"\uF8F1"_qs },
        { bytes("\xFE"), u"\uF8F2"_qs },
        { bytes("\xFF"), u"\uF8F3"_qs },
        { bytes("a\x80\x82\xA0\xFF\xA0z"), u"a\u0080あ\uF8F3\uF8F0z"_qs },
        { bytes("\xFF\xFE\xFD"), u"\uF8F3\uF8F2\uF8F1"_qs }, // never read as lead bytes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cp932.toHex().toStdString());
        EXPECT_EQ(Cp932::decode(c.cp932), c.text);
        EXPECT_EQ(Cp932::encode(c.text), c.cp932);
        EXPECT_EQ(Cp932::encode(c.text, Cp932::Content::Path), c.cp932);
    }
}

TEST(Cp932, EncodesAsWindows)
{
    const struct {
        QString text;
        QByteArray cp932;
    } cases[] = {
        { u"abc\\~"_qs, bytes("abc\\~") },
        { u"あ亜ｱ"_qs, bytes("\x82\xA0\x88\x9F\xB1") },
        { u"\uFF5E\uFF0D\u2225\u2015"_qs, bytes("\x81\x60\x81\x7C\x81\x61\x81\x5C") },
        { u"①"_qs, bytes("\x87\x40") },
        { u"ⅰ纊"_qs, bytes("\xFA\x40\xFA\x5C") }, // the IBM code, not the NEC-selected one
        { u"\uFFE2\u2235"_qs, bytes("\x81\xCA\x81\xE6") }, // JIS codes win over the extensions
        { u"\uE000"_qs, bytes("\xF0\x40") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Cp932::encode(c.text), c.cp932);
        EXPECT_EQ(Cp932::encode(c.text, Cp932::Content::Path), c.cp932);
    }
}

// A text takes the code of a look-alike, which reads back as the look-alike; a path must name the same file again,
// so for it such a character has no CP932 form.
TEST(Cp932, TextsTakeLookAlikesPathsNever)
{
    const struct {
        QString character;
        QByteArray inText;
    } cases[] = {
        { u"\u301C"_qs, bytes("\x81\x60") }, // WAVE DASH as FULLWIDTH TILDE
        { u"\u2212"_qs, bytes("\x81\x7C") }, // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
        { u"\u2016"_qs, bytes("\x81\x61") }, // DOUBLE VERTICAL LINE as PARALLEL TO
        { u"\u2014"_qs, bytes("\x81\x5C") }, // EM DASH as HORIZONTAL BAR
        { u"\u00A2"_qs, bytes("\x81\x91") }, // CENT SIGN as FULLWIDTH CENT SIGN
        { u"\u00A3"_qs, bytes("\x81\x92") }, { u"\u00AC"_qs, bytes("\x81\xCA") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.character.toStdString());
        EXPECT_EQ(Cp932::encode(u"a"_qs + c.character), bytes("a") + c.inText);
        EXPECT_EQ(Cp932::encode(u"a"_qs + c.character, Cp932::Content::Path), std::nullopt);
        EXPECT_EQ(Cp932::encodeLossy(u"/a"_qs + c.character + u"あ"_qs, Cp932::Content::Path), bytes("/a?\x82\xA0"));
    }
}

TEST(Cp932, RefusesCharactersWithoutCp932Form)
{
    const QString cases[] = {
        u"한국어"_qs,           u"a😀"_qs, u"é"_qs,
        u"\u00A5"_qs, // would come back as "\"
        u"\u203E"_qs, // would come back as "~"
        QString(QChar(0xD800)), // lone surrogate
        u"\uFFFD"_qs,
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Cp932::encode(text), std::nullopt);
    }
}

TEST(Cp932, LossyEncodingReplacesWhatDoesNotFit)
{
    EXPECT_EQ(Cp932::encodeLossy(u"a😀あ\u00A5〜"_qs), bytes("a?\x82\xA0?\x81\x60"));
    EXPECT_EQ(Cp932::encodeLossy(u"abc"_qs), bytes("abc"));
}

// Every double-byte code that decodes comes back as the same character: duplicates of the NEC and IBM extensions
// may change code, never character.
TEST(Cp932, EveryDefinedCodeRoundTrips)
{
    int defined = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Cp932::isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[] = { static_cast<char>(lead), static_cast<char>(trail) };
            const QString text = Cp932::decode(QByteArrayView(pair, 2));
            ASSERT_EQ(text.size(), 1) << std::hex << lead << trail;
            if (text == u"\uFFFD"_qs)
                continue;
            ++defined;
            const std::optional<QByteArray> encoded = Cp932::encode(text);
            ASSERT_TRUE(encoded.has_value()) << std::hex << lead << trail;
            EXPECT_EQ(Cp932::decode(*encoded), text) << std::hex << lead << trail;
        }
    }
    EXPECT_EQ(defined, 9604); // the double-byte codes of Windows' table, with the 1880 of the user-defined area
}

TEST(Cp932, SafePrefixNeverSplitsADoubleByteCharacter)
{
    const struct {
        QByteArray bytes;
        qsizetype maxBytes;
        qsizetype length;
    } cases[] = {
        { bytes("abcdef"), 4, 4 },
        { bytes("abc"), 10, 3 },
        { bytes("\x82\xA0\x82\xA2"), 3, 2 },
        { bytes("\x82\xA0\x82\xA2"), 4, 4 },
        { bytes("a\x82\xA0"), 2, 1 },
        { bytes("\xB1\xB2\xB3"), 2, 2 }, // half-width katakana are single bytes
        { bytes("\x83\x5C"
                "b"),
          2, 2 }, // a trail byte 0x5C is part of its character
        { bytes("a\x82"), 2, 2 }, // a lone lead byte at the end is one byte
        { bytes("abc"), 0, 0 },
        { bytes("abc"), -1, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString() + " max " + std::to_string(c.maxBytes));
        EXPECT_EQ(Cp932::safePrefixLength(c.bytes, c.maxBytes), c.length);
    }
}

TEST(Cp932, PrefixWithinCountsCp932Bytes)
{
    const struct {
        QString text;
        qsizetype maxBytes;
        QString prefix;
    } cases[] = {
        { u"aあｱb"_qs, 4, u"aあｱ"_qs },
        { u"aあｱb"_qs, 2, u"a"_qs },
        { u"😀a"_qs, 2, u"😀"_qs }, // a character CP932 cannot hold counts as two bytes
        { u"😀a"_qs, 1, QString() },
        { u"abc"_qs, 0, QString() },
        { u"\u0080\uF8F0ab"_qs, 3, u"\u0080\uF8F0a"_qs }, // single bytes outside the JIS table
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " max " + std::to_string(c.maxBytes));
        EXPECT_EQ(Cp932::prefixWithin(c.text, c.maxBytes).toString(), c.prefix);
    }
}

} // namespace
