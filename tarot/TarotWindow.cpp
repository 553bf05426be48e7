#include "TarotWindow.h"

#include "HexagramView.h"
#include "TarotSpread.h"

#include "core/AppContext.h"
#include "core/Voice.h"
#include "core/settings/SettingsFile.h"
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
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize tableSize { 476, 370 };
// Each move lasts at least this long, so the cards are seen moving even with the voices off.
constexpr int moveMilliseconds = 15;
constexpr int hexagramInterval = 100;
constexpr int hintInterval = 1000;
constexpr int hexagramSwitches = 21;
constexpr int lastHexagramTick = 30;
constexpr int spreadSize = 7;

const QColor green(0x00, 0xFF, 0x00);
const QColor magenta(0xFF, 0x00, 0xFF);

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

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *tableLabel(QWidget *table, const QString &text, const QRect &place, const QColor &colour, int pixelSize)
{
    auto *label = new QLabel(table);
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

TarotWindow::TarotWindow(AppContext &context)
    : QWidget(nullptr, Qt::Window)
    , m_context(context)
    , m_menuBar(new QMenuBar(this))
    , m_table(new QLabel(this))
{
    setWindowTitle(QStringLiteral("タロット占い"));
    m_menuBar->setNativeMenuBar(false);
    m_table->setFixedSize(tableSize);
    m_table->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_table->setAutoFillBackground(true);
    QPalette floor = m_table->palette();
    floor.setColor(QPalette::Window, QColor(0x10, 0x10, 0x18));
    m_table->setPalette(floor);
    m_table->setMouseTracking(true);
    m_table->installEventFilter(this);
    m_table->setAccessibleName(QStringLiteral("タロット占い"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_table);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_hexagram = new HexagramView(m_table);
    buildMenu();
    buildLabels();

    m_hexagramTimer.setInterval(hexagramInterval);
    m_hexagramTimer.callOnTimeout(this, &TarotWindow::hexagramTick);
    m_hintTimer.setInterval(hintInterval);
    m_hintTimer.callOnTimeout(this, &TarotWindow::hintTick);
}

TarotWindow::~TarotWindow() = default;

void TarotWindow::buildMenu()
{
    m_startAction = m_menuBar->addAction(QStringLiteral("占い"));
    m_colourMenu = m_menuBar->addMenu(QStringLiteral("ｶｰﾄﾞｶﾗｰ設定"));
    const auto addMark = [this](CardColours::Mark mark, const QString &text) {
        QAction *action = m_colourMenu->addAction(text);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, mark] { chooseColour(mark); });
        m_colourActions[size_t(mark)] = action;
    };
    addMark(CardColours::Mark::Auto, QStringLiteral("LOW/HI自動切替"));
    m_colourMenu->addSeparator();
    addMark(CardColours::Mark::Low, QStringLiteral("LOW_Colors"));
    addMark(CardColours::Mark::High, QStringLiteral("H I _Colors"));
    m_exitAction = m_menuBar->addAction(QStringLiteral("EXIT"));
    connect(m_startAction, &QAction::triggered, this, &TarotWindow::start);
    connect(m_exitAction, &QAction::triggered, this, &TarotWindow::exitReading);
}

void TarotWindow::buildLabels()
{
    const QColor white(0xF0, 0xF0, 0xF0);
    const QColor paleYellow(0xFF, 0xFF, 0xA0);
    const QColor paleCyan(0xA0, 0xF0, 0xFF);

    m_introduction = tableLabel(m_table, introductionText(), { 24, 24, 280, 300 }, white, 13);
    m_cutInstruction = tableLabel(m_table, QStringLiteral("好きな場所で　マウスクリック　してカットして下さい。"),
                                  { 20, 118, 440, 18 }, paleYellow, 13);
    m_howToAsk = tableLabel(m_table,
                            QStringLiteral("質問のテーマ、聞きたい事柄を瞑想しながらカードをカットして下さい｡    "
                                           "同じ質問はしないで下さい、それだけ真剣に念じながら占う姿勢でタロット占い"
                                           "を始めて下さい。"),
                            { 20, 150, 440, 80 }, white, 12);
    m_hint = tableLabel(m_table, {}, { 266, 44, 208, 18 }, green, 12);
    m_note = tableLabel(m_table,
                        QStringLiteral("貴方の質問、疑問、問題、時間の占いの意味です、問題と当てはめて考えてね。"),
                        { 4, 318, 122, 50 }, paleYellow, 10);
    for (size_t i = 0; i < spreadSize; ++i) {
        m_placeCaptions[i] = tableLabel(m_table, spreadPlaces()[i].caption, captionPlaces[i], paleCyan, 10);
        m_placeCaptions[i]->setMouseTracking(true);
        m_placeCaptions[i]->installEventFilter(this);
    }
    m_placeCaptions[3]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    m_meaningName = tableLabel(m_table, {}, QRect(Twips::toPixels(QPoint(4320, 1530)), QSize(180, 36)), white, 12);
    m_meaningOrientation
        = tableLabel(m_table, {}, QRect(Twips::toPixels(QPoint(4410, 1050)), QSize(176, 20)), green, 13);
    m_meaningText = tableLabel(m_table, {}, QRect(Twips::toPixels(QPoint(4560, 2160)), QSize(170, 186)), green, 11);

    m_startButton = new QPushButton(QStringLiteral("占い"), m_table);
    m_startButton->setGeometry(QRect(Twips::toPixels(QPoint(4290, 5010)), Twips::toPixels(QSize(1335, 435))));
    m_exitButton = new QPushButton(QStringLiteral("EXIT"), m_table);
    m_exitButton->setGeometry(QRect(Twips::toPixels(QPoint(5730, 5010)), Twips::toPixels(QSize(1305, 435))));
    connect(m_startButton, &QPushButton::clicked, this, &TarotWindow::start);
    connect(m_exitButton, &QPushButton::clicked, this, &TarotWindow::exitReading);
}

QWidget *TarotWindow::table() const
{
    return m_table;
}

bool TarotWindow::hexagramShown() const
{
    return m_hexagram->isVisible();
}

void TarotWindow::open()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    reset();
    m_colours.load(m_context.settings, m_context.platform.probe->displayColourBits());
    applyColourMarks();
    adjustSize();
    const QSize screen = m_context.platform.probe->screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    activateWindow();
}

void TarotWindow::reset()
{
    ++m_reading;
    m_closed = false;
    m_phase = Phase::Preparing;
    m_dealing = Dealing::FaceUp;
    m_ticks = 0;
    m_turned = 0;
    m_deck = TarotDeck {};
    m_hexagramTimer.stop();
    m_hintTimer.stop();
    for (QLabel *card : m_cards) {
        if (card)
            card->hide();
    }
    m_clickable.fill(false);
    m_hexagram->hide();
    hideMeaning();
    m_introduction->show();
    for (QLabel *label : { m_cutInstruction, m_howToAsk, m_hint, m_note })
        label->hide();
    for (QLabel *caption : m_placeCaptions)
        caption->hide();
    for (QPushButton *button : { m_startButton, m_exitButton })
        button->setEnabled(true);
    for (QAction *action : { m_startAction, m_exitAction, m_colourMenu->menuAction() })
        action->setEnabled(true);
}

void TarotWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed)
        m_colours.save(m_context.settings);
    m_closed = true;
    m_hexagramTimer.stop();
    m_hintTimer.stop();
    event->accept();
}

bool TarotWindow::readingGoesOn(int reading) const
{
    return reading == m_reading && !m_closed;
}

bool TarotWindow::moveCard(int reading, int position, QPoint twips, const QString &sound, Sound wait)
{
    QLabel *card = m_cards.at(size_t(position - 1));
    card->move(Twips::toPixels(twips));
    card->show();
    if (wait == Sound::Waits)
        m_context.voice.playVoice(sound);
    else
        m_context.voice.playVoiceAsync(sound);
    m_context.platform.clock->pause(moveMilliseconds);
    return readingGoesOn(reading);
}

void TarotWindow::start()
{
    const int reading = m_reading;
    m_context.voice.playVoice(VoiceNames::chorus1);
    if (!readingGoesOn(reading))
        return;
    m_startButton->setEnabled(false);
    m_startAction->setEnabled(false);
    m_exitButton->setEnabled(false);
    m_exitAction->setEnabled(false);
    m_colourMenu->menuAction()->setEnabled(false);
    m_introduction->hide();
    m_phase = Phase::Preparing;

    m_deck.initialise();
    m_deck.shuffle(*m_context.platform.random, *m_context.platform.clock);
    if (!prepareTable(reading))
        return;

    m_phase = Phase::WaitingForCut;
    m_clickable.fill(true);
    m_exitButton->setEnabled(true);
    m_exitAction->setEnabled(true);
    m_cutInstruction->show();
    m_howToAsk->show();
}

bool TarotWindow::prepareTable(int reading)
{
    const QString card01 = VoiceNames::card01;
    const QPixmap back = loadPicture(cardBackFile(m_colours.set()));
    if (back.isNull()) {
        warnMissing(cardBackName());
        return false;
    }

    const auto fanned = [](int i) { return QPoint(300 + 200 * i, 400); };
    for (int i = 1; i <= tarotCardCount; ++i) {
        QLabel *&card = m_cards[size_t(i - 1)];
        if (!card) {
            card = new QLabel(m_table);
            card->resize(cardPictureSize);
            card->setAccessibleName(QStringLiteral("タロットカード"));
            card->setScaledContents(true);
            card->setMouseTracking(true);
            card->installEventFilter(this);
        }
        card->setPixmap(back);
        card->raise();
        if (!moveCard(reading, i, fanned(i), card01, Sound::DoesNotWait))
            return false;
    }
    for (int i = 1; i <= tarotCardCount; ++i) {
        if (!moveCard(reading, i, { 300, 400 }, card01))
            return false;
    }

    const int width = Twips::fromPixels(tableSize.width());
    const int height = Twips::fromPixels(tableSize.height());
    Random &random = *m_context.platform.random;
    const auto scattered = [&] {
        const double x = random.next() * width / 2;
        const double y = random.next() * height / 2 + 1700;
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

void TarotWindow::cut(int clicked)
{
    const int reading = m_reading;
    const QString card01 = VoiceNames::card01;
    m_context.voice.playVoice(VoiceNames::card04);
    if (!readingGoesOn(reading))
        return;
    m_cutInstruction->hide();
    m_howToAsk->hide();
    m_clickable.fill(false);

    // The cut moves only the pictures: the deck keeps its order.
    for (int i = 1; i <= tarotCardCount; ++i) {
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

void TarotWindow::deal(int reading)
{
    const DialogResult answer = m_context.platform.dialogs->messageBox(
        this, QStringLiteral("私がカードをお捲りいたしますか？"),
        MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, QStringLiteral("確認"));
    if (!readingGoesOn(reading))
        return;
    m_dealing = answer == DialogResult::No ? Dealing::FaceDown : Dealing::FaceUp;

    const QString card01 = VoiceNames::card01;
    for (int p = 1; p <= tarotCardCount; ++p) {
        m_cards[size_t(p - 1)]->raise();
        const std::optional<SpreadPlace> place = spreadPlaceOf(p);
        if (!place) {
            if (!moveCard(reading, p, { 1050, 400 }, card01) || !moveCard(reading, p, discardPile, card01))
                return;
            continue;
        }
        if (m_dealing == Dealing::FaceUp)
            showFace(p);
        const QPoint from = Twips::fromPixels(m_cards[size_t(p - 1)]->pos());
        const QPoint to = place->cardPosition;
        if (!moveCard(reading, p, from + (to - from) / 3, card01)
            || !moveCard(reading, p, from + (to - from) * 2 / 3, card01)
            || !moveCard(reading, p, to, VoiceNames::card02))
            return;
        m_clickable[size_t(p - 1)] = true;
    }
    m_ticks = 0;
    m_hexagramTimer.start();
}

void TarotWindow::hexagramTick()
{
    if (m_ticks < hexagramSwitches) {
        m_hexagram->setVisible(!m_hexagram->isVisible());
        if (m_ticks == 0)
            m_context.voice.playVoiceAsync(VoiceNames::chorus2);
    }
    ++m_ticks;
    if (m_ticks <= lastHexagramTick)
        return;

    m_hexagramTimer.stop();
    FittedLabel::setText(m_hint,
                         m_dealing == Dealing::FaceDown ? QStringLiteral("カードをマウスでクリックして下さい。")
                                                        : QStringLiteral("カードをマウスで触って見てね。"));
    m_hintGreen = true;
    setTextColour(m_hint, green);
    m_hint->show();
    if (!(m_dealing == Dealing::FaceDown && m_turned >= spreadSize))
        m_hintTimer.start();
    m_colourMenu->menuAction()->setEnabled(true);
    for (QLabel *caption : m_placeCaptions)
        caption->show();
    m_note->show();
}

void TarotWindow::hintTick()
{
    m_hintGreen = !m_hintGreen;
    setTextColour(m_hint, m_hintGreen ? green : Qt::black);
    if (m_dealing == Dealing::FaceDown && m_turned >= spreadSize)
        m_hintTimer.stop();
}

void TarotWindow::turn(int position)
{
    m_context.voice.playVoice(VoiceNames::card04);
    if (!showFace(position) || m_deck.at(position).turned)
        return;
    m_deck.markTurned(position);
    ++m_turned;
    if (m_turned >= spreadSize)
        m_hintTimer.stop();
}

void TarotWindow::read(int position)
{
    if (m_ticks < lastHexagramTick || m_meaningShown)
        return;
    const TarotDeck::Row &row = m_deck.at(position);
    if (m_dealing == Dealing::FaceDown && !row.turned)
        return;
    const QColor colour = row.orientation == Orientation::Upright ? green : magenta;
    FittedLabel::setText(m_meaningName, cardNameText(row.card));
    FittedLabel::setText(m_meaningOrientation, orientationText(row.orientation));
    FittedLabel::setText(m_meaningText, ::meaningText(row.card, row.orientation));
    setTextColour(m_meaningOrientation, colour);
    setTextColour(m_meaningText, colour);
    for (QLabel *label : { m_meaningName, m_meaningOrientation, m_meaningText }) {
        label->show();
        label->raise();
    }
    m_meaningShown = true;
    m_context.voice.playVoice(VoiceNames::card03);
}

void TarotWindow::hideMeaning()
{
    for (QLabel *label : { m_meaningName, m_meaningOrientation, m_meaningText })
        label->hide();
    m_meaningShown = false;
}

bool TarotWindow::showFace(int position)
{
    const TarotDeck::Row &row = m_deck.at(position);
    const QPixmap face = loadPicture(cardFaceFile(m_colours.set(), row.card, row.orientation));
    if (face.isNull()) {
        warnMissing(cardFaceName(row.card, row.orientation));
        return false;
    }
    m_cards[size_t(position - 1)]->setPixmap(face);
    return true;
}

QPixmap TarotWindow::loadPicture(const QString &fileName) const
{
    return loadBitmap(m_context.programDirectory + fileName, devicePixelRatioF());
}

void TarotWindow::warnMissing(const QString &fileName)
{
    m_context.platform.dialogs->messageBox(
        this, QStringLiteral("カードファィル ") + fileName + QStringLiteral(" がありません。"),
        MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation, QStringLiteral("注意"));
}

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

void TarotWindow::applyColourMarks()
{
    for (size_t i = 0; i < m_colourActions.size(); ++i)
        m_colourActions[i]->setChecked(size_t(m_colours.checked()) == i);
    m_table->setPixmap(loadPicture(tableFile(m_colours.set())));
}

void TarotWindow::exitReading()
{
    m_context.voice.playVoice(VoiceNames::card04);
    close();
}

int TarotWindow::positionOf(QObject *cardWidget) const
{
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i] == cardWidget)
            return int(i) + 1;
    }
    return 0;
}

bool TarotWindow::overTable(QObject *watched, QEvent *event) const
{
    if (watched != m_table || event->type() != QEvent::MouseMove)
        return true;
    // Moves over the cards and the meaning panel reach the table too; only the table and the captions count.
    const QWidget *child = m_table->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    return !child || std::find(m_placeCaptions.begin(), m_placeCaptions.end(), child) != m_placeCaptions.end();
}

bool TarotWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (const int position = positionOf(watched)) {
        const bool laid = m_phase == Phase::Dealt && m_clickable[size_t(position - 1)];
        if (type == QEvent::Enter || type == QEvent::MouseMove) {
            if (laid)
                read(position);
            return type == QEvent::MouseMove;
        }
        if (type == QEvent::MouseButtonPress)
            return m_clickable[size_t(position - 1)];
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_clickable[size_t(position - 1)]) {
            if (m_phase == Phase::WaitingForCut)
                cut(position);
            else if (laid && m_dealing == Dealing::FaceDown)
                turn(position);
            return true;
        }
        return false;
    }
    if ((type == QEvent::Enter || type == QEvent::MouseMove) && m_meaningShown && overTable(watched, event))
        hideMeaning();
    return QWidget::eventFilter(watched, event);
}
