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
    // Black pixels with the face's own hinting, as a Japanese desktop draws its system font: the face's hints are
    // made for that, while smoothed they collapse its thin underscore ("FILE_X" read "FILE X") and stems at most
    // small sizes, and unhinted they fade to grey below 11 px. The auto-hinter is no way out: it first measures some
    // fifty reference kanji of a Japanese face, which maps more than a megabyte of the font file.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
}
