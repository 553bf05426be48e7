#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;

// Labels of a fixed size show their whole text, as the original's word-wrapping labels did with its narrower
// fonts: lines break only where the text has a space or a line break, never inside a word ("右ｸﾘｯｸ"), and the font
// steps down a pixel at a time until the text fits. Only a text that fits so at no size down to the smallest (one
// long word, a sentence without blanks) breaks elsewhere: after its commas and full stops if that will do, else
// between any two characters, at the largest size where it then fits.
namespace FittedLabel {

// The lines of `text` in `box` with `font`, broken only at spaces and line breaks; nullopt when a word is wider
// than the box or the lines are taller than it.
std::optional<QStringList> linesAtSpaces(const QString &text, const QFont &font, QSize box);

struct Fit {
    QFont font;
    QStringList lines;
};
// The largest font from `font` down whose lines fit `box`, with the most preferred breaks any size allows.
Fit fit(const QString &text, const QFont &font, QSize box);

// Shows `text` on `label` as fit() lays it out in the label's contents. The font the label had at its first
// fitted text is the one every later text starts from.
void setText(QLabel *label, const QString &text);
// The text last given to setText, without the line breaks the layout added.
QString text(const QLabel *label);

} // namespace FittedLabel
