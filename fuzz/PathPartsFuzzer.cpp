// Splits arbitrary bytes as a Shift-JIS path. The parts put together give the path again, the directory ends in a
// separator character, the file name holds none and its extension no further dot; the parts are read character
// by character, so a trail byte equal to "\" or "." never counts.
#include "FuzzSupport.h"
#include "platform/text/Cp932.h"
#include "platform/text/PathParts.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The CP932 characters of `bytes`, one or two bytes each; a lead byte at the end stands alone.
QList<QByteArrayView> characters(QByteArrayView bytes)
{
    QList<QByteArrayView> result;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length
            = Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        result.append(bytes.sliced(i, length));
        i += length;
    }
    return result;
}

bool isSeparator(QByteArrayView character)
{
    return character == "\\" || character == "/";
}

bool isDot(QByteArrayView character)
{
    return character == ".";
}

bool holds(QByteArrayView bytes, bool (*wanted)(QByteArrayView))
{
    const QList<QByteArrayView> all = characters(bytes);
    return std::any_of(all.begin(), all.end(), wanted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView path(data, static_cast<qsizetype>(size));
    const PathParts parts = splitPath(path);

    FUZZ_CHECK(parts.directory + parts.fileName == path);
    FUZZ_CHECK(parts.baseName + parts.extension == parts.fileName);
    FUZZ_CHECK(parts.directory.isEmpty() || isSeparator(characters(parts.directory).back()));
    FUZZ_CHECK(!holds(parts.fileName, isSeparator));
    if (parts.extension.isEmpty()) {
        FUZZ_CHECK(!holds(parts.baseName, isDot));
    } else {
        FUZZ_CHECK(parts.extension.front() == '.');
        FUZZ_CHECK(!holds(QByteArrayView(parts.extension).sliced(1), isDot));
    }
    return 0;
}
