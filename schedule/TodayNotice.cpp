/*
 * Shows one day's text in a small window that stays on top, filled through present(), which can be
 * called again while the window is open. Two dates are kept apart: the day on show, which the
 * delete button acts on, and the current date, which a timer writes into the label. Closing
 * destroys the window, so whoever holds it needs a pointer that notices this.
 */
#include "TodayNotice.h"

#include "ScheduleFormats.h"
#include "ScheduleTexts.h"
#include "StyledText.h"
#include "core/AppContext.h"
#include "platform/forms/EscapeButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Platform.h"
#include "resources/ResourceNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TodayNotice::TodayNotice(AppContext &context, const DayStore &store)
    : m_context(context)
    , m_store(store)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Keystrokes keep going to the window she was working in when the notice appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(ScheduleTexts::noticeTitle);
    // At 96 dpi a pixel is 15 twips, which makes the width of 5415 twips 361 pixels.
    setFixedSize(Twips::toPixels(QSize(widthTwips, heightTwips)));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("noticeText"));
    m_text->setAccessibleName(ScheduleTexts::noticeTitle);
    m_text->setGeometry(QRect(Twips::toPixels(QPoint(120, 120)), Twips::toPixels(QSize(5175, 2415))));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // QRect::bottom() is the last row inside the box, so one more is the first free row: top 8 and
    // height 161 give bottom 168 and 169 here.
    const int below = m_text->geometry().bottom() + 1;
    auto *icon = new QLabel(this);
    icon->setGeometry(8, below + 5, 32, 32);
    icon->setPixmap(loadBitmap(context.programDirectory + ResourceNames::calendarIcon.name(), devicePixelRatioF()));

    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setGeometry(46, below + 10, 170, 24);
    QPalette blue = m_dateLabel->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_dateLabel->setPalette(blue);

    auto *erase = new QPushButton(ScheduleTexts::noticeDelete, this);
    erase->setObjectName(QStringLiteral("deleteButton"));
    // Placed from the right edge: this button ends 82 pixels before it, OK starts at 76 and ends
    // at 8, leaving a gap of 6.
    erase->setGeometry(width() - 148, below + 8, 66, 28);
    connect(erase, &QPushButton::clicked, this, &TodayNotice::deleteClicked);
    auto *ok = new QPushButton(ScheduleTexts::noticeOk, this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(width() - 76, below + 8, 68, 28);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    pressOnEscape(*this, *ok);

    m_dateTimer.setInterval(1000);
    connect(&m_dateTimer, &QTimer::timeout, this, &TodayNotice::dateTick);
    m_dateTimer.start();
    // Fills the label at once; the timer's first tick comes only after a second.
    dateTick();
}

void TodayNotice::present(QDate date, const DayText &day, const QRect &screenArea)
{
    m_shownDate = date;
    applyStyleCodes(*m_text, day.codes);
    m_text->setPlainText(day.text);

    // An open notice is refreshed without being moved, so it stays where she dragged it.
    if (!isVisible()) {
        centreOn(screenArea);
        show();
        // The window frame is known once the window is shown; centring again puts the whole frame in the middle.
        centreOn(screenArea);
    }
    raise();
}

void TodayNotice::centreOn(const QRect &screenArea)
{
    QRect place = frameGeometry();
    place.moveCenter(screenArea.center());
    // The position is passed relative to the screen area: x 2700 on a screen starting at 1920
    // becomes 780.
    move(WindowPlacement::placedOn(place.topLeft() - screenArea.topLeft(), place.size(), screenArea));
}

void TodayNotice::dateTick()
{
    // The clock is read on each tick, so the label changes by itself after midnight.
    m_dateLabel->setText(ScheduleFormats::eraDate(m_context.platform.clock->now().date()));
}

void TodayNotice::deleteClicked()
{
    using namespace MessageBoxStyle;
    // DefButton2 makes No the default, and any answer but Yes keeps the day.
    if (m_context.platform.dialogs->messageBox(this, ScheduleTexts::noticeDeleteQuestion,
                                               YesNo | IconExclamation | DefButton2, ScheduleTexts::calendarTitle)
        != DialogResult::Yes)
        return;
    // The day on show is deleted, even when midnight has passed since it was shown.
    m_store.deleteDay(m_shownDate.year(), m_shownDate.month(), m_shownDate.day());
    close();
}
