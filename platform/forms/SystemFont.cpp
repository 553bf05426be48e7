#include "SystemFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void useSystemFont()
{
    QFont font = QApplication::font();
    font.setFamilies({ QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                       QStringLiteral("sans-serif") });
    font.setStyleHint(QFont::SansSerif);
    // The face's own hinting: the auto-hinter first measures some fifty reference kanji of a Japanese face, which
    // maps more than a megabyte of the font file to draw the two of her clock.
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
}
