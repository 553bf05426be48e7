/*
 * Runs a reading from the shuffle to the reading of the laid cards. start prepares the table and
 * waits; a click then cuts the pictures, asks how to deal and lays the cards, and the timer ticks
 * that follow flash the hexagram and bring up the help. The long sequences run straight through
 * output calls during which the reading may be closed or opened again. They therefore carry the
 * number of the reading they began with and give up when it is over. Phase and the clickable flags
 * together decide what a click or a pointer may do.
 */
#include "TarotTable.h"

#include "TarotSpread.h"

#include "platform/forms/Twips.h"
#include "platform/ports/Random.h"
#include "resources/VoiceNames.h"

namespace {

constexpr QSize tableTwips { Twips::fromPixels(476), Twips::fromPixels(370) };
// Odd, so that the hexagram ends up shown: on at tick 0, off at tick 1, and on for good at tick
// 20.
constexpr int hexagramSwitches = 21;
// The handler runs 31 times: 21 calls switch the hexagram and 10 leave it lit, the last of which
// brings up the help.
constexpr int lastHexagramTick = 30;
constexpr int spreadSize = 7;

} // namespace

TarotTable::TarotTable(TarotTableOutput &output, Random &random, Clock &clock)
    : m_output(output)
    , m_random(random)
    , m_clock(clock)
{
}

void TarotTable::open()
{
    // The new number ends a sequence that still holds the old one, even though the table is open
    // again.
    ++m_reading;
    m_closed = false;
    m_phase = Phase::Preparing;
    m_dealing = Dealing::FaceUp;
    m_ticks = 0;
    m_turned = 0;
    // A new deck is needed because initialise keeps the turned flags of the last reading.
    m_deck = TarotDeck {};
    m_clickable.fill(false);
    m_meaningShown = false;
    m_hexagramShown = false;
    m_output.runHexagramTimer(false);
    m_output.runHintTimer(false);
    m_output.showOpening();
}

void TarotTable::close()
{
    m_closed = true;
    m_output.runHexagramTimer(false);
    m_output.runHintTimer(false);
}

bool TarotTable::readingGoesOn(int reading) const
{
    return reading == m_reading && !m_closed;
}

bool TarotTable::moveCard(int reading, int position, QPoint place, const QString &voice, Sound sound)
{
    // Recorded because deal starts its slide from here. The reading is checked after the output
    // call, since it can end while the voice plays.
    m_places[size_t(position - 1)] = place;
    m_output.moveCard(position, place, voice, sound);
    return readingGoesOn(reading);
}

void TarotTable::start()
{
    // Taken before the first voice, so that a close or a new opening during it is noticed.
    const int reading = m_reading;
    m_output.say(VoiceNames::chorus1);
    if (!readingGoesOn(reading))
        return;
    m_output.lockControls();
    m_phase = Phase::Preparing;

    m_deck.initialise();
    m_deck.shuffle(m_random, m_clock);
    if (!prepare(reading))
        return;

    // Clicks open only after the last move, so none can begin a cut in the middle of the
    // preparation.
    m_phase = Phase::WaitingForCut;
    m_clickable.fill(true);
    m_output.showCutInstructions();
}

bool TarotTable::prepare(int reading)
{
    const QString card01 = VoiceNames::card01;
    if (!m_output.showBacks())
        return false;

    // Card 1 lands at 500 twips and card 22 at 4700.
    const auto fanned = [](int i) { return QPoint(300 + 200 * i, 400); };
    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, fanned(i), card01, Sound::DoesNotWait))
            return false;
    }
    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, { 300, 400 }, card01))
            return false;
    }

    // Places fall in the left half of the table's width, and from 1700 twips down over half its
    // height.
    const auto scattered = [this] {
        const double x = m_random.next() * tableTwips.width() / 2;
        const double y = m_random.next() * tableTwips.height() / 2 + 1700;
        return QPoint(int(x), int(y));
    };
    for (int i = tarotCardCount; i >= 1; --i) {
        if (!moveCard(reading, i, scattered(), card01))
            return false;
    }
    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, scattered(), card01))
            return false;
    }

    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, fanned(i), card01))
            return false;
    }
    return true;
}

void TarotTable::click(int position)
{
    // Before the cut all cards take clicks, after it only those already laid. With face-up dealing
    // a click on a laid card is taken but does nothing.
    if (!takesClick(position))
        return;
    if (m_phase == Phase::WaitingForCut)
        cut(position);
    else if (isLaid(position) && m_dealing == Dealing::FaceDown)
        turn(position);
}

void TarotTable::cut(int clicked)
{
    const int reading = m_reading;
    const QString card01 = VoiceNames::card01;
    m_output.say(VoiceNames::card04);
    if (!readingGoesOn(reading))
        return;
    m_output.hideCutInstructions();
    // Cleared before the moves, so that clicks are not taken again until deal has laid a card.
    m_clickable.fill(false);

    // The cut moves only the pictures: the deck keeps its order.
    for (int i = 1; i <= tarotCardCount; ++i) {
        // A click on card 8 leaves 1 to 8 in the upper row and puts 9 to 22 in the lower one.
        if (!moveCard(reading, i, { 100 + 100 * i, i <= clicked ? 400 : 2000 }, card01))
            return;
    }
    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, { 100, 400 }, card01))
            return;
    }
    m_phase = Phase::Dealt;
    deal(reading);
}

void TarotTable::deal(int reading)
{
    // Held in a local until the reading is checked, so that an answer for an old reading does not
    // change the new one.
    const Dealing dealing = m_output.askDealing();
    if (!readingGoesOn(reading))
        return;
    m_dealing = dealing;

    const QString card01 = VoiceNames::card01;
    for (int p = 1; p <= tarotCardCount; ++p) {
        // Brings the card above those still stacked, so its slide is not hidden under them.
        m_output.raiseCard(p);
        const std::optional<SpreadPlace> place = spreadPlaceOf(p);
        if (!place) {
            if (!moveCard(reading, p, { 1050, 400 }, card01) || !moveCard(reading, p, discardPile, card01))
                return;
            continue;
        }
        if (m_dealing == Dealing::FaceUp)
            m_output.showFace(p, m_deck.at(p));
        // The slide starts where the card stands on screen, on whole pixels.
        const QPoint from = Twips::fromPixels(Twips::toPixels(m_places[size_t(p - 1)]));
        const QPoint to = place->cardPosition;
        // A slide from x 90 to 1920 stops at 700 and 1310 on its way.
        if (!moveCard(reading, p, from + (to - from) / 3, card01)
            || !moveCard(reading, p, from + (to - from) * 2 / 3, card01)
            || !moveCard(reading, p, to, VoiceNames::card02))
            return;
        // Set as soon as the card lies there, so a face-down card can be turned while later ones
        // are still being dealt.
        m_clickable[size_t(p - 1)] = true;
    }
    m_ticks = 0;
    m_output.runHexagramTimer(true);
}

void TarotTable::hexagramTick()
{
    if (m_ticks < hexagramSwitches) {
        m_hexagramShown = !m_hexagramShown;
        m_output.showHexagram(m_hexagramShown);
        if (m_ticks == 0)
            m_output.sayWithoutWaiting(VoiceNames::chorus2);
    }
    ++m_ticks;
    if (m_ticks <= lastHexagramTick)
        return;

    m_output.runHexagramTimer(false);
    m_output.showReadingHelp(m_dealing == Dealing::FaceDown ? QStringLiteral("カードをマウスでクリックして下さい。")
                                                            : QStringLiteral("カードをマウスで触って見てね。"));
    m_hintLit = true;
    // All seven cards may have been turned before the help appears; the hint then has nothing left
    // to ask for and stays lit.
    if (!(m_dealing == Dealing::FaceDown && m_turned >= spreadSize))
        m_output.runHintTimer(true);
}

void TarotTable::hintTick()
{
    m_hintLit = !m_hintLit;
    m_output.lightHint(m_hintLit);
    if (m_dealing == Dealing::FaceDown && m_turned >= spreadSize)
        m_output.runHintTimer(false);
}

void TarotTable::turn(int position)
{
    m_output.say(VoiceNames::card04);
    // The picture comes first, so a card whose face is missing stays unturned and can be tried
    // again. A card already turned is not counted twice, which keeps m_turned equal to the number
    // of turned cards.
    if (!m_output.showFace(position, m_deck.at(position)) || m_deck.at(position).turned)
        return;
    m_deck.markTurned(position);
    ++m_turned;
    if (m_turned >= spreadSize)
        m_output.runHintTimer(false);
}

void TarotTable::pointAt(int position)
{
    if (isLaid(position))
        read(position);
}

void TarotTable::read(int position)
{
    // Reading opens after 30 ticks, one before the help appears. While a meaning is up another
    // card does not replace it; the pointer has to cross the table first.
    if (m_ticks < lastHexagramTick || m_meaningShown)
        return;
    const TarotDeck::Row &row = m_deck.at(position);
    if (m_dealing == Dealing::FaceDown && !row.turned)
        return;
    m_output.showMeaning(row);
    // Set before the voice, so that pointing while it plays does not show and speak the meaning
    // again.
    m_meaningShown = true;
    m_output.say(VoiceNames::card03);
}

void TarotTable::pointAtTable()
{
    if (!m_meaningShown)
        return;
    m_output.hideMeaning();
    m_meaningShown = false;
}

bool TarotTable::isLaid(int position) const
{
    // The phase is needed as well, because before the cut every card takes clicks without being
    // laid.
    return m_phase == Phase::Dealt && takesClick(position);
}
