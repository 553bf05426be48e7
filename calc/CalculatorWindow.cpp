/*
 * Builds a small always-on-top calculator window and connects its buttons, typed keys and three
 * switch labels to the Calculator object it owns. A clicked button or a key typed in the hidden
 * focus box becomes a CalculatorKey and goes through pressKey to the calculator, which answers
 * through the CalculatorOutput overrides for display text, voices and the division warning. After
 * "=" the result is read aloud, and that reading checks the opening counter and the visibility so
 * that it ends with the opening it belongs to. Size and voice state are loaded in open and stored
 * in closeEvent.
 */
#include "CalculatorWindow.h"

#include "CalculatorKeys.h"
#include "ResultReading.h"

#include "core/AppContext.h"
#include "core/Waiter.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/ReleaseLabel.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Clipboard.h"
#include "platform/ports/Dialogs.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SoundOut.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Stored as 1 for the small size and for voices off, so 0 in both means the whole window with
// voices on.
constexpr IntSetting smallSetting { u"CALC", u"WS", 0 };
constexpr IntSetting voicesOffSetting { u"CALC", u"ML", 0 };

// Layout in twips: the display on top, the switch row below it, the keypad filling the rest of the whole height.
constexpr int readoutWidth = 1350;
constexpr int readoutHeight = 255;
constexpr int wholeHeight = 1455;
constexpr int smallHeight = 495;
// Added to the main window's position in twips. At 15 twips a pixel and a main window at x = 300
// (4500 twips), the right position gives 5625 twips or 375 pixels, the left one 4050 twips or 270
// pixels.
constexpr int rightOffset = 1125;
constexpr int leftOffset = -450;
constexpr int topOffset = 1420;

constexpr int keyColumns = 5;
constexpr int keyRows = 4;

const QColor copyIdle(0xFF, 0xFF, 0x80);
const QColor copyHeld(0x80, 0xFF, 0xFF);

int px(int twips)
{
    return Twips::toPixels(twips);
}

// The colour shows only on a label with autoFillBackground on, which the constructor sets for the
// readout and the copy label.
void setBackground(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

} // namespace

// Members are initialised in the order the class declares them, so m_calculator receives this
// window as its output before m_readout exists. The Calculator constructor must therefore not call
// showDisplay.
CalculatorWindow::CalculatorWindow(AppContext &context)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_calculator(*this)
    , m_readout(new QLabel(QStringLiteral("0."), this))
    , m_sizeSwitch(new ReleaseLabel(this))
    , m_voiceSwitch(new ReleaseLabel(this))
    , m_copyLabel(new ReleaseLabel(this))
    , m_focusBox(new QWidget(this))
{
    setWindowTitle(QStringLiteral("My  電卓"));
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);

    const int width = px(readoutWidth);
    const int rowHeight = px(readoutHeight);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setGeometry(0, 0, width, rowHeight);
    m_readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_readout->setFrameShape(QFrame::Panel);
    m_readout->setFrameShadow(QFrame::Sunken);
    m_readout->setAutoFillBackground(true);
    setBackground(m_readout, Qt::white);
    QFont digits = m_readout->font();
    digits.setPixelSize(12);
    digits.setBold(true);
    m_readout->setFont(digits);

    const int switchRowHeight = px(smallHeight) - rowHeight;
    const int switchWidth = width / 6;
    // The three switches end at the right edge, and what the division by 6 leaves over stays on
    // their left. At 15 twips a pixel the width is 90, each switch is 15 wide, and they start at
    // 45, 60 and 75.
    int switchLeft = width - 3 * switchWidth;
    for (ReleaseLabel *label : { m_sizeSwitch, m_voiceSwitch, m_copyLabel }) {
        label->setGeometry(switchLeft, rowHeight, switchWidth, switchRowHeight);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        // The mouse is watched here: a switch answers a button let go anywhere, and the copy label shows a held
        // press. Keys and a screen reader's press come as the label's release.
        label->installEventFilter(this);
        switchLeft += switchWidth;
    }
    m_sizeSwitch->setCheckable(true);
    m_voiceSwitch->setCheckable(true);
    m_copyLabel->setText(QStringLiteral("Ｃ"));
    connect(m_sizeSwitch, &ReleaseLabel::released, this, &CalculatorWindow::toggleSize);
    connect(m_voiceSwitch, &ReleaseLabel::released, this, &CalculatorWindow::toggleVoices);
    // This signal stands for a whole press, so both halves run here. For the mouse, eventFilter
    // calls them separately and keeps the events from the label, so one click does not copy twice.
    connect(m_copyLabel, &ReleaseLabel::released, this, [this] {
        copyPressed();
        copyReleased();
    });
    m_sizeSwitch->setObjectName(QStringLiteral("Label2"));
    m_voiceSwitch->setObjectName(QStringLiteral("Label1"));
    m_copyLabel->setObjectName(QStringLiteral("Label3"));
    describeControl(m_sizeSwitch, QStringLiteral("サイズ切替"), QStringLiteral("Ｗ/Ｓ: 電卓の大きさを切替"));
    describeControl(m_voiceSwitch, QStringLiteral("音声切替"), QStringLiteral("♪/♯: 読み上げ ON/OFF"));
    describeControl(m_copyLabel, QStringLiteral("結果をコピー"), QStringLiteral("Ｃ: 表示中の結果をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"));
    m_copyLabel->setAutoFillBackground(true);
    setBackground(m_copyLabel, copyIdle);

    // The keypad: a 5 x 4 grid below the switch row.
    const QString digitsOrder = QStringLiteral("789456123");
    // The buttons are stored by digit, not by place: i = 5 is "6", which goes to column 2, row 1
    // and into m_numbers[6].
    for (int i = 0; i < digitsOrder.size(); ++i) {
        const int d = digitsOrder[i].unicode() - u'0';
        m_numbers[d] = addKey(QString::number(d), i % 3, i / 3);
    }
    m_numbers[0] = addKey(QStringLiteral("0"), 0, 3);
    m_decimal = addKey(QStringLiteral("."), 1, 3);
    m_operators[int(Operator::Equals)] = addKey(QStringLiteral("="), 2, 3);
    m_operators[int(Operator::Divide)] = addKey(QStringLiteral("/"), 3, 0);
    m_operators[int(Operator::Multiply)] = addKey(QStringLiteral("X"), 3, 1);
    m_operators[int(Operator::Subtract)] = addKey(QStringLiteral("-"), 3, 2);
    m_operators[int(Operator::Add)] = addKey(QStringLiteral("+"), 3, 3);
    m_cancel = addKey(QStringLiteral("C"), 4, 0);
    m_cancelEntry = addKey(QStringLiteral("CE"), 4, 1);
    m_percent = addKey(QStringLiteral("%"), 4, 2);
    m_offButton = addKey(QStringLiteral("OFF"), 4, 3);
    QFont narrowKey = m_offButton->font();
    narrowKey.setPixelSize(8);
    m_offButton->setFont(narrowKey);

    for (int d = 0; d < 10; ++d)
        connect(m_numbers[d], &QPushButton::clicked, this, [this, d] { pressKey(CalculatorKey::digitKey(d)); });
    // Turns each index back into its Operator. The five operators must have the values 0 to 4 and
    // each needs its button from above, so a new operator means a larger array, another key and a
    // higher limit here.
    for (int i = 0; i < 5; ++i) {
        const auto o = Operator(i);
        connect(m_operators[i], &QPushButton::clicked, this, [this, o] { pressKey(CalculatorKey::operatorKey(o)); });
    }
    using Kind = CalculatorKey::Kind;
    const std::array<std::pair<QPushButton *, Kind>, 4> others { { { m_cancel, Kind::Clear },
                                                                   { m_cancelEntry, Kind::ClearEntry },
                                                                   { m_decimal, Kind::Decimal },
                                                                   { m_percent, Kind::Percent } } };
    for (const auto &[button, kind] : others)
        connect(button, &QPushButton::clicked, this, [this, kind] { pressKey(CalculatorKey::of(kind)); });
    connect(m_offButton, &QPushButton::clicked, this, &CalculatorWindow::switchOff);

    // The focus box lies under the readout, where it shows nothing, and takes every key, so Enter never presses a
    // button. Inside the window, a screen reader finds it where the typing goes.
    m_focusBox->setObjectName(QStringLiteral("Text1"));
    m_focusBox->setGeometry(0, 0, 10, 10);
    m_focusBox->lower();
    m_focusBox->setAccessibleName(QStringLiteral("電卓 キー入力"));
    m_focusBox->setFocusPolicy(Qt::StrongFocus);
    m_focusBox->installEventFilter(this);
    setFocusProxy(m_focusBox);

    // Gives the two switches their first captions and check marks; open replaces this state with
    // the saved one before the window shows.
    setSize(Size::Whole);
    setVoices(Voices::On);
}

CalculatorWindow::~CalculatorWindow() = default;

// Both edges of a key are computed from the full width or height, so the right edge of one column
// is the left edge of the next and rounding leaves no gaps. A width of 91 gives column starts 0,
// 18, 36, 54 and 72, and the last key ends at 91, one pixel wider than the others.
QPushButton *CalculatorWindow::addKey(const QString &caption, int column, int row)
{
    const int top = px(smallHeight);
    const int width = px(readoutWidth);
    const int height = px(wholeHeight) - top;
    const int left = column * width / keyColumns;
    const int right = (column + 1) * width / keyColumns;
    const int y = top + row * height / keyRows;
    const int bottom = top + (row + 1) * height / keyRows;

    auto *button = new QPushButton(caption, this);
    button->setGeometry(left, y, right - left, bottom - y);
    // A click leaves the focus on the typing box; Tab still reaches the key.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return button;
}

// A digit outside 0 to 9 makes at() throw; nullptr comes back only for a kind the switch does not
// name.
QPushButton *CalculatorWindow::button(const CalculatorKey &key) const
{
    switch (key.kind) {
    case CalculatorKey::Kind::Digit:
        return m_numbers.at(size_t(key.digit));
    case CalculatorKey::Kind::Operator:
        return m_operators.at(size_t(key.op));
    case CalculatorKey::Kind::Clear:
        return m_cancel;
    case CalculatorKey::Kind::ClearEntry:
        return m_cancelEntry;
    case CalculatorKey::Kind::Decimal:
        return m_decimal;
    case CalculatorKey::Kind::Percent:
        return m_percent;
    }
    return nullptr;
}

void CalculatorWindow::open(QPoint mainWindowPos)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    ++m_opening;
    m_calculator.reset();

    const QPoint main = Twips::fromPixels(mainWindowPos);
    const int left = main.x() + (m_context.service.calculatorRight() ? rightOffset : leftOffset);
    move(Twips::toPixels(QPoint(left, main.y() + topOffset)));

    // Applied before show, so the window appears in its final size. A stored value other than 1
    // counts as whole size or voices on.
    setSize(m_context.settings.read(smallSetting) == 1 ? Size::Small : Size::Whole);
    setVoices(m_context.settings.read(voicesOffSetting) == 1 ? Voices::Off : Voices::On);

    show();
    activateWindow();
    m_focusBox->setFocus();
}

void CalculatorWindow::closeEvent(QCloseEvent *event)
{
    // Qt sends a close event to a hidden window too. Without this test, closing a calculator that
    // was never opened would overwrite the saved settings with the constructor's defaults.
    if (isVisible()) {
        m_context.settings.write(smallSetting, m_size == Size::Small ? 1 : 0);
        m_context.settings.write(voicesOffSetting, m_voices == Voices::Off ? 1 : 0);
    }
    event->accept();
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_focusBox && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Tab moves the focus on to the keys, as in every window.
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
            return false;
        if (const std::optional<CalculatorKey> key = calculatorKeyFor(keyEvent->key(), keyEvent->text()))
            pressKey(*key);
        // Keys without a meaning for the calculator end here as well, so they do not travel up to
        // keyPressEvent.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_copyLabel) {
        copyPressed();
        return true;
    }
    // The second press of a double click arrives as MouseButtonDblClick, so copyReleased can run
    // without copyPressed before it; the copy is still made, just without the held colour.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_sizeSwitch)
            toggleSize();
        else if (watched == m_voiceSwitch)
            toggleVoices();
        else if (watched == m_copyLabel)
            copyReleased();
        else
            return QWidget::eventFilter(watched, event);
        m_focusBox->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Escape outside the typing box, where it is the "CE" key, switches the calculator off as "OFF" does.
void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        m_offButton->click();
    else
        QWidget::keyPressEvent(event);
}

void CalculatorWindow::showDisplay(const QString &text)
{
    m_readout->setText(text);
}

// The voice name is appended directly to programDirectory, which must therefore end with a
// separator. The voice state is checked at each call, so switching voices off during a reading
// silences the rest of it.
void CalculatorWindow::say(const QString &voice)
{
    if (m_voices == Voices::On)
        m_context.platform.sound->play(m_context.programDirectory + voice + QStringLiteral(".WAV"), Playback::Sync);
}

void CalculatorWindow::warnDivisionByZero()
{
    m_context.platform.dialogs->messageBox(this, QStringLiteral("ゼロで割れませんよ！。"),
                                           MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation,
                                           QStringLiteral("電卓"));
}

void CalculatorWindow::pressKey(const CalculatorKey &key)
{
    m_calculator.press(key);
    if (key == CalculatorKey::operatorKey(Operator::Equals))
        readResultAloud();
    m_focusBox->setFocus();
}

void CalculatorWindow::readResultAloud()
{
    // Visibility alone would not be enough: if the window closes and opens again during a voice,
    // it is visible, but m_opening has gone from, say, 3 to 4 and the old reading stops.
    const int opening = m_opening;
    m_context.waiter.waitSeconds(0.2);
    // The list of voices is made once, after the wait, so a key handled during the reading changes
    // the display but not what is being read.
    for (const QString &voice : resultReading(m_calculator.display())) {
        // The window may have been closed while a voice played.
        if (opening != m_opening || !isVisible())
            return;
        say(voice);
    }
}

// The voice comes before close, while the window is still visible; closeEvent then saves the
// settings. Closing from the title bar goes straight to closeEvent and says nothing.
void CalculatorWindow::switchOff()
{
    say(QStringLiteral("WAKARI"));
    close();
}

// The small size hides no buttons: the fixed height ends below the switch row and cuts the keypad
// off, while typed keys go on working.
void CalculatorWindow::setSize(Size size)
{
    m_size = size;
    m_sizeSwitch->setText(size == Size::Small ? QStringLiteral("Ｓ") : QStringLiteral("Ｗ"));
    m_sizeSwitch->setChecked(size == Size::Small);
    setFixedSize(px(readoutWidth), px(size == Size::Small ? smallHeight : wholeHeight));
}

void CalculatorWindow::setVoices(Voices voices)
{
    m_voices = voices;
    m_voiceSwitch->setText(voices == Voices::On ? QStringLiteral("♪") : QStringLiteral("♯"));
    m_voiceSwitch->setChecked(voices == Voices::On);
}

void CalculatorWindow::toggleSize()
{
    say(QStringLiteral("OK!"));
    setSize(m_size == Size::Whole ? Size::Small : Size::Whole);
}

// The voice is asked for under the old state, so "OK!" is heard when voices go off and not when
// they come on.
void CalculatorWindow::toggleVoices()
{
    say(QStringLiteral("OK!"));
    setVoices(m_voices == Voices::On ? Voices::Off : Voices::On);
}

// A display ending in the decimal point, such as "0.", is not copied; "12.5" is.
bool CalculatorWindow::copyable() const
{
    return !m_calculator.display().endsWith(u'.');
}

void CalculatorWindow::copyPressed()
{
    if (copyable())
        setBackground(m_copyLabel, copyHeld);
}

// Tests the display again instead of relying on the press, as it may have changed since. The idle
// colour is restored outside the test, so the label cannot stay in the held colour when nothing is
// copied.
void CalculatorWindow::copyReleased()
{
    if (copyable()) {
        m_context.platform.clipboard->setText(m_calculator.display());
        say(QStringLiteral("OK!"));
    }
    setBackground(m_copyLabel, copyIdle);
}
