/*
 * Drives the tarot table without a window, from opening through shuffling, cutting and dealing to
 * the hexagram and the reading of single cards. A recorder stands in for the screen and the sound:
 * it notes what the table asks for and supplies the answers the table waits for. The table runs a
 * whole sequence inside one call, so a test sets its answers before start or click and looks at
 * the records afterwards. Timer ticks are called by hand. The hook on card moves lets a test close
 * or reopen the table in the middle of a sequence.
 */
#include "tarot/TarotTable.h"
#include "tarot/TarotSpread.h"
#include "tests/platform/QtPrinters.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// One call of moveCard as the table made it; the place is in twips.
struct Move {
    int position;
    QPoint place;
    QString voice;
    TarotTableOutput::Sound sound;
};

// Records what the reading drew and said; answers the deal question and the picture loads as told.
struct Recorder : TarotTableOutput {
    // Must be set before the cut, because the table asks during the click that cuts.
    Dealing answer = Dealing::FaceUp;
    // Makes showBacks report failure, which ends the preparation before a card moves.
    bool backMissing = false;
    std::set<int> missingFaces; // deck positions
    // Runs inside moveCard while the table is still in its sequence, so it can call back into the
    // table.
    std::function<void()> onMove;

    std::vector<Move> moves;
    QStringList voices; // an asynchronous one ends in "&"
    // Deck positions whose face was shown successfully, in the order of the calls.
    std::vector<int> faces;
    std::vector<bool> hexagram;
    std::vector<bool> hintLights;
    QString help;
    bool hexagramRunning = false;
    bool hintRunning = false;
    bool cutInstructions = false;
    int questions = 0;
    // The number of the card whose meaning is open, not its deck position; 0 while no meaning is
    // shown.
    int meaningCard = 0;

    void say(const QString &voice) override { voices << voice; }
    void sayWithoutWaiting(const QString &voice) override { voices << voice + u'&'; }
    void showOpening() override
    {
        // Resets just the things an opening takes off the screen. The lists of moves and voices go
        // on growing, so a test clears them itself where it needs a fresh start.
        help.clear();
        meaningCard = 0;
        cutInstructions = false;
    }
    void lockControls() override { }
    bool showBacks() override { return !backMissing; }
    void moveCard(int position, QPoint place, const QString &voice, Sound sound) override
    {
        // The move is recorded before the hook runs, so a move that closes the table still counts.
        moves.push_back({ position, place, voice, sound });
        if (onMove)
            onMove();
    }
    void raiseCard(int) override { }
    void showCutInstructions() override { cutInstructions = true; }
    void hideCutInstructions() override { cutInstructions = false; }
    Dealing askDealing() override
    {
        ++questions;
        return answer;
    }
    bool showFace(int position, const TarotDeck::Row &) override
    {
        // A missing face is reported before anything is recorded; the table then leaves the card
        // unturned.
        if (missingFaces.count(position))
            return false;
        faces.push_back(position);
        return true;
    }
    void showHexagram(bool shown) override { hexagram.push_back(shown); }
    void runHexagramTimer(bool running) override { hexagramRunning = running; }
    void runHintTimer(bool running) override { hintRunning = running; }
    void showReadingHelp(const QString &hint) override { help = hint; }
    void lightHint(bool lit) override { hintLights.push_back(lit); }
    void showMeaning(const TarotDeck::Row &row) override { meaningCard = row.card; }
    void hideMeaning() override { meaningCard = 0; }
};

// Ascending, because the deal shows the faces in deck order and the recorded list is compared as
// it stands.
const std::vector<int> laidPositions { 7, 8, 9, 16, 17, 18, 19 };

// An opened table with its fakes. The table works through references to the three members above
// it, so they have to be declared first: they are then built before it and destroyed after it.
struct Reading {
    Recorder output;
    FakeRandom random;
    FakeClock clock;
    TarotTable table { output, random, clock };

    Reading() { table.open(); }
    void runHexagram()
    {
        // That is 31 ticks: the hexagram timer still runs after 30, and the next tick ends the
        // drawing and brings up the help.
        for (int tick = 0; tick <= 30; ++tick)
            table.hexagramTick();
    }
    // Leaves the cards dealt and the hexagram timer running, with the drawing not yet ticked.
    void startAndCut(int at = 11)
    {
        table.start();
        table.click(at);
    }
    // Steps: "start", "cut", "hexagram", "click N", "point N", "table", "close", "open".
    void run(const std::vector<std::string> &steps)
    {
        for (const std::string &step : steps) {
            // Evaluated only for steps that carry a number. "click 9" gives 9; in "start" no space
            // is found, the position wraps to 0, and stoi would throw on the word itself.
            const auto number = [&] { return std::stoi(step.substr(step.find(' ') + 1)); };
            if (step == "start")
                table.start();
            else if (step == "cut")
                table.click(11);
            else if (step == "hexagram")
                runHexagram();
            else if (step.starts_with("click"))
                table.click(number());
            else if (step.starts_with("point"))
                table.pointAt(number());
            else if (step == "table")
                table.pointAtTable();
            else if (step == "close")
                table.close();
            else if (step == "open")
                table.open();
            else
                FAIL() << "unknown step " << step;
        }
    }
};

// One row of the table below: the steps and the deal answer go in, the remaining fields are the
// state expected at the end. The steps begin at a table that has just been opened.
struct Sequence {
    const char *name;
    std::vector<std::string> steps;
    Dealing answer;
    TarotTable::Phase phase;
    int turned;
    int meaningCard; // 0: no meaning shown
    bool hexagramRunning;
    bool hintRunning;
};

class TarotTableSequence : public testing::TestWithParam<Sequence> { };

TEST_P(TarotTableSequence, EndsInItsState)
{
    const Sequence &s = GetParam();
    Reading reading;
    reading.output.answer = s.answer;
    // An unknown step fails the test but leaves just run, so the expectations below are still
    // checked.
    reading.run(s.steps);
    EXPECT_EQ(reading.table.phase(), s.phase);
    EXPECT_EQ(reading.table.turnedCount(), s.turned);
    EXPECT_EQ(reading.output.meaningCard, s.meaningCard);
    // The table's own flag and the panel on the output have to agree, whichever way the panel was
    // closed.
    EXPECT_EQ(reading.table.meaningShown(), s.meaningCard != 0);
    EXPECT_EQ(reading.output.hexagramRunning, s.hexagramRunning);
    EXPECT_EQ(reading.output.hintRunning, s.hintRunning);
}

using Phase = TarotTable::Phase;
constexpr Dealing up = Dealing::FaceUp;
constexpr Dealing down = Dealing::FaceDown;
// Common start for the rows about reading and turning: the hexagram is finished and, unless all
// seven cards are turned, the hint blinks.
const std::vector<std::string> dealt { "start", "cut", "hexagram" };

// The steps are taken by value, so the shared list stays unchanged for the next row.
std::vector<std::string> after(std::vector<std::string> steps, std::initializer_list<std::string> more)
{
    steps.insert(steps.end(), more);
    return steps;
}

// With the fake random at 0.99 every swap takes row 22: deck position p holds card p - 1.
INSTANTIATE_TEST_SUITE_P(
    Readings, TarotTableSequence,
    testing::Values(
        Sequence { "Opened", {}, up, Phase::Preparing, 0, 0, false, false },
        Sequence { "ClickBeforeStartDoesNothing", { "click 3" }, up, Phase::Preparing, 0, 0, false, false },
        Sequence { "Started", { "start" }, up, Phase::WaitingForCut, 0, 0, false, false },
        Sequence { "CutDeals", { "start", "cut" }, up, Phase::Dealt, 0, 0, true, false },
        Sequence {
            "NothingReadDuringTheHexagram", { "start", "cut", "point 19" }, up, Phase::Dealt, 0, 0, true, false },
        Sequence { "FaceUpCardRead", after(dealt, { "point 19" }), up, Phase::Dealt, 0, 18, false, true },
        Sequence { "PanelKeptUntilTheTable", after(dealt, { "point 19", "point 7" }), up, Phase::Dealt, 0, 18, false,
                   true },
        Sequence { "TableHidesThePanel", after(dealt, { "point 19", "table" }), up, Phase::Dealt, 0, 0, false, true },
        Sequence { "NextCardReadAfterTheTable", after(dealt, { "point 19", "table", "point 7" }), up, Phase::Dealt, 0,
                   6, false, true },
        Sequence { "DiscardedCardNotRead", after(dealt, { "point 1" }), up, Phase::Dealt, 0, 0, false, true },
        Sequence { "FaceUpClickTurnsNothing", after(dealt, { "click 9" }), up, Phase::Dealt, 0, 0, false, true },
        Sequence { "UnturnedCardNotRead", after(dealt, { "point 9" }), down, Phase::Dealt, 0, 0, false, true },
        Sequence { "TurnedCardRead", after(dealt, { "click 9", "point 9" }), down, Phase::Dealt, 1, 8, false, true },
        Sequence { "TurningTwiceCountsOnce", after(dealt, { "click 9", "click 9" }), down, Phase::Dealt, 1, 0, false,
                   true },
        Sequence { "DiscardedCardNotTurned", after(dealt, { "click 2" }), down, Phase::Dealt, 0, 0, false, true },
        Sequence { "SevenTurnedStopTheHint",
                   after(dealt, { "click 7", "click 8", "click 9", "click 16", "click 17", "click 18", "click 19" }),
                   down, Phase::Dealt, 7, 0, false, false },
        Sequence { "TurnedDuringTheHexagramHintNeverBlinks",
                   { "start", "cut", "click 7", "click 8", "click 9", "click 16", "click 17", "click 18", "click 19",
                     "hexagram" },
                   down,
                   Phase::Dealt,
                   7,
                   0,
                   false,
                   false },
        Sequence { "ClosingStopsTheAnimations", { "start", "cut", "close" }, up, Phase::Dealt, 0, 0, false, false },
        Sequence { "ReopeningStartsAfresh", after(dealt, { "point 19", "close", "open" }), up, Phase::Preparing, 0, 0,
                   false, false }),
    [](const testing::TestParamInfo<Sequence> &info) { return std::string(info.param.name); });

TEST(TarotTable, PreparingMovesEveryCardFiveTimes)
{
    Reading reading;
    reading.table.start();
    const std::vector<Move> &moves = reading.output.moves;
    // Five rounds of 22 cards, 110 moves, laid end to end in one list: round k starts at index 22
    // k, counted from 0.
    ASSERT_EQ(moves.size(), size_t(5 * tarotCardCount));
    EXPECT_EQ(reading.output.voices.first(), u"CHORUS1.WAV"_qs);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].voice, u"CARD01.WAV"_qs);
        // Only the first fan-out goes on without waiting for its sound.
        EXPECT_EQ(moves[i].sound,
                  i < size_t(tarotCardCount) ? TarotTableOutput::Sound::DoesNotWait : TarotTableOutput::Sound::Waits);
    }
    // In the fan, card p lies at x = 300 + 200 p, so card 1 is at 500 and card 22, the last move
    // of the preparation, at 4700.
    EXPECT_EQ(moves[0].place, QPoint(500, 400));
    EXPECT_EQ(moves[tarotCardCount].place, QPoint(300, 400));
    // The first scatter runs from the last card down; 0.99 of half the table, below 1700 twips.
    EXPECT_EQ(moves[2 * tarotCardCount].position, tarotCardCount);
    // The table measures 476 x 370 pixels at 15 twips each. Across, 0.99 * 7140 / 2 = 3534.3;
    // down, 0.99 * 5550 / 2 + 1700 = 4447.25. Both are cut to whole twips, giving (3534, 4447).
    EXPECT_EQ(moves[2 * tarotCardCount].place, QPoint(int(0.99 * 476 * 15 / 2), int(0.99 * 370 * 15 / 2 + 1700)));
    EXPECT_EQ(moves.back().place, QPoint(300 + 200 * tarotCardCount, 400));
    EXPECT_TRUE(reading.output.cutInstructions);
    // While the cut is awaited, all 22 cards accept the click, including those that the deal will
    // discard.
    for (int p = 1; p <= tarotCardCount; ++p)
        EXPECT_TRUE(reading.table.takesClick(p));
}

TEST(TarotTable, CutSplitsAtTheClickedCardThenGathers)
{
    Reading reading;
    reading.table.start();
    // Drops the records of the preparation, so index 0 is the first thing the cut does.
    reading.output.moves.clear();
    reading.output.voices.clear();
    reading.table.click(5);
    EXPECT_EQ(reading.output.voices.first(), u"CARD04.WAV"_qs);
    EXPECT_FALSE(reading.output.cutInstructions);
    const std::vector<Move> &moves = reading.output.moves;
    // The clicked card belongs to the upper part: move 4 is card 5 at height 400, and card 6
    // begins the lower part at 2000.
    EXPECT_EQ(moves[4].place, QPoint(600, 400));
    EXPECT_EQ(moves[5].place, QPoint(700, 2000));
    // The splitting takes 22 moves, one per card; gathering them into a pile at (100, 400)
    // follows.
    EXPECT_EQ(moves[tarotCardCount].place, QPoint(100, 400));
    EXPECT_EQ(reading.output.questions, 1);
}

TEST(TarotTable, DealDiscardsAndSlidesTheSpreadInThreeSteps)
{
    Reading reading;
    reading.startAndCut();
    // The deal is the tail of the list: 15 discarded cards with two moves and seven laid cards
    // with three, 51 moves. Counting from the end makes the number of earlier moves irrelevant.
    std::vector<Move> deal(reading.output.moves.end() - (15 * 2 + 7 * 3), reading.output.moves.end());
    EXPECT_EQ(deal[0].place, QPoint(1050, 400));
    EXPECT_EQ(deal[1].place, discardPile);

    const SpreadPlace place = *spreadPlaceOf(7);
    // Positions 1 to 6 are discarded with two moves each, so the slide of position 7 fills indexes
    // 12 to 14.
    const std::vector<Move> slide(deal.begin() + 12, deal.begin() + 15);
    // The slide starts from the gathered pile, (100, 400) twips on whole pixels: (105, 405).
    const QPoint from(105, 405);
    // The way from (105, 405) to (1920, 930) is (1815, 525). One third of it leads to (710, 580),
    // two thirds to (1315, 755).
    EXPECT_EQ(slide[0].place, from + (place.cardPosition - from) / 3);
    EXPECT_EQ(slide[1].place, from + (place.cardPosition - from) * 2 / 3);
    EXPECT_EQ(slide[2].place, place.cardPosition);
    EXPECT_EQ(slide[2].voice, u"CARD02.WAV"_qs);
    for (const Move &m : slide)
        EXPECT_EQ(m.position, 7);
    EXPECT_EQ(reading.output.faces, laidPositions);
    // After the deal the clickable cards are just those of the spread; the discarded ones stop
    // reacting.
    for (int p = 1; p <= tarotCardCount; ++p)
        EXPECT_EQ(reading.table.takesClick(p), spreadPlaceOf(p).has_value()) << p;
}

TEST(TarotTable, FaceDownDealShowsNoFaces)
{
    Reading reading;
    reading.output.answer = Dealing::FaceDown;
    reading.startAndCut();
    // The seven cards are laid with their backs up, and a face is first asked for when the user
    // clicks a card.
    EXPECT_TRUE(reading.output.faces.empty());
    EXPECT_EQ(reading.table.dealing(), Dealing::FaceDown);
}

TEST(TarotTable, HexagramSwitchesThenShowsTheHelp)
{
    Reading reading;
    reading.startAndCut();
    reading.output.voices.clear();
    // One tick short of the end: the timer runs on and no help is shown yet.
    for (int tick = 0; tick < 30; ++tick)
        reading.table.hexagramTick();
    EXPECT_TRUE(reading.output.help.isEmpty());
    EXPECT_TRUE(reading.output.hexagramRunning);
    reading.table.hexagramTick();
    EXPECT_FALSE(reading.output.hexagramRunning);
    // The hexagram is switched on the first 21 ticks, beginning with shown. An odd number of
    // switches leaves it visible, and the remaining ticks are a pause before the help.
    EXPECT_EQ(reading.output.hexagram.size(), size_t(21));
    EXPECT_TRUE(reading.output.hexagram.back());
    EXPECT_TRUE(reading.table.hexagramShown());
    EXPECT_EQ(reading.output.voices, QStringList { u"CHORUS2.WAV&"_qs });
    EXPECT_EQ(reading.output.help, u"カードをマウスで触って見てね。"_qs);
    EXPECT_TRUE(reading.output.hintRunning);

    reading.table.hintTick();
    reading.table.hintTick();
    // The help appears lit without a lightHint call, so the first tick turns it dark and the
    // second lights it again.
    EXPECT_EQ(reading.output.hintLights, (std::vector<bool> { false, true }));
}

TEST(TarotTable, FaceDownHelpAsksForClicks)
{
    Reading reading;
    reading.output.answer = Dealing::FaceDown;
    reading.startAndCut();
    reading.runHexagram();
    EXPECT_EQ(reading.output.help, u"カードをマウスでクリックして下さい。"_qs);
}

TEST(TarotTable, ReadingSaysItsVoice)
{
    Reading reading;
    reading.startAndCut();
    reading.runHexagram();
    reading.output.voices.clear();
    reading.table.pointAt(19);
    // The panel is already open, so the second pointing is ignored and no second voice is heard.
    reading.table.pointAt(19);
    EXPECT_EQ(reading.output.voices, QStringList { u"CARD03.WAV"_qs });
}

TEST(TarotTable, MissingBackStopsPreparing)
{
    Reading reading;
    reading.output.backMissing = true;
    reading.table.start();
    EXPECT_TRUE(reading.output.moves.empty());
    // The failed start does not advance the phase, and with no cards laid out no click is
    // accepted.
    EXPECT_EQ(reading.table.phase(), TarotTable::Phase::Preparing);
    EXPECT_FALSE(reading.output.cutInstructions);
    EXPECT_FALSE(reading.table.takesClick(1));
}

TEST(TarotTable, MissingFaceIsNotCountedAsTurned)
{
    Reading reading;
    reading.output.answer = Dealing::FaceDown;
    reading.output.missingFaces = { 7 };
    reading.startAndCut();
    reading.output.voices.clear();
    reading.table.click(7);
    // The voice of turning comes even though the picture then fails to load.
    EXPECT_EQ(reading.output.voices, QStringList { u"CARD04.WAV"_qs });
    EXPECT_EQ(reading.table.turnedCount(), 0);
    EXPECT_FALSE(reading.table.deck().at(7).turned);
}

TEST(TarotTable, ClosingDuringAMoveStopsTheSequence)
{
    Reading reading;
    reading.table.start();
    reading.output.moves.clear();
    // Set after the start, so that the hook meets the first move of the cut and not one of the
    // preparation.
    reading.output.onMove = [&] { reading.table.close(); };
    reading.table.click(3);
    EXPECT_EQ(reading.output.moves.size(), size_t(1));
    // The sequence ends before the deal question, which a closed table must not ask.
    EXPECT_EQ(reading.output.questions, 0);
    EXPECT_FALSE(reading.output.hexagramRunning);
}

TEST(TarotTable, ASequenceFromAnEarlierOpeningStopsAtItsNextMove)
{
    Reading reading;
    int moves = 0;
    reading.output.onMove = [&] {
        // Equality makes the hook act once. When the interrupted start gets control back, the
        // table is open again, so a check for being closed would not stop it; the sequence has to
        // notice that it belongs to an earlier opening.
        if (++moves == 3) {
            reading.table.close();
            reading.table.open();
        }
    };
    reading.table.start();
    // The third move itself completes, and the fourth is not made. Without the stop, the old start
    // would carry on and leave the new opening waiting for a cut.
    EXPECT_EQ(reading.output.moves.size(), size_t(3));
    EXPECT_EQ(reading.table.phase(), TarotTable::Phase::Preparing);
    EXPECT_FALSE(reading.table.isClosed());
}

} // namespace
