/*
 * Runs the calendar window: month grid, navigation and lock above; the chosen day's text, style,
 * marks and notice mode below. m_view and m_selectedDay decide what is shown, and buildGrid() and
 * loadSelectedDay() fetch it from the stores. m_shownDay and m_marks remember the state last
 * loaded or saved and are handed back on saving, so that changes by other programs can be noticed
 * and kept. Choosing another day or month reloads the text box without saving it; the save, close
 * and delete-day buttons write the text, while marks are written as soon as they are chosen.
 */
#include "CalendarWindow.h"

#include "CalendarGridView.h"
#include "CalendarIcons.h"
#include "PaletteButton.h"
#include "ScheduleFormats.h"
#include "ScheduleTexts.h"
#include "StyledText.h"
#include "core/AppContext.h"
#include "core/ConflictCopy.h"
#include "core/SaveFailureNotice.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/FrameFit.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/Platform.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <functional>

namespace {

const int windowWidth = Twips::toPixels(CalendarWindow::widthTwips);
// The lower controls are placed below this height, so shrinking the window to it hides them while
// the calendar is locked.
const int upperHeight = Twips::toPixels(CalendarWindow::upperTwips);
const int fullHeight = Twips::toPixels(CalendarWindow::upperTwips + CalendarWindow::lowerTwips);
// Her text box, and the lines of everyone else's events that take the foot of its place on a day that has some.
const QRect textPlace(8, upperHeight + 3, windowWidth - 16, 112);
// With these lines on show, her text box keeps 112 - 38 - 2 = 72 pixels, the 2 being the gap
// between the boxes.
constexpr int othersHeight = 38;

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so the one in
// loadMarks() can nest inside the constructor's and each takes off its own. A copy would restore
// one cursor too many, hence the deleted copy operations.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// The lock word field empties itself when it takes the focus, so the word is always typed afresh.
class LockWordField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // clear() does not emit textEdited, so emptying the field does not run the handler that
        // moves the focus to the lock button.
        clear();
        QLineEdit::focusInEvent(event);
    }
};

// QTextCursor::selectedText() separates paragraphs with U+2029 instead of a line feed, so the
// separators are turned back into newlines before the text goes to the clipboard.
QString selectionOf(const QPlainTextEdit &edit)
{
    return edit.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QString modeCaption(NoticeMode mode)
{
    return mode == NoticeMode::Standby ? ScheduleTexts::standbyMode : ScheduleTexts::noticeMode;
}

QString lockCaption(LockState state)
{
    switch (state) {
    case LockState::Locked:
        return ScheduleTexts::lockLocked;
    case LockState::Open:
        return ScheduleTexts::lockOpen;
    case LockState::None:
        break;
    }
    return ScheduleTexts::lockNone;
}

} // namespace

CalendarWindow::CalendarWindow(AppContext &context, const DayStore &store)
    : m_context(context)
    , m_store(store)
    , m_markStore(context.programDirectory, *context.platform.files)
    , m_settings(context.settings)
    , m_lockWord(context.settings)
    , m_lock(m_lockWord)
    , m_noticeMode(m_settings.readNoticeMode())
{
    const Hourglass hourglass;
    // The window deletes itself after closing, so it has to be created on the heap, and pointers
    // to it end with close().
    setAttribute(Qt::WA_DeleteOnClose);
    FrameFit::keepOnScreen(*this);
    setWindowTitle(ScheduleTexts::calendarTitle);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0, 255, 0));
    setPalette(background);
    setAutoFillBackground(true);

    // The order matters: goToToday() writes into controls that both build steps create,
    // showParts() sets the final size, and the move needs that size to find a place on a visible
    // screen.
    buildUpperPart();
    buildLowerPart();
    goToToday();
    showParts();
    move(WindowPlacement::nearestVisible(Twips::toPixels(m_settings.readWindowPosition()), size()));

    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &CalendarWindow::clockTick);
    m_clockTimer.start();
    // The timer first fires after a second; this call fills the clock label until then.
    clockTick();
}

// Makes a button at a fixed pixel place. The window is its parent and so deletes it; connecting it
// is left to the caller.
QPushButton *CalendarWindow::button(const QString &name, const QString &caption, QRect place)
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(name);
    pushButton->setGeometry(place);
    return pushButton;
}

void CalendarWindow::buildUpperPart()
{
    QFont large = font();
    large.setPointSize(14);
    large.setBold(true);
    m_yearLabel = new QLabel(this);
    m_yearLabel->setObjectName(QStringLiteral("yearLabel"));
    m_yearLabel->setFont(large);
    m_yearLabel->setGeometry(8, 2, 80, 24);
    m_monthLabel = new QLabel(this);
    m_monthLabel->setObjectName(QStringLiteral("monthLabel"));
    m_monthLabel->setFont(large);
    m_monthLabel->setGeometry(92, 2, 60, 24);
    m_headerDate = new QLabel(this);
    m_headerDate->setObjectName(QStringLiteral("headerDate"));
    m_headerDate->setGeometry(8, 27, 182, 18);

    m_grid = new CalendarGridView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->move(8, 48);
    connect(m_grid, &CalendarGridView::dayClicked, this, &CalendarWindow::dayClicked);

    using namespace CalendarNavigation;
    // Turns a step function into a click handler. The handler reads m_view when clicked, not when
    // connected, so repeated clicks go on from the month then on show.
    const auto navigate = [this](YearMonth (*step)(YearMonth)) { return [this, step] { showMonth(step(m_view)); }; };
    connect(button(QStringLiteral("previousYearButton"), ScheduleTexts::previousYear, { 196, 4, 38, 24 }),
            &QPushButton::clicked, this, navigate(previousYear));
    connect(button(QStringLiteral("nextYearButton"), ScheduleTexts::nextYear, { 236, 4, 38, 24 }),
            &QPushButton::clicked, this, navigate(nextYear));
    connect(button(QStringLiteral("previousMonthButton"), ScheduleTexts::previousMonth, { 196, 30, 38, 24 }),
            &QPushButton::clicked, this, navigate(previousMonth));
    connect(button(QStringLiteral("nextMonthButton"), ScheduleTexts::nextMonth, { 236, 30, 38, 24 }),
            &QPushButton::clicked, this, navigate(nextMonth));
    connect(button(QStringLiteral("backButton"), ScheduleTexts::back, { 196, 60, 78, 26 }), &QPushButton::clicked, this,
            &CalendarWindow::backClicked);

    m_lockField = new LockWordField(ScheduleTexts::lockField, this);
    m_lockField->setObjectName(QStringLiteral("lockField"));
    m_lockField->setGeometry(196, 144, 78, 22);
    m_lockField->setMaxLength(CalendarLock::wordLength);
    m_lockField->setEchoMode(QLineEdit::Password);
    m_lockField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    m_lockField->setAlignment(Qt::AlignCenter);
    m_lockField->setAccessibleName(QStringLiteral("ﾛｯｸ ﾜｰﾄﾞ"));
    m_lockButton = button(QStringLiteral("lockButton"), lockCaption(m_lock.state()), { 196, 170, 78, 26 });
    // The word typed, focus moves here: Return presses the button, as Space does.
    m_lockButton->setAutoDefault(true);
    // textEdited reports typing but not setText(), so putting the field's caption back after a
    // press does not send the focus to the button.
    connect(m_lockField, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.size() == CalendarLock::wordLength)
            m_lockButton->setFocus();
    });
    connect(m_lockButton, &QPushButton::clicked, this, &CalendarWindow::lockClicked);
}

void CalendarWindow::buildLowerPart()
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("dayText"));
    m_text->setGeometry(textPlace);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, so that a keyboard alone can leave the text.
    m_text->setTabChangesFocus(true);

    // Read-only and grey, so that they never pass for her text; never saved with it.
    m_othersLines = new QPlainTextEdit(this);
    m_othersLines->setObjectName(QStringLiteral("othersLines"));
    m_othersLines->setGeometry(textPlace.adjusted(0, textPlace.height() - othersHeight, 0, 0));
    m_othersLines->setReadOnly(true);
    m_othersLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_othersLines->setTabChangesFocus(true);
    QPalette grey = m_othersLines->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    m_othersLines->setPalette(grey);
    m_othersLines->hide();

    // Builds the click handler of one style button: `code` picks the member of m_codes and `next`
    // gives the value that follows it. The handler restyles the box at once, but the new code
    // reaches the disk with the next save of the day.
    const auto cycle = [this](int StyleCodes::*code, int (*next)(int)) {
        return [this, code, next] {
            m_codes.*code = next(m_codes.*code);
            applyCodes();
        };
    };
    struct StyleButton {
        const char16_t *name;
        QIcon (*icon)();
        const QString &description;
        std::function<void()> handler;
    };
    using namespace ScheduleTexts;
    const StyleButton styleButtons[] = {
        { u"fontButton", CalendarIcons::fontSize, fontSizeButton, cycle(&StyleCodes::font, StyleTable::nextFontCode) },
        { u"foreButton", CalendarIcons::textColour, textColourButton,
          cycle(&StyleCodes::fore, StyleTable::nextForeCode) },
        { u"backColourButton", CalendarIcons::background, backgroundButton,
          cycle(&StyleCodes::back, StyleTable::nextBackCode) },
        { u"copyButton", CalendarIcons::copy, copyButton, [this] { copyClicked(); } },
        { u"pasteButton", CalendarIcons::paste, pasteButton, [this] { pasteClicked(); } },
        { u"cutButton", CalendarIcons::cut, cutButton, [this] { cutClicked(); } },
        { u"deleteDayButton", CalendarIcons::deleteDay, deleteDayButton, [this] { deleteDayClicked(); } },
    };
    // Buttons 36 wide at steps of 38 leave gaps of 2; the seventh starts at 8 + 6 * 38 = 236 and
    // ends at 272.
    int left = 8;
    for (const StyleButton &entry : styleButtons) {
        QPushButton *styleButton = button(QString::fromUtf16(entry.name), {}, { left, upperHeight + 119, 36, 26 });
        styleButton->setIcon(entry.icon());
        describeControl(styleButton, entry.description);
        connect(styleButton, &QPushButton::clicked, this, entry.handler);
        left += 38;
    }

    buildPalette(upperHeight + 149);

    m_clockLabel = new QLabel(this);
    m_clockLabel->setObjectName(QStringLiteral("clockLabel"));
    m_clockLabel->setGeometry(204, upperHeight + 151, 70, 20);
    m_clockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int bottom = upperHeight + 178;
    m_modeButton = button(QStringLiteral("modeButton"), modeCaption(m_noticeMode), { 8, bottom, 78, 26 });
    connect(m_modeButton, &QPushButton::clicked, this, &CalendarWindow::modeClicked);
    m_tidyButton = button(QStringLiteral("tidyButton"), ScheduleTexts::tidy, { 88, bottom, 44, 26 });
    connect(m_tidyButton, &QPushButton::clicked, this, &CalendarWindow::tidyClicked);
    connect(button(QStringLiteral("saveButton"), ScheduleTexts::save, { 134, bottom, 44, 26 }), &QPushButton::clicked,
            this, &CalendarWindow::saveClicked);
    connect(button(QStringLiteral("cancelButton"), ScheduleTexts::cancel, { 180, bottom, 46, 26 }),
            &QPushButton::clicked, this, &CalendarWindow::cancelClicked);
    connect(button(QStringLiteral("closeButton"), ScheduleTexts::close, { 228, bottom, 46, 26 }), &QPushButton::clicked,
            this, &CalendarWindow::closeClicked);
}

void CalendarWindow::buildPalette(int top)
{
    struct Choice {
        QString symbol;
        QColor colour;
    };
    const Choice colours[] = {
        { ScheduleTexts::filledCircle, QColor(0, 255, 255) },
        { ScheduleTexts::openCircle, QColor(192, 192, 192) },
        { ScheduleTexts::filledCircle, QColor(0, 255, 0) },
    };
    const Choice symbols[] = {
        { ScheduleTexts::filledCircle, Qt::black },
        { ScheduleTexts::star, Qt::black },
        { ScheduleTexts::square, Qt::black },
    };
    // A QButtonGroup is exclusive by default. Two groups let one colour and one symbol be checked
    // side by side.
    auto *colourGroup = new QButtonGroup(this);
    auto *symbolGroup = new QButtonGroup(this);
    // The codes run from 1 while the arrays start at 0. The same code serves as group id, as part
    // of the object name and as the value given to markChosen(), where 0 is left for erasing.
    // Colours stand at 8, 34 and 60, symbols at 90, 116 and 142.
    for (int code = 1; code <= 3; ++code) {
        auto *colourButton = new PaletteButton(colours[code - 1].symbol, colours[code - 1].colour, this);
        colourButton->setObjectName(QStringLiteral("colourButton%1").arg(code));
        colourButton->setGeometry(8 + (code - 1) * 26, top, 24, 24);
        colourButton->setCheckable(true);
        colourButton->setChecked(code == m_paletteColour);
        colourGroup->addButton(colourButton, code);
        describeControl(colourButton, ScheduleTexts::markColourButtons[code - 1]);
        auto *symbolButton = new PaletteButton(symbols[code - 1].symbol, symbols[code - 1].colour, this);
        symbolButton->setObjectName(QStringLiteral("symbolButton%1").arg(code));
        symbolButton->setGeometry(90 + (code - 1) * 26, top, 24, 24);
        symbolButton->setCheckable(true);
        symbolButton->setChecked(code == m_paletteSymbol);
        symbolGroup->addButton(symbolButton, code);
        describeControl(symbolButton, ScheduleTexts::markSymbolButtons[code - 1]);
    }
    // idClicked also comes for a button that is already checked, so the current colour can be put
    // on another day with one click. Each click saves the colour and symbol together; the
    // setChecked() calls above do not trigger it.
    connect(colourGroup, &QButtonGroup::idClicked, this, [this](int code) {
        m_paletteColour = code;
        markChosen(m_paletteColour, m_paletteSymbol);
    });
    connect(symbolGroup, &QButtonGroup::idClicked, this, [this](int code) {
        m_paletteSymbol = code;
        markChosen(m_paletteColour, m_paletteSymbol);
    });
    auto *erase = new PaletteButton(ScheduleTexts::eraseMark, Qt::black, this);
    erase->setObjectName(QStringLiteral("eraseMarkButton"));
    erase->setGeometry(172, top, 24, 24);
    describeControl(erase, ScheduleTexts::eraseMarkButton);
    // The palette's own choice is left as it is, so after an erase a click on a colour brings back
    // the symbol chosen before.
    connect(erase, &QToolButton::clicked, this, [this] { markChosen(0, 0); });
}

// Asks for synchronous playback, which the callers that play two voices in a row count on to have
// them heard one after the other.
void CalendarWindow::say(const QString &voice)
{
    m_context.platform.sound->play(m_context.programDirectory + voice, Playback::Sync);
}

// Taken from the platform's clock, like the clock label and the save times, so that all of them
// agree on the present moment.
QDate CalendarWindow::today() const
{
    return m_context.platform.clock->now().date();
}

bool CalendarWindow::showsCurrentMonth() const
{
    const QDate now = today();
    return m_view == YearMonth { now.year(), now.month() };
}

void CalendarWindow::clockTick()
{
    m_clockLabel->setText(ScheduleFormats::clockLabel(m_context.platform.clock->now().time()));
}

// The view and the day are set before buildGrid() and loadSelectedDay(), which read them. The
// header comes before loading too, because showOthers() builds an accessible name from its text.
void CalendarWindow::goToToday()
{
    const QDate now = today();
    m_view = { now.year(), now.month() };
    m_headerDate->setText(ScheduleFormats::headerDate(now));
    m_text->setAccessibleName(m_headerDate->text() + QStringLiteral(" の予定"));
    m_selectedDay = now.day();
    buildGrid();
    loadSelectedDay();
}

// Away from the current month no day is chosen, so loadSelectedDay() empties the box. Text typed
// in that state belongs to no day, which holdsTextWithoutADay() detects.
void CalendarWindow::showMonth(YearMonth view)
{
    m_view = view;
    m_selectedDay = showsCurrentMonth() ? std::optional(today().day()) : std::nullopt;
    buildGrid();
    loadSelectedDay();
}

// Asks the store again which days have a text, so it also serves as the refresh after a save or a
// change on disk. It puts the ring on today, or takes it away in other months; callers with
// another chosen day follow it with ringOnSelectedDay().
void CalendarWindow::buildGrid()
{
    const CalendarMonth month(m_view);
    m_yearLabel->setText(QString::number(m_view.year) + ScheduleTexts::yearSuffix);
    m_monthLabel->setText(QString::number(m_view.month) + ScheduleTexts::monthSuffix);
    m_grid->setMonth(month, m_store.daysWithText(m_view.year, m_view.month));
    m_grid->setRing(showsCurrentMonth() ? std::optional(month.cellOfDay(today().day())) : std::nullopt);
}

void CalendarWindow::loadMarks()
{
    const Hourglass hourglass;
    m_marks = m_markStore.loadMarks(m_view.year, m_view.month);
    m_grid->setMarks(m_marks);
}

// Without a chosen day an empty DayText goes through the same path, which clears the box and
// resets m_shownDay along with it.
void CalendarWindow::loadSelectedDay()
{
    const DayText day = m_selectedDay ? m_store.loadDay(m_view.year, m_view.month, *m_selectedDay) : DayText {};
    showDay(day);
    loadMarks();
    showOthers();
}

// The function is kept and asked again at each refresh, so whatever it captures has to stay valid
// while this window lives. An empty function stands for no events.
void CalendarWindow::setOthers(OthersOn othersOn)
{
    m_othersOn = std::move(othersOn);
    showOthers();
}

void CalendarWindow::othersChanged()
{
    showOthers();
}

// Fills both places that show everyone else's events: the grid's corners, from the number of lines
// on each day, and the grey box, from the lines of the chosen day. The function in m_othersOn is
// called once for each day of the month and once more for the chosen day, so it should answer
// quickly.
void CalendarWindow::showOthers()
{
    const auto linesOn
        = [this](int day) { return m_othersOn ? m_othersOn(QDate(m_view.year, m_view.month, day)) : QStringList(); };
    CalendarGridView::OtherCounts counts {};
    // The array is indexed by day number: entry 0 stays unused, and 32 entries leave room for day
    // 31.
    for (int day = 1; day <= CalendarMonth(m_view).days(); ++day)
        counts[day] = int(linesOn(day).size());
    m_grid->setOthers(counts);

    const QStringList lines = m_selectedDay ? linesOn(*m_selectedDay) : QStringList();
    m_othersLines->setPlainText(lines.join(u'\n'));
    m_othersLines->setAccessibleName(m_headerDate->text() + QStringLiteral(" の他の予定"));
    m_othersLines->setVisible(!lines.isEmpty());
    // Her text box gives up its foot while the grey box is visible and takes the whole place back
    // when there are no lines.
    m_text->setGeometry(lines.isEmpty() ? textPlace : textPlace.adjusted(0, 0, 0, -othersHeight - 2));
}

// Besides filling the box, this sets the baseline that typedSinceShown() compares with and that
// saving hands to the store. It is therefore meant for content that comes from the store, not for
// text she has yet to save.
void CalendarWindow::showDay(const DayText &day)
{
    m_shownDay = day;
    m_codes = day.codes;
    applyCodes();
    m_text->setPlainText(day.text);
}

// Compares contents instead of keeping a flag: a word typed and deleted again counts as no change,
// while a changed style code counts even if the text is the same.
bool CalendarWindow::typedSinceShown() const
{
    return m_codes != m_shownDay.codes || m_text->toPlainText() != m_shownDay.text;
}

// Takes the name of a file that changed on disk. The marks file refreshes the marks alone; a day
// file of the month on show refreshes the grid and perhaps the text; other names are ignored.
void CalendarWindow::followDisk(const QString &name)
{
    if (name.compare(u"DAY_MARK.DAT", Qt::CaseInsensitive) == 0) {
        m_marks = m_markStore.loadMarks(m_view.year, m_view.month);
        m_grid->setMarks(m_marks);
        return;
    }
    const std::optional<QDate> date = DayStore::dayOfFile(name);
    if (!date || YearMonth { date->year(), date->month() } != m_view)
        return;
    buildGrid();
    // buildGrid() has just put the ring on today or removed it, so it goes back to the chosen day.
    ringOnSelectedDay();
    // What she is typing stays in the box; saving it keeps the other version as a conflict copy.
    if (m_selectedDay == date->day() && !typedSinceShown())
        showDay(m_store.loadDay(date->year(), date->month(), date->day()));
}

void CalendarWindow::applyCodes()
{
    applyStyleCodes(*m_text, m_codes);
}

void CalendarWindow::ringOnSelectedDay()
{
    if (m_selectedDay)
        m_grid->setRing(CalendarMonth(m_view).cellOfDay(*m_selectedDay));
}

// Returns false when writing failed, and closeClicked() then keeps the window open. With no chosen
// day nothing is written and the result is true, so closing can go ahead.
bool CalendarWindow::saveSelectedDay()
{
    if (m_selectedDay) {
        const DayText day { m_codes, m_text->toPlainText() };
        const QString path = m_store.dayPath(m_view.year, m_view.month, *m_selectedDay);
        // m_shownDay goes along as the content the box started from, against which the store can
        // tell that another program has written the day since.
        const DaySave saved = m_store.saveDayOver(m_view.year, m_view.month, *m_selectedDay, day, m_shownDay,
                                                  m_context.platform.clock->now());
        // The text stays in the box, so nothing she wrote is lost.
        if (!saved.result.ok()) {
            SaveFailureNotice::show(*m_context.platform.dialogs, this, path, saved.result);
            return false;
        }
        // The saved text becomes the new baseline, so typedSinceShown() is false again and
        // followDisk() may refresh the box.
        m_shownDay = day;
        if (!saved.keptCopy.isEmpty())
            ConflictCopy::tell(*m_context.platform.dialogs, this, path, saved.keptCopy);
    }
    buildGrid();
    ringOnSelectedDay();
    return true;
}

// Run after each press of the lock button too, since the lock state alone decides which of the two
// heights applies.
void CalendarWindow::showParts()
{
    setFixedSize(windowWidth, m_lock.state() == LockState::Locked ? upperHeight : fullHeight);
}

void CalendarWindow::dayClicked(int day)
{
    m_selectedDay = day;
    m_headerDate->setText(ScheduleFormats::headerDate(QDate(m_view.year, m_view.month, day)));
    m_text->setAccessibleName(m_headerDate->text() + QStringLiteral(" の予定"));
    // The grid reports a click without moving its ring, so it is moved here. setRing() also drops
    // the arrow-key cursor, and the keys then go on from the clicked day.
    ringOnSelectedDay();
    loadSelectedDay();
}

void CalendarWindow::backClicked()
{
    say(ScheduleTexts::okVoice);
    goToToday();
}

void CalendarWindow::copyClicked()
{
    // With nothing selected the clipboard keeps what it held instead of being emptied.
    if (m_text->textCursor().hasSelection())
        m_context.platform.clipboard->setText(selectionOf(*m_text));
}

void CalendarWindow::pasteClicked()
{
    m_text->insertPlainText(m_context.platform.clipboard->text());
}

void CalendarWindow::cutClicked()
{
    // Copying first keeps the cut text for pasting. Without a selection neither step does
    // anything.
    copyClicked();
    m_text->textCursor().removeSelectedText();
}

void CalendarWindow::deleteDayClicked()
{
    // The text goes to the clipboard first, so a paste can bring it back. A box that is already
    // empty leaves the clipboard alone, but is still saved below.
    if (!m_text->toPlainText().isEmpty()) {
        m_context.platform.clipboard->setText(m_text->toPlainText());
        m_text->clear();
    }
    // Saving the emptied box deletes the day's file, keeping one another program wrote meanwhile.
    saveSelectedDay();
}

// Saves the chosen day's mark at once, without waiting for the save button; codes 0 and 0 erase
// it. m_marks goes along as the marks last seen, and the store returns the set to show from now
// on.
void CalendarWindow::markChosen(int colourCode, int symbolCode)
{
    // Without a chosen day nothing is saved, but the palette handlers have already stored the new
    // choice, which then applies to the next marked day.
    if (!m_selectedDay)
        return;
    const MarkSave saved = m_markStore.saveMark(m_view.year, m_view.month, *m_selectedDay, colourCode, symbolCode,
                                                m_marks, m_context.platform.clock->now());
    if (!saved.result.ok()) {
        SaveFailureNotice::show(*m_context.platform.dialogs, this, m_markStore.path(), saved.result);
        return;
    }
    if (!saved.keptCopy.isEmpty())
        ConflictCopy::tell(*m_context.platform.dialogs, this, m_markStore.path(), saved.keptCopy);
    // Only the marks are shown again, with those other programs wrote: the text being written stays in the box.
    m_marks = saved.marks;
    m_grid->setMarks(m_marks);
}

void CalendarWindow::lockClicked()
{
    using namespace MessageBoxStyle;
    Dialogs &dialogs = *m_context.platform.dialogs;
    // press() judges the typed word against the lock's state, and the cases answer with a message
    // or a voice. Erasing is the exception: press() asks for it, and the lock is erased here after
    // a Yes.
    switch (m_lock.press(m_lockField->text())) {
    case LockOutcome::Refused:
        // Put back before the message opens, so the refused word is not left in the field behind
        // it.
        m_lockField->setText(ScheduleTexts::lockField);
        dialogs.messageBox(this, ScheduleTexts::lockRefused, Ok | IconExclamation, ScheduleTexts::lockTitle);
        break;
    case LockOutcome::Wrong:
        dialogs.messageBox(this, ScheduleTexts::lockWrong, Ok | IconExclamation, ScheduleTexts::lockTitle);
        break;
    case LockOutcome::Opened:
        say(ScheduleTexts::okVoice);
        break;
    case LockOutcome::Registered:
        say(ScheduleTexts::okVoice);
        say(ScheduleTexts::wakariVoice);
        break;
    case LockOutcome::EraseAsked:
        // DefButton2 makes No the default answer, so a stray Return does not erase the lock.
        if (dialogs.messageBox(this, ScheduleTexts::lockEraseQuestion, YesNo | IconExclamation | DefButton2,
                               ScheduleTexts::lockEraseTitle)
            == DialogResult::Yes) {
            say(ScheduleTexts::haitVoice);
            say(ScheduleTexts::wakariVoice);
            m_lock.erase();
        } else {
            say(ScheduleTexts::okVoice);
        }
        break;
    case LockOutcome::Nothing:
        break;
    }
    // The state is read after the switch, so a lock just erased, opened or registered shows its
    // new caption and height. The typed word is replaced whatever the outcome was.
    m_lockButton->setText(lockCaption(m_lock.state()));
    m_lockField->setText(ScheduleTexts::lockField);
    showParts();
}

void CalendarWindow::modeClicked()
{
    say(ScheduleTexts::okVoice);
    // The new mode is held in the window until closeEvent() writes it to the settings.
    m_noticeMode = m_noticeMode == NoticeMode::Standby ? NoticeMode::Notice : NoticeMode::Standby;
    m_modeButton->setText(modeCaption(m_noticeMode));
}

void CalendarWindow::tidyClicked()
{
    using namespace MessageBoxStyle;
    // In 2024 the question names 2023, the last year to go, and the purge takes the years before
    // 2024.
    const int year = today().year();
    if (m_context.platform.dialogs->messageBox(this, QString::number(year - 1) + ScheduleTexts::tidyQuestion,
                                               YesNo | IconExclamation | DefButton2, ScheduleTexts::tidyTitle)
        != DialogResult::Yes)
        return;
    {
        // The inner block ends the wait cursor before the voice in backClicked() plays.
        const Hourglass hourglass;
        m_store.purgeYearsBefore(year, [this](int tried) {
            // The purge keeps the event loop busy, so a scheduled update would not be painted
            // until it ended; repaint() draws the count at once.
            m_tidyButton->setText(QString::number(tried));
            // Redrawing once a month of dates keeps the count moving without slowing the purge down.
            if (tried % 31 == 0)
                m_tidyButton->repaint();
        });
    }
    m_tidyButton->setText(ScheduleTexts::tidy);
    // Loads the grid and the text afresh, since files of the month on show may be among those
    // purged, and returns to today.
    backClicked();
}

// Shared by the save and close buttons, which would otherwise pass over such text:
// saveSelectedDay() writes nothing without a chosen day and still reports success.
bool CalendarWindow::holdsTextWithoutADay() const
{
    return !m_selectedDay && !m_text->toPlainText().isEmpty();
}

void CalendarWindow::saveClicked()
{
    // After a month change no day is chosen: the text has nowhere to go, and saying so keeps it in the box.
    if (holdsTextWithoutADay()) {
        m_context.platform.dialogs->messageBox(this, ScheduleTexts::noDayChosen,
                                               MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation,
                                               ScheduleTexts::calendarTitle);
        return;
    }
    // An emptied box is saved without the voices.
    if (!m_text->toPlainText().isEmpty()) {
        say(ScheduleTexts::haitVoice);
        say(ScheduleTexts::wakariVoice);
    }
    saveSelectedDay();
}

// Asks before dropping text that has no day, with No as the default, then saves and closes. If the
// save fails, the window stays open with the text in it.
void CalendarWindow::closeClicked()
{
    using namespace MessageBoxStyle;
    if (holdsTextWithoutADay()
        && m_context.platform.dialogs->messageBox(this, ScheduleTexts::discardQuestion,
                                                  YesNo | IconQuestion | DefButton2, ScheduleTexts::calendarTitle)
            != DialogResult::Yes)
        return;
    say(ScheduleTexts::okVoice);
    if (saveSelectedDay())
        close();
}

// Closes without writing the text. Marks chosen earlier stay, as they were saved at once, and
// closeEvent() still stores the window's place and the notice mode.
void CalendarWindow::cancelClicked()
{
    say(ScheduleTexts::okVoice);
    close();
}

// Escape arrives here from a focused child that leaves the key unhandled, as the grid does, and
// acts like the cancel button.
void CalendarWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs for each way of closing, the title bar included, so the settings are written here and not
// in the button handlers.
void CalendarWindow::closeEvent(QCloseEvent *event)
{
    SettingsBatch batch(m_context.settings);
    // A minimised or maximised window does not stand where she placed it, so the position stored
    // earlier is kept. It is stored in twips, the unit the constructor converts back from.
    if (!isMinimized() && !isMaximized())
        m_settings.writeWindowPosition(Twips::fromPixels(pos()));
    m_settings.writeNoticeMode(m_noticeMode);
    batch.commit();
    m_clockTimer.stop();
    event->accept();
}
