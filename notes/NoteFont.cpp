#include "NoteFont.h"

#include <QStringList>

QFont noteFont(double points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                       QStringLiteral("serif") });
    font.setStyleHint(QFont::Serif);
    // Smooth and unhinted, at the note's larger sizes: the face's own hinting, smoothed, loses its underscore and the
    // stem of a "D" ("EDITED").
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(points);
    return font;
}
