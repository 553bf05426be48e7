/*
 * Puts one tarot reading on screen and feeds it the user's input. TarotTable decides what happens
 * and calls back through the TarotTableOutput methods here; the menu, buttons, timers and event
 * filter pass starts, clicks, pointing and ticks the other way. open() begins a fresh reading,
 * loads the colour choice and shows the window, and closeEvent() saves that choice and stops the
 * reading. What lies on the table is a child of m_table, so its places are in table pixels, not
 * window pixels. The card labels are made by the first successful showBacks(), so moveCard(),
 * raiseCard() and showFace() need that call before them.
 */
#include "TarotWindow.h"

#include "HexagramView.h"
#include "TarotSpread.h"

#include "core/AppContext.h"
#include "core/Voice.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/EscapeButton.h"
#include "platform/forms/FittedLabel.h"
#include "platform/forms/Twips.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Dialogs.h"
#include "platform/ports/Platform.h"
#include "platform/ports/Random.h"
#include "platform/ports/SystemProbe.h"
#include "resources/VoiceNames.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The labels and buttons have fixed places inside this area, so a change of size means going
// through those places too. At 15 twips to the pixel it spans 7140 by 5550 twips.
constexpr QSize tableSize { 476, 370 };
// Each move lasts at least this long, so the cards are seen moving even with the voices off.
constexpr int moveMilliseconds = 15;
// In milliseconds: the hexagram gets ten ticks a second and the hint one.
constexpr int hexagramInterval = 100;
constexpr int hintInterval = 1000;
// Must agree with the length of m_placeCaptions in the header, and spreadPlaces() must have at
// least this many entries, since buildLabels() indexes all three with one counter.
constexpr int spreadSize = 7;

// Green marks the lit hint and an upright card's meaning, magenta the meaning of a card that is
// not upright.
const QColor green(0x00, 0xFF, 0x00);
const QColor magenta(0xFF, 0x00, 0xFF);

// The empty entries become blank lines: twelve entries joined by eleven newlines give twelve
// lines, which have to fit the 300 pixel height of the introduction label.
QString introductionText()
{
    return QStringList { QStringLiteral("六芒星スプレッド"),
                         {},
                         {},
                         QStringLiteral("２２枚のカードを利用いたします。"),
                         {},
                         QStringLiteral("ユダヤ教　カバラのシンボル六芒星の形"),
                         {},
                         QStringLiteral("に由来して　質問、疑問、問題、時間に"),
                         {},
                         QStringLiteral("よる状況を占なってさしあげます。"),
                         {},
                         QStringLiteral("心を集中して祈って下さいね。") }
        .join(u'\n');
}

// Works on a copy of the label's own palette and replaces one role, so its other colours stay.
// WindowText is the role a QLabel draws its text with.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Makes a label owned by the table, with its place in table pixels. The font is sized in pixels,
// not points, so that the text keeps its proportion to the fixed rectangle whatever the screen's
// resolution.
QLabel *tableLabel(QWidget *table, const QString &name, const QString &text, const QRect &place, const QColor &colour,
                   int pixelSize)
{
    auto *label = new QLabel(table);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    FittedLabel::setText(label, text);
    setTextColour(label, colour);
    return label;
}

// Where each place's caption stands beside its card, in the order of the spread table.
constexpr std::array<QRect, spreadSize> captionPlaces { {
    { 180, 64, 104, 30 }, // top
    { 186, 300, 96, 16 }, // lower right
    { 4, 298, 120, 16 }, // lower left
    { 180, 108, 100, 16 }, // upper right
    { 4, 106, 120, 16 }, // upper left
    { 180, 318, 104, 40 }, // bottom
    { 178, 196, 52, 40 }, // centre
} };

} // namespace

// The reading receives *this before the labels exist, so it may keep the reference but must not
// call the output until construction is over. Nothing is shown or started here; that is left to
// open().
TarotWindow::TarotWindow(AppContext &context)
    : QWidget(nullptr, Qt::Window)
    , m_context(context)
    , m_reading(*this, *context.platform.random, *context.platform.clock)
    , m_menuBar(new QMenuBar(this))
    , m_table(new QLabel(this))
{
    setWindowTitle(QStringLiteral("タロット占い"));
    // Keeps the menu inside the window on platforms that would move it to a bar shared by the
    // whole desktop.
    m_menuBar->setNativeMenuBar(false);
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->setFixedSize(tableSize);
    m_table->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_table->setAutoFillBackground(true);
    // The dark floor is what remains visible where no table picture covers it, as when loading
    // gives a null pixmap.
    QPalette floor = m_table->palette();
    floor.setColor(QPalette::Window, QColor(0x10, 0x10, 0x18));
    m_table->setPalette(floor);
    // Without tracking, Qt reports moves only while a mouse button is held, and pointing at the
    // bare table would go unnoticed.
    m_table->setMouseTracking(true);
    m_table->installEventFilter(this);
    m_table->setAccessibleName(QStringLiteral("タロット占い"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_table);
    // Ties the window to its size hint, the table plus the menu bar, so the user cannot resize it
    // and the fixed places stay valid.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Made before the labels, the hexagram lies beneath them, because Qt stacks later children
    // higher.
    m_hexagram = new HexagramView(m_table);
    m_hexagram->setObjectName(QStringLiteral("Hexagram"));
    buildMenu();
    buildLabels();

    // Both timers only get their interval and handler here; they run when the reading asks through
    // runHexagramTimer() and runHintTimer().
    m_hexagramTimer.setObjectName(QStringLiteral("Timer2"));
    m_hexagramTimer.setInterval(hexagramInterval);
    m_hexagramTimer.callOnTimeout(this, [this] { m_reading.hexagramTick(); });
    m_hintTimer.setObjectName(QStringLiteral("Timer3"));
    m_hintTimer.setInterval(hintInterval);
    m_hintTimer.callOnTimeout(this, [this] { m_reading.hintTick(); });
}

TarotWindow::~TarotWindow() = default;

void TarotWindow::buildMenu()
{
    m_startAction = m_menuBar->addAction(QStringLiteral("占い"));
    m_startAction->setObjectName(QStringLiteral("MenuStart"));
    m_colourMenu = m_menuBar->addMenu(QStringLiteral("ｶｰﾄﾞｶﾗｰ設定"));
    m_colourMenu->setObjectName(QStringLiteral("MenuColours"));
    const auto addMark = [this](CardColours::Mark mark, const QString &name, const QString &text) {
        QAction *action = m_colourMenu->addAction(text);
        action->setObjectName(name);
        action->setCheckable(true);
        // Listens to triggered, which setChecked() does not emit, so applyColourMarks() can set
        // the marks without coming back into chooseColour().
        connect(action, &QAction::triggered, this, [this, mark] { chooseColour(mark); });
        // The mark's numeric value is the index, and applyColourMarks() relies on the same rule.
        // The three marks must therefore have the values 0 to 2.
        m_colourActions[size_t(mark)] = action;
    };
    addMark(CardColours::Mark::Auto, QStringLiteral("MenuAuto"), QStringLiteral("LOW/HI自動切替"));
    m_colourMenu->addSeparator();
    addMark(CardColours::Mark::Low, QStringLiteral("MenuLow"), QStringLiteral("LOW_Colors"));
    addMark(CardColours::Mark::High, QStringLiteral("MenuHigh"), QStringLiteral("H I _Colors"));
    m_exitAction = m_menuBar->addAction(QStringLiteral("EXIT"));
    m_exitAction->setObjectName(QStringLiteral("MenuExit"));
    connect(m_startAction, &QAction::triggered, this, [this] { m_reading.start(); });
    connect(m_exitAction, &QAction::triggered, this, &TarotWindow::exitReading);
}

void TarotWindow::buildLabels()
{
    const QColor white(0xF0, 0xF0, 0xF0);
    const QColor paleYellow(0xFF, 0xFF, 0xA0);
    const QColor paleCyan(0xA0, 0xF0, 0xFF);

    m_introduction
        = tableLabel(m_table, QStringLiteral("Label14"), introductionText(), { 24, 24, 280, 300 }, white, 13);
    m_cutInstruction = tableLabel(m_table, QStringLiteral("Label1"),
                                  QStringLiteral("好きな場所で　マウスクリック　してカットして下さい。"),
                                  { 20, 118, 440, 18 }, paleYellow, 13);
    m_howToAsk = tableLabel(m_table, QStringLiteral("Label13"),
                            QStringLiteral("質問のテーマ、聞きたい事柄を瞑想しながらカードをカットして下さい｡    "
                                           "同じ質問はしないで下さい、それだけ真剣に念じながら占う姿勢でタロット占い"
                                           "を始めて下さい。"),
                            { 20, 150, 440, 80 }, white, 12);
    m_hint = tableLabel(m_table, QStringLiteral("Label12"), {}, { 266, 44, 208, 18 }, green, 12);
    m_note = tableLabel(m_table, QStringLiteral("Label15"),
                        QStringLiteral("貴方の質問、疑問、問題、時間の占いの意味です、問題と当てはめて考えてね。"),
                        { 4, 318, 122, 50 }, paleYellow, 10);
    // The captions are named Label5 to Label11. They sit on top of the table and catch the mouse
    // themselves, so each needs tracking and the event filter for pointing at it to count as
    // pointing at the table.
    for (size_t i = 0; i < spreadSize; ++i) {
        m_placeCaptions[i] = tableLabel(m_table, QStringLiteral("Label%1").arg(5 + i), spreadPlaces()[i].caption,
                                        captionPlaces[i], paleCyan, 10);
        m_placeCaptions[i]->setMouseTracking(true);
        m_placeCaptions[i]->installEventFilter(this);
    }
    // Index 3 is the upper right place: its caption ends at the right edge of its rectangle, x
    // 280, instead of starting at the left edge, x 180.
    m_placeCaptions[3]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    m_meaningName = tableLabel(m_table, QStringLiteral("Label4"), {},
                               QRect(Twips::toPixels(QPoint(4320, 1530)), QSize(180, 36)), white, 12);
    m_meaningOrientation = tableLabel(m_table, QStringLiteral("Label2"), {},
                                      QRect(Twips::toPixels(QPoint(4410, 1050)), QSize(176, 20)), green, 13);
    m_meaningText = tableLabel(m_table, QStringLiteral("Label3"), {},
                               QRect(Twips::toPixels(QPoint(4560, 2160)), QSize(170, 186)), green, 11);

    // At 15 twips to the pixel this button covers x 286 to 375 and the exit button x 382 to 469,
    // both inside the 476 pixel table.
    m_startButton = new QPushButton(QStringLiteral("占い"), m_table);
    m_startButton->setObjectName(QStringLiteral("Command1"));
    m_startButton->setGeometry(QRect(Twips::toPixels(QPoint(4290, 5010)), Twips::toPixels(QSize(1335, 435))));
    m_exitButton = new QPushButton(QStringLiteral("EXIT"), m_table);
    m_exitButton->setObjectName(QStringLiteral("Command2"));
    m_exitButton->setGeometry(QRect(Twips::toPixels(QPoint(5730, 5010)), Twips::toPixels(QSize(1305, 435))));
    connect(m_startButton, &QPushButton::clicked, this, [this] { m_reading.start(); });
    connect(m_exitButton, &QPushButton::clicked, this, &TarotWindow::exitReading);
    pressOnEscape(*this, *m_exitButton);
}

// An open window is only brought forward, so a reading in progress is not reset. Otherwise the
// colours are loaded before applyColourMarks() uses them, and the size is settled before centring:
// with a 1024 pixel wide screen and a 476 pixel wide window, x becomes (1024 - 476) / 2 = 274.
void TarotWindow::open()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    m_reading.open();
    m_colours.load(m_context.settings, m_context.platform.probe->displayColourBits());
    applyColourMarks();
    adjustSize();
    const QSize screen = m_context.platform.probe->screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    activateWindow();
}

void TarotWindow::closeEvent(QCloseEvent *event)
{
    // A reading starts out closed, so a window that was never opened does not write its unloaded
    // colours over the settings. The question has to come before the reading is closed below.
    if (!m_reading.isClosed())
        m_colours.save(m_context.settings);
    m_reading.close();
    event->accept();
}

void TarotWindow::say(const QString &voice)
{
    m_context.voice.playVoice(voice);
}

void TarotWindow::sayWithoutWaiting(const QString &voice)
{
    m_context.voice.playVoiceAsync(voice);
}

void TarotWindow::showOpening()
{
    // The entries are null until the first showBacks().
    for (QLabel *card : m_cards) {
        if (card)
            card->hide();
    }
    m_hexagram->hide();
    hideMeaning();
    m_introduction->show();
    for (QLabel *label : { m_cutInstruction, m_howToAsk, m_hint, m_note })
        label->hide();
    for (QLabel *caption : m_placeCaptions)
        caption->hide();
    // Undoes lockControls(), whose effect may remain from a reading that was closed halfway.
    for (QPushButton *button : { m_startButton, m_exitButton })
        button->setEnabled(true);
    for (QAction *action : { m_startAction, m_exitAction, m_colourMenu->menuAction() })
        action->setEnabled(true);
}

// The exit button and menu entry are blocked too, but closing the window by its frame still works,
// because closeEvent() accepts regardless.
void TarotWindow::lockControls()
{
    m_startButton->setEnabled(false);
    m_startAction->setEnabled(false);
    m_exitButton->setEnabled(false);
    m_exitAction->setEnabled(false);
    m_colourMenu->menuAction()->setEnabled(false);
    m_introduction->hide();
}

bool TarotWindow::showBacks()
{
    // Loaded once and shared by all 22 cards, before any card is touched, so a missing picture
    // leaves the table as it was.
    const QPixmap back = loadPicture(cardBackFile(m_colours.set()));
    if (back.isNull()) {
        warnMissing(cardBackName());
        return false;
    }
    for (size_t i = 0; i < m_cards.size(); ++i) {
        // A reference to the array entry, so that the new label is stored in m_cards and reused by
        // later readings.
        QLabel *&card = m_cards[i];
        if (!card) {
            card = new QLabel(m_table);
            card->setObjectName(QStringLiteral("CARD%1").arg(i + 1));
            card->resize(cardPictureSize);
            card->setScaledContents(true);
            // Tab reaches a card and Space or Return takes it, as a click does: the cut and the turn.
            card->setFocusPolicy(Qt::TabFocus);
            card->setMouseTracking(true);
            card->installEventFilter(this);
            // An explicit hide keeps the label out of sight even if its parent is shown
            // afterwards; moveCard() brings it up.
            card->hide();
        }
        card->setPixmap(back);
        // Also replaces a name left by showFace(), so a screen reader does not give away a card
        // that shows its back.
        card->setAccessibleName(QStringLiteral("タロットカード"));
        // Raising in index order restores the stack, with card 22 on top, after any raiseCard() of
        // an earlier reading.
        card->raise();
    }
    return true;
}

void TarotWindow::moveCard(int position, QPoint place, const QString &voice, Sound sound)
{
    // Positions count from 1, the array from 0. A position outside 1 to 22 makes at() throw; 0,
    // for instance, wraps to a huge index.
    QLabel *card = m_cards.at(size_t(position - 1));
    card->move(Twips::toPixels(place));
    card->show();
    if (sound == Sound::Waits)
        say(voice);
    else
        sayWithoutWaiting(voice);
    m_context.platform.clock->pause(moveMilliseconds);
}

void TarotWindow::raiseCard(int position)
{
    m_cards.at(size_t(position - 1))->raise();
}

// Only the exit controls come back. Start stays disabled until showOpening(), which is what limits
// one opening to one reading.
void TarotWindow::showCutInstructions()
{
    m_exitButton->setEnabled(true);
    m_exitAction->setEnabled(true);
    m_cutInstruction->show();
    m_howToAsk->show();
}

void TarotWindow::hideCutInstructions()
{
    m_cutInstruction->hide();
    m_howToAsk->hide();
}

Dealing TarotWindow::askDealing()
{
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        this, QStringLiteral("私がカードをお捲りいたしますか？"),
        MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, QStringLiteral("確認"));
    // Only a clear No leaves the turning to the user; any other answer deals face up.
    return answer == DialogResult::No ? Dealing::FaceDown : Dealing::FaceUp;
}

bool TarotWindow::showFace(int position, const TarotDeck::Row &row)
{
    const QPixmap face = loadPicture(cardFaceFile(m_colours.set(), row.card, row.orientation));
    // On failure the card keeps both its picture and its spoken name, so the two still agree.
    if (face.isNull()) {
        warnMissing(cardFaceName(row.card, row.orientation));
        return false;
    }
    QLabel *card = m_cards[size_t(position - 1)];
    card->setPixmap(face);
    const bool upright = row.orientation == Orientation::Upright;
    // The card's name may contain line breaks made for the meaning panel; spoken, it has to be one
    // line, followed by the orientation.
    card->setAccessibleName(cardNameText(row.card).replace(u'\n', u' ')
                            + (upright ? QStringLiteral(" 正位置") : QStringLiteral(" 逆位置")));
    return true;
}

void TarotWindow::showHexagram(bool shown)
{
    m_hexagram->setVisible(shown);
}

void TarotWindow::runHexagramTimer(bool running)
{
    // Starting a timer that already runs begins its interval anew.
    if (running)
        m_hexagramTimer.start();
    else
        m_hexagramTimer.stop();
}

void TarotWindow::runHintTimer(bool running)
{
    if (running)
        m_hintTimer.start();
    else
        m_hintTimer.stop();
}

void TarotWindow::showReadingHelp(const QString &hint)
{
    FittedLabel::setText(m_hint, hint);
    // lightHint() may have left the hint black in an earlier reading.
    setTextColour(m_hint, green);
    m_hint->show();
    m_colourMenu->menuAction()->setEnabled(true);
    for (QLabel *caption : m_placeCaptions)
        caption->show();
    m_note->show();
}

void TarotWindow::lightHint(bool lit)
{
    setTextColour(m_hint, lit ? green : Qt::black);
}

// The name keeps its white; only the orientation and the text take the colour of the card's
// orientation.
void TarotWindow::showMeaning(const TarotDeck::Row &row)
{
    const QColor colour = row.orientation == Orientation::Upright ? green : magenta;
    FittedLabel::setText(m_meaningName, cardNameText(row.card));
    FittedLabel::setText(m_meaningOrientation, orientationText(row.orientation));
    FittedLabel::setText(m_meaningText, ::meaningText(row.card, row.orientation));
    setTextColour(m_meaningOrientation, colour);
    setTextColour(m_meaningText, colour);
    for (QLabel *label : { m_meaningName, m_meaningOrientation, m_meaningText }) {
        label->show();
        // The cards were created after these labels and raised since, so without this they could
        // cover the meaning.
        label->raise();
    }
}

void TarotWindow::hideMeaning()
{
    for (QLabel *label : { m_meaningName, m_meaningOrientation, m_meaningText })
        label->hide();
}

QPixmap TarotWindow::loadPicture(const QString &fileName) const
{
    // The directory and the file name are joined as they are, so one of them has to bring the
    // separator.
    return loadBitmap(m_context.programDirectory + fileName, devicePixelRatioF());
}

void TarotWindow::warnMissing(const QString &fileName)
{
    m_context.platform.dialogs->messageBox(
        this, QStringLiteral("カードファィル ") + fileName + QStringLiteral(" がありません。"),
        MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation, QStringLiteral("注意"));
}

// The voice comes first, then the warning, then the choice. The warning has only an OK button, so
// the chosen mark is applied whatever the user thinks of it. The colour depth is asked once, so
// the warning and the choice judge by the same number.
void TarotWindow::chooseColour(CardColours::Mark mark)
{
    m_context.voice.playVoice(VoiceNames::card01);
    const int bits = m_context.platform.probe->displayColourBits();
    if (m_colours.warnsBeforeChoosing(mark, bits)) {
        m_context.platform.dialogs->messageBox(
            this,
            QStringLiteral("貴方のパソコンの設定色が") + QString::number(displayColourCount(bits))
                + QStringLiteral("色以下です\nＨＩモード色で使用しますと画面色が\nくるくる変化して見にくくなります。\n"
                                 "出来るだけLOW/HI自動モードを使ってね。"),
            MessageBoxStyle::Ok | MessageBoxStyle::IconQuestion, QStringLiteral("確認"));
    }
    m_colours.choose(mark, bits);
    applyColourMarks();
}

// Sets every mark again because a checkable action toggles itself when clicked: choosing the mark
// already checked would otherwise clear it. Only the table picture is reloaded; laid cards keep
// their pixmap, and the new set counts from the next showBacks() or showFace().
void TarotWindow::applyColourMarks()
{
    for (size_t i = 0; i < m_colourActions.size(); ++i)
        m_colourActions[i]->setChecked(size_t(m_colours.checked()) == i);
    m_table->setPixmap(loadPicture(tableFile(m_colours.set())));
}

// The farewell plays to its end before close() leads to closeEvent(), where the colours are saved.
void TarotWindow::exitReading()
{
    m_context.voice.playVoice(VoiceNames::card04);
    close();
}

// Returns the deck position 1 to 22, or 0 for anything that is not a card, which lets
// eventFilter() use the result as a condition.
int TarotWindow::positionOf(QObject *cardWidget) const
{
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i] == cardWidget)
            return int(i) + 1;
    }
    return 0;
}

// Lets everything through except mouse moves received by the table itself, for which it looks up
// the visible child under the pointer.
bool TarotWindow::overTable(QObject *watched, QEvent *event) const
{
    if (watched != m_table || event->type() != QEvent::MouseMove)
        return true;
    // Moves over the cards and the meaning panel reach the table too; only the table and the captions count.
    const QWidget *child = m_table->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    return !child || std::find(m_placeCaptions.begin(), m_placeCaptions.end(), child) != m_placeCaptions.end();
}

// Cards are dealt with first and completely; what remains are the table and its captions.
// Returning true swallows the event, false lets the widget handle it as well.
bool TarotWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (const int position = positionOf(watched)) {
        if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::FocusIn) {
            m_reading.pointAt(position);
            // A move is swallowed so that it does not travel on to the table; Enter and FocusIn go
            // on so the label can do its own handling.
            return type == QEvent::MouseMove;
        }
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
            if (press && m_reading.takesClick(position))
                m_reading.click(position);
            // The press keys are swallowed even when the card takes no click, while other keys,
            // Tab among them, pass through.
            return press;
        }
        // The press is only held back here; the click happens on release, where takesClick() is
        // asked again because the reading may have moved on in between.
        if (type == QEvent::MouseButtonPress)
            return m_reading.takesClick(position);
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_reading.takesClick(position)) {
            m_reading.click(position);
            return true;
        }
        return false;
    }
    if ((type == QEvent::Enter || type == QEvent::MouseMove) && overTable(watched, event))
        m_reading.pointAtTable();
    return QWidget::eventFilter(watched, event);
}
