#pragma once

#include "TarotDeck.h"

#include <QPoint>
#include <QString>

#include <array>

class Clock;
class Random;

// How the cards are dealt: face up the program shows their faces, face down the user turns them.
enum class Dealing { FaceUp, FaceDown };

// What the reading shows and says while it goes on, in the order it happens. Card positions are deck positions
// 1..22, places on the table are in twips.
class TarotTableOutput {
public:
    enum class Sound { Waits, DoesNotWait };

    virtual ~TarotTableOutput() = default;
    // A voice file name, played to its end before the reading goes on.
    virtual void say(const QString &voice) = 0;
    virtual void sayWithoutWaiting(const QString &voice) = 0;
    // The fresh table: the introduction, no cards, hexagram, hints or meaning; every control enabled.
    virtual void showOpening() = 0;
    // The reading has started: the introduction goes, the start, exit and colour controls are disabled.
    virtual void lockControls() = 0;
    // Every card shows its back; false, after the warning, when the back picture is missing.
    virtual bool showBacks() = 0;
    // Moves the card there and shows it, plays the voice and keeps the move on screen a moment.
    virtual void moveCard(int position, QPoint place, const QString &voice, Sound sound) = 0;
    virtual void raiseCard(int position) = 0;
    // The cut instruction and the how-to-ask text are shown and the exit controls enabled again.
    virtual void showCutInstructions() = 0;
    virtual void hideCutInstructions() = 0;
    virtual Dealing askDealing() = 0;
    // False, after the warning, when the face picture is missing: the card keeps its back.
    virtual bool showFace(int position, const TarotDeck::Row &row) = 0;
    virtual void showHexagram(bool shown) = 0;
    virtual void runHexagramTimer(bool running) = 0;
    virtual void runHintTimer(bool running) = 0;
    // The hint with that text, the place captions and the note; the colour menu is enabled again.
    virtual void showReadingHelp(const QString &hint) = 0;
    // The hint in green when lit, in black when not.
    virtual void lightHint(bool lit) = 0;
    virtual void showMeaning(const TarotDeck::Row &row) = 0;
    virtual void hideMeaning() = 0;
};

// One reading on the tarot table: the shuffle and the animations that prepare the table, the cut, the deal into
// the hexagram spread, the hexagram and hint animations, turning and reading the laid cards. It knows nothing of
// widgets: the window forwards clicks, pointing and timer ticks and draws what the output is told.
class TarotTable {
public:
    enum class Phase { Preparing = 0, WaitingForCut = 1, Dealt = 2 };

    TarotTable(TarotTableOutput &output, Random &random, Clock &clock);

    // A fresh reading; a sequence still running from an earlier one stops at its next move.
    void open();
    // Stops the animations and any sequence still running.
    void close();
    void start();
    // The user clicks the card at that deck position.
    void click(int position);
    // The user points at the card at that deck position.
    void pointAt(int position);
    // The user points at the bare table or a place caption.
    void pointAtTable();
    void hexagramTick();
    void hintTick();

    // Whether a click on that card is taken by the reading.
    bool takesClick(int position) const { return m_clickable.at(size_t(position - 1)); }
    bool isClosed() const { return m_closed; }
    Phase phase() const { return m_phase; }
    Dealing dealing() const { return m_dealing; }
    int tickCount() const { return m_ticks; }
    int turnedCount() const { return m_turned; }
    bool meaningShown() const { return m_meaningShown; }
    bool hexagramShown() const { return m_hexagramShown; }
    const TarotDeck &deck() const { return m_deck; }

private:
    using Sound = TarotTableOutput::Sound;

    bool prepare(int reading);
    void cut(int clicked);
    void deal(int reading);
    void turn(int position);
    void read(int position);
    bool isLaid(int position) const;
    // Moves a card; false once this reading is over.
    bool moveCard(int reading, int position, QPoint place, const QString &voice, Sound sound = Sound::Waits);
    bool readingGoesOn(int reading) const;

    TarotTableOutput &m_output;
    Random &m_random;
    Clock &m_clock;
    TarotDeck m_deck;
    std::array<QPoint, tarotCardCount> m_places {};
    std::array<bool, tarotCardCount> m_clickable {};
    Phase m_phase = Phase::Preparing;
    Dealing m_dealing = Dealing::FaceUp;
    int m_ticks = 0;
    int m_turned = 0;
    bool m_meaningShown = false;
    bool m_hexagramShown = false;
    bool m_hintLit = false;
    int m_reading = 0;
    bool m_closed = true;
};
