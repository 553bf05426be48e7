#pragma once

#include <QStringList>

// The voices that read a displayed result aloud in Japanese, digit by digit with the place words 十, 百, 千, 万
// and 億: 1234 is read 千 二 百 三 十 四, 100000 十 万, -5 minus 五, 0.05 zero point zero 五. Voice file names
// without ".WAV". A result in exponent form is read up to its exponent.
QStringList resultReading(const QString &display);
