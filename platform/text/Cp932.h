#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Code page 932 (Japanese Windows' Shift-JIS with the NEC and IBM extensions) <-> Unicode.
namespace Cp932 {

// What a string is, which decides whether characters may be stored in the form of a look-alike.
enum class Content {
    // A text: WAVE DASH, MINUS SIGN, DOUBLE VERTICAL LINE and EM DASH, which Linux input methods type, are stored
    // as 0x8160, 0x817C, 0x8161 and 0x815C, and CENT, POUND and NOT SIGN as their full-width codes, as Windows'
    // best fit does. They read back as the look-alike (U+FF5E …).
    Text,
    // A path: every character must read back as itself, or the path names another file. A character that would
    // only fit as a look-alike has no CP932 form.
    Path,
};

// Decodes CP932 bytes; a byte sequence CP932 does not define becomes U+FFFD and decoding goes on.
QString decode(QByteArrayView bytes);

// Encodes to CP932; nullopt when a character has no CP932 form.
std::optional<QByteArray> encode(const QString &text, Content content = Content::Text);

// Encodes what fits and replaces every other character by "?".
QByteArray encodeLossy(const QString &text, Content content = Content::Text);

// True for the first byte of a double-byte character: 0x81–0x9F and 0xE0–0xFC.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length of the longest prefix of at most maxBytes bytes that does not split a double-byte character.
qsizetype safePrefixLength(QByteArrayView bytes, qsizetype maxBytes);

// The longest prefix of text whose CP932 form takes at most maxBytes bytes, never splitting a character;
// a character CP932 cannot hold counts as two bytes.
QStringView prefixWithin(QStringView text, qsizetype maxBytes);

} // namespace Cp932
