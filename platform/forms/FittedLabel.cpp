/*
 * Lays text out by trial: fit() tries fonts and break rules in order of preference, layOut breaks
 * each paragraph and checks the total height, and breakParagraph fills the lines by measured
 * width. A nullopt from either means this combination does not fit and the next is tried. setText
 * shows the result and keeps the base font and the unbroken text as properties of the label, so no
 * separate state is needed.
 */
#include "FittedLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int smallestPixelSize = 7;
constexpr const char *baseFontProperty = "fittedLabelBaseFont";

constexpr const char *textProperty = "fittedLabelText";

// Where a line may end, from the preferred to the last resort.
enum class Breaks { AtSpaces, AfterPunctuation, Anywhere };

bool isBreakingSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// Looks at the character before i, so i must be at least 1; breakParagraph starts one past the
// line's start.
bool canBreakBefore(const QString &text, qsizetype i, Breaks breaks)
{
    if (isBreakingSpace(text[i]))
        return true;
    switch (breaks) {
    case Breaks::AtSpaces:
        return false;
    case Breaks::AfterPunctuation:
        return QStringView(u"、。，．､｡").contains(text[i - 1]);
    case Breaks::Anywhere:
        // A break before a low surrogate would cut one character into two invalid halves.
        return !text[i].isLowSurrogate();
    }
    return false;
}

// One paragraph, greedily: each line takes as many words as fit.
std::optional<QStringList> breakParagraph(const QString &paragraph, const QFontMetrics &metrics, int width,
                                          Breaks breaks)
{
    QStringList lines;
    qsizetype start = 0;
    // The second condition gives an empty paragraph one empty line, so blank lines in the text
    // keep their height.
    while (start < paragraph.size() || lines.isEmpty()) {
        if (metrics.horizontalAdvance(paragraph.mid(start)) <= width) {
            lines << paragraph.mid(start);
            break;
        }
        qsizetype end = -1;
        for (qsizetype i = start + 1; i < paragraph.size(); ++i) {
            if (!canBreakBefore(paragraph, i, breaks))
                continue;
            // Remembers the last break that fits and stops at the first that does not. If "one
            // two" fits but "one two three" does not, the line ends after "two".
            if (metrics.horizontalAdvance(paragraph.mid(start, i - start)) > width)
                break;
            end = i;
        }
        if (end < 0)
            return std::nullopt;
        lines << paragraph.mid(start, end - start);
        start = end;
        // The blanks at a break belong to neither line, so the next one starts at its first word.
        while (start < paragraph.size() && isBreakingSpace(paragraph[start]))
            ++start;
        if (start == paragraph.size())
            break;
    }
    return lines;
}

std::optional<QStringList> layOut(const QString &text, const QFont &font, QSize box, Breaks breaks)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        const std::optional<QStringList> broken = breakParagraph(paragraph, metrics, box.width(), breaks);
        if (!broken)
            return std::nullopt;
        lines << *broken;
    }
    // Leading lies only between lines, so the last one's is taken off: three lines at spacing 14
    // with leading 2 need 40 pixels.
    if (lines.size() * metrics.lineSpacing() - metrics.leading() > box.height())
        return std::nullopt;
    return lines;
}

QFont withPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

namespace FittedLabel {

std::optional<QStringList> linesAtSpaces(const QString &text, const QFont &font, QSize box)
{
    return layOut(text, font, box, Breaks::AtSpaces);
}

Fit fit(const QString &text, const QFont &font, QSize box)
{
    const int start = QFontInfo(font).pixelSize();
    // A font already below the smallest size is tried at its own size only, never enlarged.
    const int smallest = std::min(start, smallestPixelSize);
    // Break rules are the outer loop, so a smaller font broken at spaces wins over a larger one
    // broken inside a word.
    for (const Breaks breaks : { Breaks::AtSpaces, Breaks::AfterPunctuation, Breaks::Anywhere }) {
        for (int size = start; size >= smallest; --size) {
            const QFont candidate = size == start ? font : withPixelSize(font, size);
            if (std::optional<QStringList> lines = layOut(text, candidate, box, breaks))
                return { candidate, *lines };
        }
    }
    // Taller than the box even so: the lines run on below it.
    const QFont smallestFont = withPixelSize(font, smallest);
    // With the height unlimited, this fails only when a single character is wider than the box;
    // the text is then returned unbroken.
    const std::optional<QStringList> lines
        = layOut(text, smallestFont, { box.width(), QWIDGETSIZE_MAX }, Breaks::Anywhere);
    return { smallestFont, lines.value_or(QStringList { text }) };
}

void setText(QLabel *label, const QString &text)
{
    QVariant base = label->property(baseFontProperty);
    // Without the stored font, a shrunken one would become the next text's start, and the label
    // could never grow back.
    if (!base.isValid()) {
        base = label->font();
        label->setProperty(baseFontProperty, base);
    }
    const Fit fitted = fit(text, base.value<QFont>(), label->contentsRect().size());
    label->setWordWrap(false);
    label->setFont(fitted.font);
    label->setText(fitted.lines.join(u'\n'));
    label->setProperty(textProperty, text);
}

QString text(const QLabel *label)
{
    return label->property(textProperty).toString();
}

} // namespace FittedLabel
