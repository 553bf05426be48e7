// Decodes arbitrary bytes as CP932 and encodes the result again; also encodes the input taken as UTF-8 text.
// Decoding never splits or invents characters, what was decoded encodes again to the same text, a path encodes
// to nothing but its own characters and "?", and cutting at a byte or character budget never splits a character.
#include "FuzzSupport.h"
#include "platform/text/Cp932.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

qsizetype codePoints(const QString &text)
{
    return text.toUcs4().size();
}

void checkDecoding(QByteArrayView bytes, qsizetype budget)
{
    const QString text = Cp932::decode(bytes);
    // Each character comes from one or two bytes.
    FUZZ_CHECK(text.size() <= bytes.size());

    const qsizetype cut = Cp932::safePrefixLength(bytes, budget);
    FUZZ_CHECK(cut >= 0 && cut <= bytes.size() && cut <= budget);
    FUZZ_CHECK(text.startsWith(Cp932::decode(bytes.first(cut))));

    if (text.contains(QChar::ReplacementCharacter))
        return;
    const std::optional<QByteArray> encoded = Cp932::encode(text);
    FUZZ_CHECK(encoded.has_value());
    FUZZ_CHECK(Cp932::decode(*encoded) == text);
    FUZZ_CHECK(Cp932::encodeLossy(text) == *encoded);
}

void checkEncoding(const QString &text, qsizetype budget)
{
    const QByteArray lossy = Cp932::encodeLossy(text);
    // Every character becomes one CP932 character or "?".
    FUZZ_CHECK(codePoints(Cp932::decode(lossy)) == codePoints(text));
    if (const std::optional<QByteArray> encoded = Cp932::encode(text)) {
        FUZZ_CHECK(lossy == *encoded);
        FUZZ_CHECK(Cp932::encode(Cp932::decode(*encoded)) == encoded);
    }

    const QList<uint> characters = text.toUcs4();
    const QList<uint> asPath = Cp932::decode(Cp932::encodeLossy(text, Cp932::Content::Path)).toUcs4();
    FUZZ_CHECK(asPath.size() == characters.size());
    for (qsizetype i = 0; i < std::min(asPath.size(), characters.size()); ++i)
        FUZZ_CHECK(asPath[i] == characters[i] || asPath[i] == u'?');
    if (const std::optional<QByteArray> path = Cp932::encode(text, Cp932::Content::Path))
        FUZZ_CHECK(Cp932::decode(*path) == text);

    const QStringView prefix = Cp932::prefixWithin(text, budget);
    FUZZ_CHECK(text.startsWith(prefix));
    FUZZ_CHECK(prefix.isEmpty() || !prefix.back().isHighSurrogate());
    FUZZ_CHECK(Cp932::encodeLossy(prefix.toString()).size() <= budget);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is the budget for the cuts, the rest is the text.
    const qsizetype budget = data[0];
    const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
    checkDecoding(bytes, budget);
    checkEncoding(QString::fromUtf8(bytes), budget);
    return 0;
}
