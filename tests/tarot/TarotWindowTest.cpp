/*
 * Drives the tarot window through a whole reading with simulated clicks, key presses and mouse
 * moves, and checks what its labels, buttons, timers, sounds and stored settings show afterwards.
 * Each test gets its own TestContext, whose fakes script the answers to message boxes, the random
 * numbers, the colour depth and the clock. The card pictures are single-colour bitmaps written
 * into the temporary program directory, so one pixel tells which file a label shows. A reading
 * goes in a fixed order: open, start, cut, deal, hexagram, then hovering over or turning cards;
 * startAndCut() and runHexagram() bring a test to the later stages. Timer ticks are called
 * directly, so no test waits for real time.
 */
#include "tarot/TarotWindow.h"
#include "platform/forms/FittedLabel.h"
#include "platform/forms/Twips.h"
#include "tarot/CardPictures.h"
#include "tarot/TarotSpread.h"
#include "tests/support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Every test picture is one colour that tells which picture it is.
QColor pictureColour(ColourSet set, int card, std::optional<Orientation> orientation)
{
    // 0 is the back, 1 an upright face, 2 a reversed one.
    const int kind = !orientation ? 0 : *orientation == Orientation::Upright ? 1 : 2;
    // Each part of the identity has its own channel and stays within 255: card 22 gives red 220, a
    // reversed face green 200. Card 18 reversed in the high set is (180, 200, 255).
    return QColor(card * 10, kind * 100, set == ColourSet::Low ? 0 : 255);
}

void writePicture(const QString &path, const QColor &colour, QSize size = cardPictureSize)
{
    // An RGB32 image saved as BMP loses nothing, so the colour read back from the label can be
    // compared exactly.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

QColor shownColour(const QLabel *card)
{
    // The top left pixel is enough because the whole picture has one colour. The card must already
    // have a pixmap.
    return card->pixmap().toImage().pixelColor(0, 0);
}

// With the fake random answering 0.99 every swap takes row 22: deck position p holds card p - 1 (22 on top), and
// every card lies reversed.
int cardAt(int position)
{
    // Position 7 therefore holds card 6 and position 19 card 18, which is why the expected card
    // numbers below are one less than the positions.
    return position == 1 ? 22 : position - 1;
}

// The deck positions that end up in the spread; the other fifteen cards go to the discard pile.
// The order matters to the face-down test, which turns them in this sequence and expects the hint
// to stop only after the last.
const std::vector<int> laidPositions { 7, 8, 9, 16, 17, 18, 19 };

} // namespace

// QtTest runs each private slot as a test, with init() before and cleanup() after it, and repeats
// this for each row of a _data slot. No state passes from one test or row to the next.
class TarotWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, which is built from its context, so that the window is also
    // destroyed first when the members go.
    std::unique_ptr<TestContext> t;
    std::unique_ptr<TarotWindow> window;

    // The window's parts by their object names.
    template<class T> T *child(const QString &name) const
    {
        // Searches the whole tree below the window. A missing name aborts the run through
        // qFatal(), so callers can use the result without a null check; only card() may return
        // null.
        T *found = window->findChild<T *>(name);
        if (!found)
            qFatal("the tarot window has no %s", qPrintable(name));
        return found;
    }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    QWidget *table() const { return child<QWidget>(u"Table"_qs); }
    // Card at deck position 1..22; null before the first fan-out.
    QLabel *card(int position) const { return window->findChild<QLabel *>(u"CARD%1"_qs.arg(position)); }
    QPushButton *startButton() const { return child<QPushButton>(u"Command1"_qs); }
    QPushButton *exitButton() const { return child<QPushButton>(u"Command2"_qs); }
    QAction *startAction() const { return child<QAction>(u"MenuStart"_qs); }
    QAction *exitAction() const { return child<QAction>(u"MenuExit"_qs); }
    QMenu *colourMenu() const { return child<QMenu>(u"MenuColours"_qs); }
    QAction *colourAction(CardColours::Mark mark) const
    {
        // Indexed by the value of the mark, so this order has to match the enumerators of
        // CardColours::Mark.
        const QString names[] { u"MenuAuto"_qs, u"MenuLow"_qs, u"MenuHigh"_qs };
        return child<QAction>(names[int(mark)]);
    }
    QLabel *introduction() const { return label(u"Label14"_qs); }
    QLabel *cutInstruction() const { return label(u"Label1"_qs); }
    QLabel *howToAsk() const { return label(u"Label13"_qs); }
    QLabel *hint() const { return label(u"Label12"_qs); }
    QLabel *note() const { return label(u"Label15"_qs); }
    // Index 0 to 6 gives Label5 to Label11, one caption for each place of the spread.
    QLabel *placeCaption(int index) const { return label(u"Label%1"_qs.arg(5 + index)); }
    QLabel *meaningName() const { return label(u"Label4"_qs); }
    QLabel *meaningOrientation() const { return label(u"Label2"_qs); }
    QLabel *meaningText() const { return label(u"Label3"_qs); }
    bool hexagramShown() const { return child<QWidget>(u"Hexagram"_qs)->isVisible(); }
    QTimer &hexagramTimer() const { return *child<QTimer>(u"Timer2"_qs); }
    QTimer &hintTimer() const { return *child<QTimer>(u"Timer3"_qs); }

    void writeDeck(ColourSet set, bool withFaces = true)
    {
        // The back counts as card 0 and has no orientation.
        writePicture(t->directory.filePath(cardBackFile(set)), pictureColour(set, 0, std::nullopt));
        // The flag stands in the loop condition, so without faces the loop never starts and only
        // the back is written. With faces a set has 45 files: one back and two faces for each of
        // 22 cards.
        for (int card = 1; withFaces && card <= tarotCardCount; ++card) {
            for (const Orientation o : { Orientation::Upright, Orientation::Reversed })
                writePicture(t->directory.filePath(cardFaceFile(set, card, o)), pictureColour(set, card, o));
        }
    }
    void openWindow()
    {
        window = std::make_unique<TarotWindow>(t->context);
        window->open();
    }
    // Takes an open window to a dealt spread. The answer decides the dealing: Yes lays the cards
    // face up, No face down. The hexagram has not been drawn yet when this returns.
    void startAndCut(DialogResult answer, int cutAt = 11)
    {
        // The fan-out is finished when the click returns; before that card() finds no labels and
        // there would be nothing to cut.
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QCOMPARE(window->reading().phase(), TarotTable::Phase::WaitingForCut);
        // Queued before the click, because the box is asked and answered while the click is still
        // being handled.
        t->fakes.dialogs->answerNextMessageBox(answer);
        QTest::mouseClick(card(cutAt), Qt::LeftButton);
        QCOMPARE(window->reading().phase(), TarotTable::Phase::Dealt);
    }
    // Needs a dealt spread, since the deal is what starts the timer. Afterwards the hint and the
    // captions are shown and cards can be read.
    void runHexagram()
    {
        QVERIFY(hexagramTimer().isActive());
        // Stopped so that no real tick adds itself to the counted ones.
        hexagramTimer().stop();
        // 31 calls, ticks 0 to 30; the last one ends the drawing.
        for (int tick = 0; tick <= 30; ++tick)
            window->hexagramTick();
    }
    void hover(QWidget *widget, QPoint at = { 5, 5 })
    {
        // Built by hand with no button held and sent straight to the widget, so the result does
        // not depend on where the real pointer is or on the window having focus.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QPoint pixelsOf(QPoint twips) const { return Twips::toPixels(twips); }
    int count(const QString &voice) const { return int(t->playedVoices().count(voice)); }
    // At least one box must have been shown, because back() on an empty vector is undefined.
    const MessageBoxCall &lastBox() const { return t->fakes.dialogs->messageBoxes().back(); }

private slots:
    void init()
    {
        // The context comes first, since it creates the directory that the pictures are written
        // to. Both sets are complete before any window opens; a test that needs a missing file
        // removes it afterwards.
        t = std::make_unique<TestContext>();
        writeDeck(ColourSet::Low);
        writeDeck(ColourSet::High);
    }
    void cleanup()
    {
        // The window goes first because it was built from the context that the next line destroys.
        window.reset();
        t.reset();
    }

    void opensWithTheIntroduction()
    {
        openWindow();
        QCOMPARE(table()->size(), QSize(476, 370));
        QVERIFY(introduction()->isVisible());
        // Only the beginning and the end of the long text are compared.
        QVERIFY(FittedLabel::text(introduction())
                    .startsWith(u"六芒星スプレッド\n\n\n２２枚のカードを利用いたします。\n\n"));
        QVERIFY(FittedLabel::text(introduction()).endsWith(u"\n\n心を集中して祈って下さいね。"));
        QVERIFY(startButton()->isEnabled());
        QVERIFY(!cutInstruction()->isVisible());
        QVERIFY(!hint()->isVisible());
        QVERIFY(!meaningText()->isVisible());
        QVERIFY(!hexagramShown());
    }

    void preparingFansTheCardsOut()
    {
        openWindow();
        QTest::mouseClick(startButton(), Qt::LeftButton);

        QStringList expected { u"CHORUS1.WAV"_qs };
        // Five rounds over the 22 cards give 110 card sounds after the opening chorus.
        for (int i = 0; i < 5 * tarotCardCount; ++i)
            expected << u"CARD01.WAV"_qs;
        QCOMPARE(t->playedVoices(), expected);
        // Only the first fan-out goes on without waiting for its sound.
        const std::vector<SoundPlay> &plays = t->fakes.sound->plays();
        QCOMPARE(
            std::count_if(plays.begin(), plays.end(), [](const SoundPlay &p) { return p.mode == Playback::Async; }),
            tarotCardCount);
        // Play 0 is the chorus, so the first round is plays 1 to 22 and play 23 is the first of
        // the second round.
        QCOMPARE(plays[1].mode, Playback::Async);
        QCOMPARE(plays[tarotCardCount + 1].mode, Playback::Sync);

        // Positions are given in twips: card 1 lies at x 500 and card 22 at x 4700, all at the
        // same height.
        for (int i = 1; i <= tarotCardCount; ++i)
            QCOMPARE(card(i)->pos(), pixelsOf({ 300 + 200 * i, 400 }));
        // The fake probe reports 24 colour bits unless told otherwise, so the automatic mode takes
        // the high set.
        QCOMPARE(shownColour(card(1)), pictureColour(ColourSet::High, 0, std::nullopt));
        QVERIFY(cutInstruction()->isVisible());
        QVERIFY(howToAsk()->isVisible());
        QCOMPARE(FittedLabel::text(cutInstruction()), u"好きな場所で　マウスクリック　してカットして下さい。"_qs);
        QCOMPARE(
            FittedLabel::text(howToAsk()),
            u"質問のテーマ、聞きたい事柄を瞑想しながらカードをカットして下さい｡    同じ質問はしないで下さい、それだけ真剣に念じながら占う姿勢でタロット占いを始めて下さい。"_qs);
        QVERIFY(!introduction()->isVisible());
        // From the start of a reading neither a second start nor a change of colours is possible,
        // while leaving still is.
        QVERIFY(!startButton()->isEnabled());
        QVERIFY(!startAction()->isEnabled());
        QVERIFY(exitButton()->isEnabled());
        QVERIFY(exitAction()->isEnabled());
        QVERIFY(!colourMenu()->menuAction()->isEnabled());
    }

    void cutDoesNotChangeTheDeal_data()
    {
        // Both ends of the deck and a card in its middle.
        QTest::addColumn<int>("cutAt");
        QTest::newRow("first card") << 1;
        QTest::newRow("middle") << 11;
        QTest::newRow("last card") << 22;
    }
    void cutDoesNotChangeTheDeal()
    {
        QFETCH(int, cutAt);
        openWindow();
        startAndCut(DialogResult::Yes, cutAt);
        QCOMPARE(window->reading().dealing(), Dealing::FaceUp);
        // The question about who turns the cards is the first box of the reading.
        const MessageBoxCall &box = t->fakes.dialogs->messageBoxes().front();
        QCOMPARE(box.text, u"私がカードをお捲りいたしますか？"_qs);
        QCOMPARE(box.title, u"確認"_qs);
        QCOMPARE(box.style, unsigned(MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion));

        for (int p = 1; p <= tarotCardCount; ++p) {
            // The local variable hides the method of the same name, hence this->.
            QLabel *card = this->card(p);
            QCOMPARE(window->reading().deck().at(p).card, cardAt(p));
            // A position with a place in the spread must lie there with its face shown; one
            // without must lie on the discard pile with its back up.
            if (const std::optional<SpreadPlace> place = spreadPlaceOf(p)) {
                QCOMPARE(card->pos(), pixelsOf(place->cardPosition));
                QCOMPARE(shownColour(card), pictureColour(ColourSet::High, cardAt(p), Orientation::Reversed));
            } else {
                QCOMPARE(card->pos(), pixelsOf(discardPile));
                QCOMPARE(shownColour(card), pictureColour(ColourSet::High, 0, std::nullopt));
            }
        }
        // As many as there are laid cards; the discarded ones add none.
        QCOMPARE(count(u"CARD02.WAV"_qs), 7);
    }

    // A keyboard cuts as a click does; once dealt, each laid card says which it is and how it lies.
    void theKeyboardCutsAndTheDealtCardsSayWhatTheyAre()
    {
        openWindow();
        QTest::mouseClick(startButton(), Qt::LeftButton);
        // Before the deal the name is the general one, so it gives away nothing about the card.
        QCOMPARE(card(11)->accessibleName(), u"タロットカード"_qs);
        QVERIFY(card(11)->focusPolicy() & Qt::TabFocus);
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        QTest::keyClick(card(11), Qt::Key_Space);
        QCOMPARE(window->reading().phase(), TarotTable::Phase::Dealt);
        for (int p = 1; p <= tarotCardCount; ++p) {
            if (!spreadPlaceOf(p))
                continue;
            const TarotDeck::Row &row = window->reading().deck().at(p);
            const QString lies = row.orientation == Orientation::Upright ? u" 正位置"_qs : u" 逆位置"_qs;
            // The card's name may contain a line break, which becomes a space here, and the
            // orientation follows after another space.
            QCOMPARE(card(p)->accessibleName(), cardNameText(row.card).replace(u'\n', u' ') + lies);
        }
    }

    void hexagramSwitchesAndEndsShown()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        QVERIFY(hexagramTimer().isActive());
        // From here on only the direct calls below count as ticks.
        hexagramTimer().stop();
        // Drops the sounds of the deal, so that the list below holds only what the hexagram plays.
        t->fakes.sound->clear();
        for (int tick = 0; tick < 21; ++tick) {
            window->hexagramTick();
            // Shown on even ticks and hidden on odd ones; tick 20, the last of this loop, leaves
            // it visible.
            QCOMPARE(hexagramShown(), tick % 2 == 0);
        }
        // One chorus for all 21 ticks, played asynchronously so that the drawing need not wait for
        // it.
        QCOMPARE(t->playedVoices(), QStringList { u"CHORUS2.WAV"_qs });
        QCOMPARE(t->fakes.sound->plays().front().mode, Playback::Async);
        QVERIFY(!hint()->isVisible());
        // Started again so that the checks below can tell that the window itself stops it. No
        // events are processed between here and there, so it adds no tick of its own.
        hexagramTimer().start();
        for (int tick = 21; tick < 30; ++tick)
            window->hexagramTick();
        QVERIFY(hexagramTimer().isActive());
        QVERIFY(!placeCaption(0)->isVisible());
        // Tick 30, the last. It stops the timer, leaves the hexagram visible, shows the hint and
        // captions and unlocks the colour menu.
        window->hexagramTick();
        QVERIFY(!hexagramTimer().isActive());
        QVERIFY(hexagramShown());
        QVERIFY(hint()->isVisible());
        QCOMPARE(FittedLabel::text(hint()), u"カードをマウスで触って見てね。"_qs);
        QVERIFY(hintTimer().isActive());
        QVERIFY(colourMenu()->menuAction()->isEnabled());
        for (int i = 0; i < 7; ++i)
            QVERIFY(placeCaption(i)->isVisible());
        QVERIFY(note()->isVisible());
        QCOMPARE(FittedLabel::text(note()),
                 u"貴方の質問、疑問、問題、時間の占いの意味です、問題と当てはめて考えてね。"_qs);
        QCOMPARE(FittedLabel::text(placeCaption(6)), u"問題の最終予想"_qs);
    }

    void hintBlinks()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        // Reads the palette anew at each call, as the colour changes between the checks.
        const auto colour = [this] { return hint()->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(0, 255, 0));
        window->hintTick();
        QCOMPARE(colour(), QColor(Qt::black));
        window->hintTick();
        QCOMPARE(colour(), QColor(0, 255, 0));
    }

    void hoveringReadsALaidCard()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        hover(card(19));
        QVERIFY2(!meaningText()->isVisible(), "nothing is read while the hexagram is drawn");
        runHexagram();

        t->fakes.sound->clear();
        // The same move that did nothing before the hexagram now opens the panel. Position 19
        // holds card 18, and with the fake's 0.99 it lies reversed.
        hover(card(19));
        QVERIFY(meaningText()->isVisible());
        QCOMPARE(FittedLabel::text(meaningName()), cardNameText(18));
        QCOMPARE(FittedLabel::text(meaningOrientation()), u"　  ★　逆位置　★"_qs);
        QVERIFY(FittedLabel::text(meaningText()).startsWith(u"▲逆カード▲　占いの意味\n\n"));
        // Magenta marks a reversed meaning; an upright one is green.
        QCOMPARE(meaningText()->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0xFF));
        QCOMPARE(t->playedVoices(), QStringList { u"CARD03.WAV"_qs });

        // The panel stays until the mouse passes over the table; then the next card can be read.
        hover(card(7));
        QCOMPARE(FittedLabel::text(meaningName()), cardNameText(18));
        hover(table(), { 470, 5 });
        QVERIFY(!meaningText()->isVisible());
        hover(card(7));
        QCOMPARE(FittedLabel::text(meaningName()), cardNameText(6));

        // A caption closes the panel just as the bare table does.
        hover(placeCaption(0));
        QVERIFY(!meaningText()->isVisible());
        // Position 1 is not among the laid ones.
        hover(card(1));
        QVERIFY2(!meaningText()->isVisible(), "discarded cards show no meaning");
    }

    void uprightMeaningsAreGreen()
    {
        // 0.99 for the swaps, then an upright draw for every card.
        for (int i = 0; i < tarotCardCount; ++i)
            t->fakes.random->queue({ 0.99 });
        // The shuffle uses up the first 22 values, so these reach the orientation draws. The order
        // of the cards stays that of cardAt(): position 8 holds card 7.
        for (int i = 0; i < tarotCardCount; ++i)
            t->fakes.random->queue({ 0.1 });
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        hover(card(8));
        QCOMPARE(FittedLabel::text(meaningOrientation()), u"　  ☆　正位置　☆"_qs);
        QVERIFY(FittedLabel::text(meaningText()).startsWith(u"▽正カード▽　占いの意味\n\n"));
        QCOMPARE(meaningText()->palette().color(QPalette::WindowText), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(shownColour(card(8)), pictureColour(ColourSet::High, 7, Orientation::Upright));
    }

    void faceDownCardsAreTurnedByTheUser()
    {
        openWindow();
        startAndCut(DialogResult::No);
        QCOMPARE(window->reading().dealing(), Dealing::FaceDown);
        for (int p : laidPositions)
            QCOMPARE(shownColour(card(p)), pictureColour(ColourSet::High, 0, std::nullopt));
        runHexagram();
        QCOMPARE(FittedLabel::text(hint()), u"カードをマウスでクリックして下さい。"_qs);
        // The hint has to fit its label on one line in the font really used.
        const QFontMetrics hintMetrics(hint()->font());
        QVERIFY(hintMetrics.horizontalAdvance(hint()->text()) <= hint()->width());

        hover(card(9));
        QVERIFY2(!meaningText()->isVisible(), "an unturned card shows nothing");

        // Card 2 lies on the discard pile, so the click turns nothing.
        QTest::mouseClick(card(2), Qt::LeftButton);
        QCOMPARE(window->reading().turnedCount(), 0);

        t->fakes.sound->clear();
        QTest::mouseClick(card(9), Qt::LeftButton);
        QCOMPARE(t->playedVoices(), QStringList { u"CARD04.WAV"_qs });
        QCOMPARE(shownColour(card(9)), pictureColour(ColourSet::High, 8, Orientation::Reversed));
        QCOMPARE(window->reading().turnedCount(), 1);
        // A second click on a turned card neither turns it back nor counts again.
        QTest::mouseClick(card(9), Qt::LeftButton);
        QCOMPARE(window->reading().turnedCount(), 1);
        hover(card(9));
        QCOMPARE(FittedLabel::text(meaningName()), cardNameText(8));

        // Position 9 is already turned, and clicking it again changes nothing. The timer is
        // checked before each click, so it has to keep running until position 19 is turned as the
        // seventh card.
        for (int p : laidPositions) {
            QVERIFY(hintTimer().isActive());
            QTest::mouseClick(card(p), Qt::LeftButton);
        }
        QCOMPARE(window->reading().turnedCount(), 7);
        QVERIFY(!hintTimer().isActive());
    }

    void cardsTurnedDuringTheHexagramStopTheHintAtOnce()
    {
        openWindow();
        startAndCut(DialogResult::No);
        // Cards can be turned while the hexagram is still being drawn. All seven are face up
        // before the hint first appears, so the hint is shown but has no reason to blink.
        for (int p : laidPositions)
            QTest::mouseClick(card(p), Qt::LeftButton);
        runHexagram();
        QVERIFY(hint()->isVisible());
        QVERIFY(!hintTimer().isActive());
    }

    void missingBackStopsPreparing()
    {
        QFile::remove(t->directory.filePath(cardBackFile(ColourSet::High)));
        openWindow();
        // The warning about the missing file takes this answer during the click.
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QCOMPARE(lastBox().text, u"カードファィル HCAR0.BMP がありません。"_qs);
        QCOMPARE(lastBox().title, u"注意"_qs);
        // The back is needed before the first card is laid out, so no card label has been created.
        QCOMPARE(card(1), nullptr);
        // The reading stays in this phase with both buttons disabled; the window can still be
        // closed.
        QCOMPARE(window->reading().phase(), TarotTable::Phase::Preparing);
        QVERIFY(!exitButton()->isEnabled());
        QVERIFY(!startButton()->isEnabled());
        window->close();
        QVERIFY(!window->isVisible());
    }

    void missingFaceKeepsTheBack_data()
    {
        QTest::addColumn<int>("answer");
        // The column holds the enum as an int, which the test casts back.
        QTest::newRow("face up") << int(DialogResult::Yes);
        QTest::newRow("face down") << int(DialogResult::No);
    }
    void missingFaceKeepsTheBack()
    {
        QFETCH(int, answer);
        // Card 6 reversed is the face that position 7 would show.
        QFile::remove(t->directory.filePath(cardFaceFile(ColourSet::High, 6, Orientation::Reversed)));
        openWindow();
        startAndCut(DialogResult(answer));
        // Face up, the missing file is noticed during the deal, and that box finds no queued
        // answer. Face down, no face is loaded until the card is clicked, so the box comes only
        // now and the card does not count as turned.
        if (window->reading().dealing() == Dealing::FaceDown) {
            t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
            QTest::mouseClick(card(7), Qt::LeftButton);
            QCOMPARE(window->reading().turnedCount(), 0);
        }
        QCOMPARE(lastBox().text, u"カードファィル HCAR6B.BMP がありません。"_qs);
        QCOMPARE(lastBox().title, u"注意"_qs);
        QCOMPARE(shownColour(card(7)), pictureColour(ColourSet::High, 0, std::nullopt));
        // The neighbour shows that one missing face does not end the deal: face up it shows card
        // 7, face down still its back.
        QCOMPARE(shownColour(card(8)),
                 window->reading().dealing() == Dealing::FaceUp
                     ? pictureColour(ColourSet::High, 7, Orientation::Reversed)
                     : pictureColour(ColourSet::High, 0, std::nullopt));
    }

    void colourSetFromTheDisplay_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("set");
        QTest::newRow("256 colours") << 8 << int(ColourSet::Low);
        QTest::newRow("65536 colours") << 16 << int(ColourSet::High);
    }
    void colourSetFromTheDisplay()
    {
        QFETCH(int, bits);
        QFETCH(int, set);
        // Set before the window opens, so that it finds this depth from the beginning.
        t->fakes.probe->setDisplayColourBits(bits);
        openWindow();
        QVERIFY(colourAction(CardColours::Mark::Auto)->isChecked());
        startAndCut(DialogResult::Yes);
        QCOMPARE(shownColour(card(1)), pictureColour(ColourSet(set), 0, std::nullopt));
        QCOMPARE(shownColour(card(7)), pictureColour(ColourSet(set), 6, Orientation::Reversed));
    }

    void colourMenuChecksOneItem()
    {
        t->fakes.probe->setDisplayColourBits(8);
        openWindow();
        // One character per item in the order Auto, Low, High, with x for a checked one.
        const auto checks = [this] {
            QString marks;
            for (const auto mark : { CardColours::Mark::Auto, CardColours::Mark::Low, CardColours::Mark::High })
                marks += colourAction(mark)->isChecked() ? u'x' : u'-';
            return marks;
        };
        QCOMPARE(checks(), u"x--"_qs);
        // Choosing the item that is already checked moves the mark on: Auto goes to Low here, and
        // further down High goes to Low and Low to High.
        colourAction(CardColours::Mark::Auto)->trigger();
        QCOMPARE(checks(), u"-x-"_qs);
        QCOMPARE(window->colours().set(), ColourSet::Low);
        QCOMPARE(t->playedVoices(), QStringList { u"CARD01.WAV"_qs });

        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        // Choosing High directly on a display of 8 bits brings up the warning.
        colourAction(CardColours::Mark::High)->trigger();
        QCOMPARE(checks(), u"--x"_qs);
        QCOMPARE(window->colours().set(), ColourSet::High);
        QCOMPARE(lastBox().text,
                 u"貴方のパソコンの設定色が256色以下です\nＨＩモード色で使用しますと画面色が\n"
                 "くるくる変化して見にくくなります。\n出来るだけLOW/HI自動モードを使ってね。"_qs);
        QCOMPARE(lastBox().title, u"確認"_qs);
        QCOMPARE(lastBox().style, unsigned(MessageBoxStyle::Ok | MessageBoxStyle::IconQuestion));

        colourAction(CardColours::Mark::High)->trigger();
        QCOMPARE(checks(), u"-x-"_qs);
        colourAction(CardColours::Mark::Low)->trigger();
        QCOMPARE(checks(), u"--x"_qs);
        // The last step also ended on High, but by choosing Low, and that asks nothing.
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));

        window->close();
        // The fallback text differs from both stored values, so a key that was not written fails
        // the comparison.
        const auto stored
            = [this](const QString &key) { return t->settings.readSettingString(u"TAROT_DATA", key, u"missing"_qs); };
        // After closing, the checked mark is stored as -1 and the others as 0.
        QCOMPARE(stored(u"COLOR_OUT"_qs), u"0"_qs);
        QCOMPARE(stored(u"COLOR_LOW"_qs), u"0"_qs);
        QCOMPARE(stored(u"COLOR_HI"_qs), u"-1"_qs);
    }

    void exitSpeaksAndCloses()
    {
        openWindow();
        t->fakes.sound->clear();
        QTest::mouseClick(exitButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(t->playedVoices(), QStringList { u"CARD04.WAV"_qs });
        // Nothing was chosen in the menu, so the automatic mode is still the one stored.
        QCOMPARE(t->settings.readSettingString(u"TAROT_DATA", u"COLOR_OUT", {}), u"-1"_qs);
    }

    void reopeningAllowsANewReading()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        // A finished reading does not unlock the start button; only opening the window again does.
        QVERIFY(!startButton()->isEnabled());
        window->close();
        QVERIFY(!hintTimer().isActive());

        // The fake clock does not run by itself. It is moved on by a minute so that the second
        // reading starts at another time, and the two seeds compared below must differ.
        t->fakes.clock->advance(60'000);
        // The same window object is opened again, so its card labels still exist and are merely
        // hidden.
        window->open();
        QVERIFY(startButton()->isEnabled());
        QVERIFY(introduction()->isVisible());
        QVERIFY(!hexagramShown());
        QVERIFY(!card(7)->isVisible());
        startAndCut(DialogResult::No);
        // One seed for each reading.
        QCOMPARE(t->fakes.random->seeds().size(), size_t(2));
        QVERIFY(t->fakes.random->seeds()[0] != t->fakes.random->seeds()[1]);
    }

    void closingDuringTheDealStopsIt()
    {
        openWindow();
        QTest::mouseClick(startButton(), Qt::LeftButton);
        // The window closes while the card sounds of the cut are playing.
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        // Fires as soon as events are next processed. That has to happen inside the click below,
        // since nothing between the click and the checks runs the event loop. With the window as
        // context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, window.get(), [this] { window->close(); });
        QTest::mouseClick(card(3), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(!hexagramTimer().isActive());
        // The deal was given up before the question was asked, so the queued answer is never used.
        QVERIFY(t->fakes.dialogs->messageBoxes().empty());
    }
};

// Supplies a main() that creates the application and runs the slots. The moc output is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TarotWindowTest)
#include "TarotWindowTest.moc"
