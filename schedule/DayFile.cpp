#include "DayFile.h"

#include "platform/text/TextFile.h"

#include <algorithm>

namespace DayFile {

namespace {

QByteArray codeField(int code)
{
    return QByteArray::number(code).rightJustified(2, ' ');
}

// Numbers are read the way the header was always read: blanks skipped, a sign, then digits up to the first
// other character; anything else is 0.
int codeValue(QByteArrayView field)
{
    qsizetype i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    int sign = 1;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        sign = field[i] == '-' ? -1 : 1;
        ++i;
    }
    int value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return sign * value;
}

QByteArrayView fieldAt(QByteArrayView bytes, qsizetype offset)
{
    if (offset >= bytes.size())
        return {};
    return bytes.sliced(offset, std::min<qsizetype>(2, bytes.size() - offset));
}

} // namespace

QByteArray encode(const DayText &day)
{
    return codeField(day.codes.font) + codeField(day.codes.fore) + codeField(day.codes.back)
        + TextFile::encode(day.text);
}

DayText decode(QByteArrayView bytes)
{
    DayText day;
    day.codes = { codeValue(fieldAt(bytes, 0)), codeValue(fieldAt(bytes, 2)), codeValue(fieldAt(bytes, 4)) };
    if (bytes.size() <= headerLength)
        return day;
    day.text = TextFile::decode(bytes.sliced(headerLength));
    return day;
}

} // namespace DayFile
