/*
 * Supplies the names and meanings of the cards and builds the texts shown for a laid one. The
 * names are compiled in, while the meanings are parsed from a resource on the first lookup and
 * kept for the rest of the run. The name and meaning texts go through that same lookup, so they
 * share its range of card numbers.
 */
#include "TarotCards.h"

#include <QFile>

#include <array>

namespace {

struct CardNames {
    const char16_t *titleLine;
    const char16_t *secondLine;
};

// The two name lines of each card, spaces and letters as they are shown.
constexpr std::array<CardNames, tarotCardCount> cardNames { {
    { u"Ⅰ 魔　術　師 [創造]", u"　   THE MAGECIAN   " }, { u"Ⅱ 女  皇  帝 [知恵]", u" THE HIGH PRIESTESS " },
    { u"Ⅲ 　女  帝   [豊穣]", u"　  THE EMPRESS 　  " }, { u"Ⅳ　皇   帝   [支配]", u"　  THE EMPEROR 　  " },
    { u"Ⅴ　法    皇  [援助]", u"　 THE HIEROPHANT   " }, { u"Ⅵ　恋   人   [結合]", u"　  THE LOVERS      " },
    { u"Ⅶ 　戦   車  [勝利]", u"　  THE CHARIOT     " }, { u"Ⅷ　　 力     [意志]", u"　   STRENGTH   　  " },
    { u"Ⅸ　 隠   者  [探求]", u"　  THE HERMIT　    " }, { u"Ⅹ 運 命 の 輪[輪廻]", u"  WHEEL OF FORTUNE  " },
    { u"ⅩⅠ  正   義 [均衡]", u"　    JUSTICE　     " },  { u"ⅩⅡ吊された男[犠牲]", u"　 THE HANGED MAN　 " },
    { u"ⅩⅢ　死   神 [終末]", u"　     DEATH     　 " },  { u"ⅩⅣ　節   制 [浄化]", u"　 THE TEMPERANCE　 " },
    { u"ⅩⅤ　悪   魔 [呪縛]", u"　   THE DEVIL　    " },  { u"ⅩⅥ   　塔   [崩壊]", u"　    THE TOWER  　 " },
    { u"ⅩⅦ　  星  　[希望]", u"　   THE STAR　     " },  { u"ⅩⅧ    月    [不安]", u"　   THE MOON　     " },
    { u"ⅩⅨ　太   陽 [生命]", u"　    THE SUN   　  " },  { u"ⅩⅩ　審   判 [復活]", u"　   JUDGEMENT   　 " },
    { u"XXⅠ　世   界 [達成]", u"　   THE WORLD　    " }, { u"０ 　愚    者 [流浪]", u"　   THE FOOL    　 " },
} };

// The meanings live in a text file of the program's resources: "[n]" starts card n, then one phrase a line,
// upright phrases beginning "＋ " and reversed ones "－ ".
std::array<TarotCard, tarotCardCount> loadCards()
{
    std::array<TarotCard, tarotCardCount> cards;
    for (int i = 0; i < tarotCardCount; ++i) {
        cards[size_t(i)].titleLine = QString::fromUtf16(cardNames[size_t(i)].titleLine);
        cards[size_t(i)].secondLine = QString::fromUtf16(cardNames[size_t(i)].secondLine);
    }
    QFile file(QStringLiteral(":/tarot/TarotMeanings.txt"));
    // Without the resource the cards keep their names and have empty meaning lists.
    if (!file.open(QIODevice::ReadOnly))
        return cards;
    TarotCard *card = nullptr;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Splitting at the line feed leaves the carriage return of a Windows line end, which would
        // otherwise be shown with the phrase.
        const QString phrase = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (phrase.startsWith(u'[')) {
            // In "[12]" the closing bracket is at index 3, so two characters are taken from index
            // 1 and give 12.
            const int number = phrase.mid(1, phrase.indexOf(u']') - 1).toInt();
            // A number outside 1..22, or text that is no number and so gives 0, clears the card.
            // The phrases up to the next heading are then skipped instead of being added to the
            // card before.
            card = number >= 1 && number <= tarotCardCount ? &cards[size_t(number - 1)] : nullptr;
        } else if (card && phrase.startsWith(u"＋ ")) {
            // The leading sign is kept as part of the phrase; lines with neither sign, such as
            // blank ones, are ignored.
            card->upright << phrase;
        } else if (card && phrase.startsWith(u"－ ")) {
            card->reversed << phrase;
        }
    }
    return cards;
}

} // namespace

const TarotCard &tarotCard(int number)
{
    // Built once, so the references handed out stay valid until the program ends.
    static const std::array<TarotCard, tarotCardCount> cards = loadCards();
    // Number 0 wraps round to a huge index and, like 23, makes at throw.
    return cards.at(size_t(number - 1));
}

QString cardNameText(int number)
{
    const TarotCard &card = tarotCard(number);
    return card.titleLine + u'\n' + card.secondLine;
}

QString orientationText(Orientation orientation)
{
    return orientation == Orientation::Upright ? QStringLiteral("　  ☆　正位置　☆")
                                               : QStringLiteral("　  ★　逆位置　★");
}

QString meaningText(int number, Orientation orientation)
{
    const TarotCard &card = tarotCard(number);
    const bool upright = orientation == Orientation::Upright;
    QString text = upright ? QStringLiteral("▽正カード▽　占いの意味") : QStringLiteral("▲逆カード▲　占いの意味");
    text += QStringLiteral("\n\n");
    const QStringList &phrases = upright ? card.upright : card.reversed;
    // Each phrase ends its line and a further line end goes before all but the first, so two
    // phrases come out with one blank line between them.
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += phrases[i] + u'\n';
    }
    return text;
}
