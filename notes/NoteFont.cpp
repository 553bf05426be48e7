/*
 * Builds the serif font for note text from a list of families tried in order, ending with the
 * generic one.
 */
#include "NoteFont.h"

#include <QStringList>

QFont noteFont(double points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                       QStringLiteral("serif") });
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}
