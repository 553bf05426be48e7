/*
 * Draws a palette symbol in its colour and nudges the button while the left mouse button holds it
 * down. The press and release handlers share m_shifted, which pairs each move with one move back.
 * Both then call the base class, which still does the checking and clicking.
 */
#include "PaletteButton.h"

#include "platform/forms/Twips.h"

#include <QMouseEvent>

namespace {

const QPoint pressShift(Twips::toPixels(20), Twips::toPixels(20));

} // namespace

PaletteButton::PaletteButton(const QString &symbol, const QColor &colour, QWidget *parent)
    : QToolButton(parent)
{
    setText(symbol);
    // The unchecked border is white and as wide as the black one, so choosing a button does not
    // change its layout.
    setStyleSheet(QStringLiteral("QToolButton { color: %1; background: white; border: 2px solid white; }"
                                 "QToolButton:checked { border: 2px solid black; }")
                      .arg(colour.name()));
}

void PaletteButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_shifted) {
        move(pos() + pressShift);
        m_shifted = true;
    }
    QToolButton::mousePressEvent(event);
}

void PaletteButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_shifted) {
        move(pos() - pressShift);
        m_shifted = false;
    }
    QToolButton::mouseReleaseEvent(event);
}
