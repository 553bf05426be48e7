#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

// What a font leaves on the screen of the glyphs that small faces lose first: the underscore, a thin stroke at the
// bottom of the line, and the left stem of "D". Drawn black on white in a box one line high, as a label draws it.
namespace GlyphInk {

inline QImage drawLine(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(2, metrics.ascent(), text);
    return image;
}

// The darkest grey (0 black, 255 white) the underscore leaves inside the line.
inline int underscoreDarkness(const QFont &font)
{
    const QImage image = drawLine(font, QStringLiteral("_"));
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The longest run of dark pixels in a column of the left half of "D", as a share of the capital height.
inline double stemShare(const QFont &font)
{
    const QImage image = drawLine(font, QStringLiteral("D"));
    int longest = 0;
    for (int x = 0; x < image.width() / 2; ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return static_cast<double>(longest) / QFontMetrics(font).capHeight();
}

} // namespace GlyphInk
