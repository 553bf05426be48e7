/*
 * Reads the start of a file, cuts it at the first line end and decodes the rest, trying UTF-8
 * strictly before falling back to code page 932.
 */
#include "FirstLine.h"

#include "platform/text/Cp932.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr qint64 lookedAt = 1024;

// Drops a UTF-8 sequence the cut at `lookedAt` left incomplete.
QByteArray withoutCutCharacter(QByteArray bytes)
{
    // Steps back over continuation bytes to the lead byte. If E3 81 ends the block, the lead E3
    // needs three bytes but only two are there, so both are dropped.
    qsizetype start = bytes.size();
    while (start > 0 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80 && bytes.size() - start < 3)
        --start;
    if (start == 0)
        return bytes;
    const auto lead = static_cast<unsigned char>(bytes[start - 1]);
    const qsizetype needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (bytes.size() - (start - 1) < needed)
        bytes.truncate(start - 1);
    return bytes;
}

} // namespace

QString firstTextLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(lookedAt);
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype carriage = bytes.indexOf('\r');
    // The earlier of the two line ends wins: "ab\r\ncd" has them at 2 and 3 and is cut at 2.
    const qsizetype cut = carriage >= 0 && (end < 0 || carriage < end) ? carriage : end;
    if (cut >= 0)
        bytes.truncate(cut);
    else if (bytes.size() == lookedAt)
        bytes = withoutCutCharacter(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8(bytes);
    return utf8.hasError() ? Cp932::decode(bytes) : asUtf8;
}
