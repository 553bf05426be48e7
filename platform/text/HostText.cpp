/*
 * Turns Unicode text into CP932 bytes and back, carrying what CP932 will not take as a pair of
 * user-defined characters. Encoding works one code point at a time and writes such a pair as the
 * quotient and the remainder of the code point divided by 1880. Decoding looks for those pairs,
 * rebuilds the code points and hands the stretches between them to Cp932::decode. Both directions
 * rest on the same index arithmetic, so userDefinedIndex and appendUserDefined must stay exact
 * inverses.
 */
#include "HostText.h"

#include "Cp932.h"

#include <QList>

#include <optional>

namespace {

// The user-defined area: lead bytes 0xF0–0xF9, trail bytes 0x40–0x7E and 0x80–0xFC; 188 characters a lead byte.
constexpr unsigned firstLead = 0xF0;
constexpr unsigned lastLead = 0xF9;
constexpr unsigned trailsPerLead = 188;
constexpr unsigned userDefinedCount = (lastLead - firstLead + 1) * trailsPerLead; // 1880, at U+E000–U+E757
constexpr char32_t firstUserDefined = 0xE000;
constexpr char32_t lastCodePoint = 0x10FFFF;

// Numbers the characters of the area from 0 to 1879. Trail 0x7F is unused, so trails above it move
// down by one: F0 7E is 62, F0 80 is 63, F9 FC is 9 * 188 + 187 = 1879.
std::optional<unsigned> userDefinedIndex(unsigned char lead, unsigned char trail)
{
    if (lead < firstLead || lead > lastLead || trail < 0x40 || trail > 0xFC || trail == 0x7F)
        return std::nullopt;
    return (lead - firstLead) * trailsPerLead + trail - 0x40 - (trail > 0x7F ? 1 : 0);
}

void appendUserDefined(QByteArray &bytes, unsigned index)
{
    const unsigned trail = index % trailsPerLead + 0x40;
    bytes.append(static_cast<char>(firstLead + index / trailsPerLead));
    // Steps over the unused trail 0x7F: index 63 gives 0x40 + 63 = 0x7F, written as 0x80.
    bytes.append(static_cast<char>(trail >= 0x7F ? trail + 1 : trail));
}

bool isUserDefined(char32_t codePoint)
{
    return codePoint >= firstUserDefined && codePoint < firstUserDefined + userDefinedCount;
}

} // namespace

namespace HostText {

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1);
        // A user-defined character is never written as itself, because decode would take two of
        // them in a row for one pair.
        const std::optional<QByteArray> encoded
            = isUserDefined(codePoint) ? std::nullopt : Cp932::encode(character, Cp932::Content::Path);
        if (encoded) {
            bytes.append(*encoded);
            continue;
        }
        // U+AC00 is 44032 = 23 * 1880 + 792, so it travels as F0 57 F4 68. The largest quotient,
        // for U+10FFFF, is 592 and fits the area.
        appendUserDefined(bytes, codePoint / userDefinedCount);
        appendUserDefined(bytes, codePoint % userDefinedCount);
    }
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QString text;
    // Bytes from here up to i are not yet in the text; they are decoded in one run when a pair or
    // the end is reached.
    qsizetype plainStart = 0;
    const auto flushPlain = [&](qsizetype end) { text += Cp932::decode(bytes.sliced(plainStart, end - plainStart)); };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!Cp932::isLeadByte(byte) || i + 1 >= bytes.size()) {
            ++i;
            continue;
        }
        const std::optional<unsigned> high = userDefinedIndex(byte, static_cast<unsigned char>(bytes[i + 1]));
        const std::optional<unsigned> low = high && i + 3 < bytes.size()
            ? userDefinedIndex(static_cast<unsigned char>(bytes[i + 2]), static_cast<unsigned char>(bytes[i + 3]))
            : std::nullopt;
        const char32_t codePoint = low ? *high * userDefinedCount + *low : 0;
        // Two indexes can name numbers past U+10FFFF or a surrogate. Such bytes stay in the plain
        // run, and moving on by one character lets the second half still begin a pair.
        if (!low || codePoint > lastCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            i += 2;
            continue;
        }
        flushPlain(i);
        text += QString::fromUcs4(&codePoint, 1);
        i += 4;
        plainStart = i;
    }
    flushPlain(bytes.size());
    return text;
}

} // namespace HostText
