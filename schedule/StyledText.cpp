/*
 * Changes copies of the box's font and palette and sets them back, so attributes other than size,
 * text colour and background are kept.
 */
#include "StyledText.h"

#include <QPlainTextEdit>

void applyStyleCodes(QPlainTextEdit &box, const StyleCodes &codes)
{
    QFont font = box.font();
    font.setPointSizeF(StyleTable::fontPointSize(codes.font));
    box.setFont(font);
    QPalette colours = box.palette();
    colours.setColor(QPalette::Text, StyleTable::textColour(codes.fore));
    colours.setColor(QPalette::Base, StyleTable::backgroundColour(codes.back));
    box.setPalette(colours);
}
