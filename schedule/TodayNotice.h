#pragma once

#include "DayStore.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
struct AppContext;

// "今日の予定でぇーす。": a day's text in its stored styles with today's date in the era form, shown above every
// window without taking the focus.
class TodayNotice : public QWidget {
    Q_OBJECT
public:
    TodayNotice(AppContext &context, const DayStore &store);

    // Shows the text of `date` centred on `screenArea` (her monitor's); while open, a second call refreshes the text
    // in place.
    void present(QDate date, const DayText &day, const QRect &screenArea);
    QDate shownDate() const { return m_shownDate; }

    // The date label's 1000 ms tick.
    void dateTick();

    static constexpr int widthTwips = 5415;
    static constexpr int heightTwips = 3200;

private:
    void centreOn(const QRect &screenArea);
    void deleteClicked();

    AppContext &m_context;
    const DayStore &m_store;
    QDate m_shownDate;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_dateLabel = nullptr;
    QTimer m_dateTimer;
};
