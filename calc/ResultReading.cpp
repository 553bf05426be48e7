/*
 * Turns a display text into the list of voices that read it in Japanese. A single pass goes from
 * left to right while the place counts down; a digit adds its own voice and then the word for its
 * place, and the helpers settle the irregular cases.
 */
#include "ResultReading.h"

namespace {

// Places where a "1" is read without 一: 十, 百, 千, 十万, 百万, 十億, 百億.
bool silentOne(int place)
{
    // Places 8 and 12 are not listed, so 10000000 is read 一 千 万.
    switch (place) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// 百 changes its sound to びゃく after 3 and to ぴゃく after 6 and 8, so these digits get voices of their
// own.
QString hundredAfter(QChar digit)
{
    if (digit == u'3')
        return QStringLiteral("WAV207");
    if (digit == u'6' || digit == u'8')
        return QStringLiteral("WAV206");
    return QStringLiteral("WAV202");
}

// 万 and 億 are read even after a "0" (二千万), but not when their whole group of four is zero (一億, not 一億万).
bool groupHasDigit(const QString &integerDigits, int groupPlace)
{
    const int length = int(integerDigits.size());
    // The check against length keeps the index from going below zero when the top group has fewer
    // than four digits.
    for (int place = groupPlace; place < groupPlace + 4 && place <= length; ++place) {
        if (integerDigits[length - place] != u'0')
            return true;
    }
    return false;
}

} // namespace

QStringList resultReading(const QString &display)
{
    const qsizetype pointAt = display.indexOf(u'.');
    const QString integerPart = pointAt < 0 ? display : display.left(pointAt);
    QString integerDigits = integerPart;
    integerDigits.remove(u'-');
    const bool zeroInteger = integerDigits == u"0";

    QStringList voices;
    // A minus takes up a place as well, so in -5 the minus has place 2 and the 5 has place 1. The
    // point has place 0 and decimals are negative, so they get no place word.
    int place = int(integerPart.size());
    for (const QChar c : display) {
        if (c >= u'1' && c <= u'9') {
            if (!(c == u'1' && silentOne(place)))
                voices << QStringLiteral("WAV0") + c;
        } else if (c == u'0') {
            // A zero inside an integer is silent, so 105 is read 百 五. A lone zero before the point
            // and the zeros after it are spoken.
            if (place <= 0 || zeroInteger)
                voices << QStringLiteral("WAV00");
        } else if (c == u'.') {
            voices << QStringLiteral("WAV107");
        } else if (c == u'-') {
            voices << QStringLiteral("WAV109");
        } else {
            break;
        }

        if (c != u'-' && c != u'.') {
            const bool zero = c == u'0';
            switch (place) {
            case 2:
            case 6:
            case 10:
                if (!zero)
                    voices << QStringLiteral("WAV201");
                break;
            case 3:
            case 7:
            case 11:
                if (!zero)
                    voices << hundredAfter(c);
                break;
            case 4:
            case 8:
            case 12:
                if (!zero)
                    voices << QStringLiteral("WAV203");
                break;
            case 5:
                if (groupHasDigit(integerDigits, 5))
                    voices << QStringLiteral("WAV204");
                break;
            case 9:
                if (groupHasDigit(integerDigits, 9))
                    voices << QStringLiteral("WAV205");
                break;
            default:
                break;
            }
        }
        --place;
    }
    return voices;
}
