/*
 * Changes only two palette roles, and turns on background filling so that the ground is painted
 * behind the widget.
 */
#include "FixedColours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void setFixedColours(QWidget &widget, const QColor &text, const QColor &ground)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, ground);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}
