#pragma once

#include "CardColours.h"
#include "TarotDeck.h"
#include "TarotTable.h"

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
class TarotWindow : public QWidget, private TarotTableOutput {
    Q_OBJECT
public:
    explicit TarotWindow(AppContext &context);
    ~TarotWindow() override;

    // Shows a fresh table centred on the screen; an open window is only raised.
    void open();

    // The timer handlers, public so tests can drive them tick by tick.
    void hexagramTick() { m_reading.hexagramTick(); }
    void hintTick() { m_reading.hintTick(); }

    const TarotTable &reading() const { return m_reading; }
    const CardColours &colours() const { return m_colours; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void say(const QString &voice) override;
    void sayWithoutWaiting(const QString &voice) override;
    void showOpening() override;
    void lockControls() override;
    bool showBacks() override;
    void moveCard(int position, QPoint place, const QString &voice, Sound sound) override;
    void raiseCard(int position) override;
    void showCutInstructions() override;
    void hideCutInstructions() override;
    Dealing askDealing() override;
    bool showFace(int position, const TarotDeck::Row &row) override;
    void showHexagram(bool shown) override;
    void runHexagramTimer(bool running) override;
    void runHintTimer(bool running) override;
    void showReadingHelp(const QString &hint) override;
    void lightHint(bool lit) override;
    void showMeaning(const TarotDeck::Row &row) override;
    void hideMeaning() override;

    void buildMenu();
    void buildLabels();
    void chooseColour(CardColours::Mark mark);
    void applyColourMarks();
    void exitReading();

    int positionOf(QObject *cardWidget) const;
    bool overTable(QObject *watched, QEvent *event) const;
    QPixmap loadPicture(const QString &fileName) const;
    void warnMissing(const QString &fileName);

    AppContext &m_context;
    TarotTable m_reading;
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
    QTimer m_hexagramTimer { this };
    QTimer m_hintTimer { this };
};
