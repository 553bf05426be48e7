#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// Window positions and sizes are kept in twips, 15 to the pixel; Qt's device-pixel ratio does the HiDPI scaling.
namespace Twips {

inline constexpr int perPixel = 15;

inline int toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(perPixel)));
}

inline constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}

inline QPoint toPixels(QPoint twips)
{
    return { toPixels(twips.x()), toPixels(twips.y()) };
}

inline QPoint fromPixels(QPoint pixels)
{
    return { fromPixels(pixels.x()), fromPixels(pixels.y()) };
}

inline QSize toPixels(QSize twips)
{
    return { toPixels(twips.width()), toPixels(twips.height()) };
}

inline QRect fromPixels(const QRect &pixels)
{
    return { fromPixels(pixels.topLeft()), QSize(fromPixels(pixels.width()), fromPixels(pixels.height())) };
}

} // namespace Twips
