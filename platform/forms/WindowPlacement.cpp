/*
 * Moves a window's rectangle so that it lies wholly on one screen. Both nearestVisible and
 * placedOn rest on clampInto, which limits each axis on its own; nearestVisible tries it on the
 * given screens and takes the shortest move. No state is kept between calls.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace WindowPlacement {

namespace {

// The place inside `screen` closest to topLeft; a window larger than the screen keeps its top-left corner on it.
QPoint clampInto(QPoint topLeft, QSize size, const QRect &screen)
{
    // QRect::right() is left + width - 1, hence the + 1: on a screen 1920 wide from 0, a window
    // 400 wide gets x 1520 at most. std::max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    const int x = std::clamp(topLeft.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(topLeft.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return { x, y };
}

} // namespace

QPoint nearestVisible(QPoint topLeft, QSize size, const std::vector<QRect> &screens)
{
    const QRect window(topLeft, size);
    for (const QRect &screen : screens) {
        if (screen.contains(window))
            return topLeft;
    }
    QPoint best = topLeft;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QRect &screen : screens) {
        const QPoint candidate = clampInto(topLeft, size, screen);
        const QPoint delta = candidate - topLeft;
        // 1LL makes the squares 64-bit, as a far-off saved place could overflow int.
        const long long distance = 1LL * delta.x() * delta.x() + 1LL * delta.y() * delta.y();
        // On a tie the earlier screen wins; with no screens at all topLeft comes back unchanged.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

QSize outerSize(QSize size, QSize frameSize)
{
    constexpr QSize usualFrame { 8, 32 };
    // Equal sizes mean the frame is not known yet: 400 x 300 becomes 408 x 332.
    return frameSize != size ? frameSize : size + usualFrame;
}

QPoint nearestVisible(QPoint topLeft, QSize size)
{
    std::vector<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    return nearestVisible(topLeft, size, screens);
}

QRect herScreenArea(const QWidget &herWindow)
{
    const QScreen *screen = herWindow.isVisible() ? herWindow.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint placedOn(QPoint fromCorner, QSize size, const QRect &area)
{
    return clampInto(area.topLeft() + fromCorner, size, area);
}

} // namespace WindowPlacement
