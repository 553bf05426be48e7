#pragma once

#include "CardColours.h"
#include "TarotDeck.h"

#include <QTimer>
#include <QWidget>

#include <array>

struct AppContext;
class HexagramView;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

// The tarot table: the 22 cards are fanned out, gathered, scattered and fanned again, cut by the user, dealt into
// the hexagram spread and read by moving the mouse over them. One opening allows one reading.
class TarotWindow : public QWidget {
    Q_OBJECT
public:
    enum class Phase { Preparing = 0, WaitingForCut = 1, Dealt = 2 };
    enum class Dealing { FaceUp, FaceDown };

    explicit TarotWindow(AppContext &context);
    ~TarotWindow() override;

    // Shows a fresh table centred on the screen; an open window is only raised.
    void open();

    // The timer handlers, public so tests can drive them tick by tick.
    void hexagramTick();
    void hintTick();
    QTimer &hexagramTimer() { return m_hexagramTimer; }
    QTimer &hintTimer() { return m_hintTimer; }

    Phase phase() const { return m_phase; }
    Dealing dealing() const { return m_dealing; }
    int tickCount() const { return m_ticks; }
    int turnedCount() const { return m_turned; }
    const TarotDeck &deck() const { return m_deck; }
    const CardColours &colours() const { return m_colours; }

    QWidget *table() const;
    // Card at deck position 1..22; null before the first fan-out.
    QLabel *card(int position) const { return m_cards.at(size_t(position - 1)); }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *exitButton() const { return m_exitButton; }
    QAction *startAction() const { return m_startAction; }
    QAction *exitAction() const { return m_exitAction; }
    QMenu *colourMenu() const { return m_colourMenu; }
    QAction *colourAction(CardColours::Mark mark) const { return m_colourActions.at(size_t(mark)); }
    QLabel *introduction() const { return m_introduction; }
    QLabel *cutInstruction() const { return m_cutInstruction; }
    QLabel *howToAsk() const { return m_howToAsk; }
    QLabel *hint() const { return m_hint; }
    QLabel *note() const { return m_note; }
    QLabel *placeCaption(int index) const { return m_placeCaptions.at(size_t(index)); }
    QLabel *meaningName() const { return m_meaningName; }
    QLabel *meaningOrientation() const { return m_meaningOrientation; }
    QLabel *meaningText() const { return m_meaningText; }
    bool hexagramShown() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Sound { Waits, DoesNotWait };

    void buildMenu();
    void buildLabels();
    void reset();
    void start();
    bool prepareTable(int reading);
    void cut(int clicked);
    void deal(int reading);
    void turn(int position);
    void read(int position);
    void hideMeaning();
    void chooseColour(CardColours::Mark mark);
    void applyColourMarks();
    void exitReading();

    // Moves a card, plays the sound and lets the screen update; false once this reading is over.
    bool moveCard(int reading, int position, QPoint twips, const QString &sound, Sound wait = Sound::Waits);
    bool readingGoesOn(int reading) const;
    bool showFace(int position);
    int positionOf(QObject *cardWidget) const;
    bool overTable(QObject *watched, QEvent *event) const;
    QPixmap loadPicture(const QString &fileName) const;
    void warnMissing(const QString &fileName);

    AppContext &m_context;
    TarotDeck m_deck;
    CardColours m_colours;
    QMenuBar *m_menuBar;
    QLabel *m_table;
    HexagramView *m_hexagram = nullptr;
    QMenu *m_colourMenu = nullptr;
    QAction *m_startAction = nullptr;
    QAction *m_exitAction = nullptr;
    std::array<QAction *, 3> m_colourActions {};
    QPushButton *m_startButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QLabel *m_introduction = nullptr;
    QLabel *m_cutInstruction = nullptr;
    QLabel *m_howToAsk = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_note = nullptr;
    std::array<QLabel *, 7> m_placeCaptions {};
    QLabel *m_meaningName = nullptr;
    QLabel *m_meaningOrientation = nullptr;
    QLabel *m_meaningText = nullptr;
    std::array<QLabel *, tarotCardCount> m_cards {};
    std::array<bool, tarotCardCount> m_clickable {};
    QTimer m_hexagramTimer;
    QTimer m_hintTimer;

    Phase m_phase = Phase::Preparing;
    Dealing m_dealing = Dealing::FaceUp;
    int m_ticks = 0;
    int m_turned = 0;
    bool m_meaningShown = false;
    bool m_hintGreen = false;
    // Each opening is a new reading; a sequence still running from an earlier one stops at its next move.
    int m_reading = 0;
    bool m_closed = true;
};
