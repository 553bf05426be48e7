// Fixed-size labels with the program's own fonts: whole texts, broken only at their blanks.
#include "platform/forms/FittedLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sizes are set in pixels, so the boxes in the tests mean the same whatever the screen's
// resolution in dots per inch.
QFont sized(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

// Measures with the font the fit chose, not the one asked for. The last line needs no gap beneath
// it, so one leading is taken off: three lines take three line spacings less one leading.
void expectInside(const FittedLabel::Fit &fitted, QSize box)
{
    const QFontMetrics metrics(fitted.font);
    for (const QString &line : fitted.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), box.width()) << qPrintable(line);
    EXPECT_LE(fitted.lines.size() * metrics.lineSpacing() - metrics.leading(), box.height());
}

} // namespace

TEST(FittedLabel, TextsWithBlanksBreakOnlyAtThem)
{
    const struct {
        QString text;
        QSize box;
        int pixelSize;
    } cases[] = {
        { u"ｺﾋﾟｰ 先をﾏｳｽ 右ｸﾘｯｸで設定してね"_s, { 82, 26 }, 10 }, // the storage label
        { u"上へﾄﾞﾗｯｸﾞでﾒﾆｭｰ"_s, { 74, 24 }, 10 }, // guide callouts
        { u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ (右ﾎﾞﾀﾝで中身を表示)"_s, { 74, 62 }, 10 },
        { u"ﾊﾟﾈﾙﾎﾞﾀﾝ 左ｸﾘｯｸ: ﾊﾟﾈﾙ切替 右ｸﾘｯｸ: この図"_s, { 74, 62 }, 10 },
        { u"カードをマウスでクリックして下さい。"_s, { 208, 18 }, 12 }, // the tarot hint
        { u"好きな場所で　マウスクリック　してカットして下さい。"_s, { 440, 18 }, 13 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const FittedLabel::Fit fitted = FittedLabel::fit(c.text, sized(c.pixelSize), c.box);
        expectInside(fitted, c.box);
        // Every break replaced one blank: no word was cut.
        QString rejoined = fitted.lines.join(u' ');
        // The join puts an ordinary blank at each break, where the text may have had a full-width
        // one (U+3000). Both sides are therefore reduced to ordinary blanks before they are
        // compared.
        EXPECT_EQ(rejoined.replace(u'\u3000', u' '), QString(c.text).replace(u'\u3000', u' '));
    }
}

TEST(FittedLabel, AFontStepsDownOnlyAsFarAsNeeded)
{
    const QString text = u"カードをマウスでクリックして下さい。"_s;
    const QFont font = sized(12);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    // A box exactly as wide as the text must leave the font at 12 pixels. Eight pixels less forces
    // a smaller font, and the text stays on one line because it has no blank to break at.
    EXPECT_EQ(FittedLabel::fit(text, font, { width, 18 }).font.pixelSize(), 12);
    const FittedLabel::Fit smaller = FittedLabel::fit(text, font, { width - 8, 18 });
    EXPECT_LT(smaller.font.pixelSize(), 12);
    EXPECT_EQ(smaller.lines, QStringList { text });
}

TEST(FittedLabel, ASentenceWithoutBlanksBreaksAfterItsCommas)
{
    const QString text = u"貴方の質問、疑問、問題、時間の占いの意味です、問題と当てはめて考えてね。"_s;
    const QSize box(122, 50);
    const FittedLabel::Fit fitted = FittedLabel::fit(text, sized(10), box);
    expectInside(fitted, box);
    // Joined with nothing between the lines, since a break after a comma takes no character away.
    EXPECT_EQ(fitted.lines.join(QString()), text);
    // The last line is left out: it ends with the sentence, not with a comma.
    for (qsizetype i = 0; i + 1 < fitted.lines.size(); ++i)
        EXPECT_TRUE(fitted.lines[i].endsWith(u'、')) << qPrintable(fitted.lines[i]);
}

TEST(FittedLabel, TheLabelKeepsItsTextAndStartsEachFitFromItsOwnFont)
{
    QLabel label;
    label.setFont(sized(12));
    label.resize(100, 18);
    FittedLabel::setText(&label, u"ﾄﾞﾛｯﾌﾟしたﾌｧｲﾙの扱いを選んでね 長い長い長い説明"_s);
    EXPECT_LT(label.font().pixelSize(), 12);
    // The second fit has to start from the label's original 12 pixels. Starting from the font the
    // long text left behind would keep the short one small.
    FittedLabel::setText(&label, u"電卓"_s);
    EXPECT_EQ(label.font().pixelSize(), 12);
    EXPECT_EQ(FittedLabel::text(&label), u"電卓");
    // The breaks are chosen by the fit, so the label must not wrap lines by itself.
    EXPECT_FALSE(label.wordWrap());
}
