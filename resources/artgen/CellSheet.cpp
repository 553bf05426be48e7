/*
 * Renders the character through one path, backdrop first and `Figure` over it, both in cell
 * coordinates, so the sheet and the icon differ only in pose and painter transform. The sheet
 * shrinks each oversized cell before placing it, while the icon is cut to a circle and framed.
 * Icon painting is separate from rasterising, so a vector device can use it too.
 */
#include "CellSheet.h"

#include "Backdrop.h"
#include "ColorTable.h"
#include "Figure.h"
#include "ResourceNames.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn four times larger, then scaled down: thin lines and eye highlights stay crisp but smooth.
constexpr int supersample = 4;

QImage drawCell(const Pose &pose, int scale)
{
    const int side = ResourceNames::cellSide * scale;
    QImage large(side * supersample, side * supersample, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing code keeps working in 132-unit cells: at scale 2 the canvas is 1056 pixels wide and
    // shrinks to 264.
    painter.scale(supersample * scale, supersample * scale);
    drawBackdrop(painter, pose.scene);
    Figure(painter).draw(pose);
    painter.end();
    return large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage drawCharacterSheet(int scale)
{
    using namespace ResourceNames;
    QImage sheet(characterSheet.size * scale, QImage::Format_RGB32);
    QPainter painter(&sheet);
    // Cells run row by row: cell 16 lands in column 1, row 3, at (132, 396) on the 1x sheet.
    for (int cell = 0; cell < cellCount; ++cell)
        painter.drawImage((cell % cellColumns) * cellSide * scale, (cell / cellColumns) * cellSide * scale,
                          drawCell(poseForCell(cell), scale));
    painter.end();
    // Only the 1x sheet keeps the 8-bit form the program's users know; the 2x one stays in true colour.
    return scale == 1 ? sheet.convertToFormat(QImage::Format_Indexed8, reducedColorTable(sheet, 256)) : sheet;
}

qreal applicationIconRadius(QSizeF size)
{
    return size.width() / 2 - 4;
}

void paintApplicationIcon(QPainter &painter, QSizeF size)
{
    // Fixed, not derived from `size`: at 256 the cell spans x -25 to 311.6, enough to cover the
    // circle.
    const qreal scale = 2.55;
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = applicationIconRadius(size);
    QPainterPath round;
    round.addEllipse(QPointF(size.width() / 2, size.height() / 2), radius, radius);
    painter.setClipPath(round);
    // Her head fills the circle: the cell point (60, 56) between her eyes goes just below the middle.
    painter.save();
    painter.translate(size.width() / 2.0, size.height() / 2.0 + 8);
    painter.scale(scale, scale);
    painter.translate(-60, -56);
    drawBackdrop(painter, Scene::Day);
    Pose pose;
    pose.mouth = Mouth::SmileOpen;
    pose.extras = Extra::Blush;
    Figure(painter).draw(pose);
    painter.restore();
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255), 6));
    // Radius 121 with a 6-wide pen reaches 124, exactly the clip radius at 256.
    painter.drawEllipse(QRectF(7, 7, size.width() - 14, size.height() - 14));
    painter.setPen(QPen(QColor(176, 150, 160), 1.5));
    painter.drawEllipse(QRectF(4.75, 4.75, size.width() - 9.5, size.height() - 9.5));
}

QImage drawApplicationIcon()
{
    const QSize size = ResourceNames::applicationIcon.size;
    QImage large(size * 2, QImage::Format_ARGB32_Premultiplied);
    // Nothing paints outside the circle, and a new QImage starts uninitialised.
    large.fill(Qt::transparent);
    QPainter painter(&large);
    painter.scale(2, 2);
    paintApplicationIcon(painter, size);
    painter.end();
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
