/*
 * Paints small button icons at run time instead of loading images. Each public function hands
 * drawn a lambda of painting steps; drawn supplies an antialiased painter on a transparent square
 * pixmap and wraps the result in a new icon. The helpers letter and page leave their pen, font or
 * brush set on the painter, so a later step has to set its own.
 */
#include "CalendarIcons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace CalendarIcons {

namespace {

constexpr int side = 20;

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    // QPixmap needs a QGuiApplication, so the icons cannot be made during static initialisation.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

void letter(QPainter &painter, const QRect &box, int pixelSize, const QColor &colour)
{
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
}

void page(QPainter &painter, const QRect &box)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    // For the box (1, 1, 11, 13) bottom is 13, so the rules fall at y = 4, 7 and 10 and stop short
    // of the lower border.
    for (int y = box.top() + 3; y < box.bottom() - 1; y += 3)
        painter.drawLine(box.left() + 2, y, box.right() - 2, y);
}

} // namespace

QIcon fontSize()
{
    return drawn([](QPainter &painter) {
        letter(painter, QRect(0, 8, 8, 10), 9, Qt::black);
        letter(painter, QRect(6, 0, 14, 20), 17, Qt::black);
    });
}

QIcon textColour()
{
    return drawn([](QPainter &painter) {
        letter(painter, QRect(0, -2, side, 18), 15, Qt::black);
        const QColor bands[] = { Qt::red, QColor(0, 255, 0), Qt::blue };
        // The bands start at x = 2, 7 and 12 and are 6 wide, so each overlaps the one before by a
        // pixel and no gap shows.
        for (int i = 0; i < 3; ++i)
            painter.fillRect(QRect(2 + i * 5, 16, 6, 3), bands[i]);
    });
}

QIcon background()
{
    return drawn([](QPainter &painter) {
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 255, 0));
        painter.drawRect(QRect(1, 1, side - 3, side - 3));
        letter(painter, QRect(0, 0, side, side), 13, Qt::blue);
    });
}

QIcon copy()
{
    return drawn([](QPainter &painter) {
        page(painter, QRect(1, 1, 11, 13));
        // The second sheet has to come after the first, whose corner it covers.
        page(painter, QRect(7, 5, 11, 13));
    });
}

QIcon paste()
{
    return drawn([](QPainter &painter) {
        painter.setPen(Qt::black);
        painter.setBrush(QColor(190, 140, 80));
        painter.drawRect(QRect(2, 2, 13, 16));
        painter.setBrush(Qt::gray);
        painter.drawRect(QRect(6, 0, 5, 3));
        page(painter, QRect(8, 7, 10, 11));
    });
}

QIcon cut()
{
    return drawn([](QPainter &painter) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(5, 1), QPointF(13, 13));
        painter.drawLine(QPointF(15, 1), QPointF(7, 13));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::red, 1.5));
        painter.drawEllipse(QPointF(5.5, 15.5), 3, 3);
        painter.drawEllipse(QPointF(14.5, 15.5), 3, 3);
    });
}

QIcon deleteDay()
{
    return drawn([](QPainter &painter) {
        page(painter, QRect(2, 1, 13, 17));
        painter.setPen(QPen(Qt::red, 2.5));
        painter.drawLine(6, 6, 18, 18);
        painter.drawLine(18, 6, 6, 18);
    });
}

} // namespace CalendarIcons
