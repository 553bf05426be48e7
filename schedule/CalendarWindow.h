#pragma once

#include "CalendarMonth.h"
#include "DayStore.h"
#include "LockWord.h"
#include "MonthMarks.h"
#include "ScheduleSettings.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class CalendarGridView;
class PaletteButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct AppContext;

// "スケジュールカレンダー": one month of days, the text of the selected day with its style, the day marks, the lock
// word of the texts, the notice mode and the purge of past years. Everyone else's events (from the calendar server
// or the .ics files she imported) are shown beside hers, read-only: a corner on their days and their lines under the
// selected day's text.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    // Both references are kept, so context and store have to outlive the window.
    CalendarWindow(AppContext &context, const DayStore &store);

    YearMonth view() const { return m_view; }
    std::optional<int> selectedDay() const { return m_selectedDay; }
    StyleCodes codes() const { return m_codes; }
    NoticeMode noticeMode() const { return m_noticeMode; }
    LockState lockState() const { return m_lock.state(); }

    // The clock label's 1000 ms tick.
    void clockTick();
    // Another program has written, created or deleted `name` in the program directory ("DAY_MARK.DAT",
    // "DAY/20240420.DAY"): the marks and the days with a text are shown afresh, and so is the selected day's text
    // unless she has typed into it.
    void followDisk(const QString &name);
    // Everyone else's events of a day, one line each; without it the window shows none.
    using OthersOn = std::function<QStringList(QDate)>;
    void setOthers(OthersOn othersOn);
    // Everyone else's events changed: their corners and lines are shown afresh, her text stays as it is.
    void othersChanged();

    static constexpr int widthTwips = 4215;
    static constexpr int upperTwips = 3250;
    // Height of the part below the lock controls, which is cut off while the state is Locked.
    static constexpr int lowerTwips = 3135;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape is the cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUpperPart();
    void buildLowerPart();
    void buildPalette(int top);
    QPushButton *button(const QString &name, const QString &caption, QRect place);

    void say(const QString &voice);
    QDate today() const;
    bool showsCurrentMonth() const;

    void goToToday();
    void showMonth(YearMonth view);
    void buildGrid();
    void loadMarks();
    void loadSelectedDay();
    void showOthers();
    void showDay(const DayText &day);
    bool typedSinceShown() const;
    void applyCodes();
    void ringOnSelectedDay();
    // False when the text could not be saved; the user has been told.
    bool saveSelectedDay();
    // Text typed while no day is chosen, which neither "作成" nor "終了" can save.
    bool holdsTextWithoutADay() const;
    void showParts();

    void dayClicked(int day);
    void backClicked();
    void copyClicked();
    void pasteClicked();
    void cutClicked();
    void deleteDayClicked();
    void markChosen(int colourCode, int symbolCode);
    void lockClicked();
    void modeClicked();
    void tidyClicked();
    void saveClicked();
    void closeClicked();
    void cancelClicked();

    AppContext &m_context;
    const DayStore &m_store;
    MarkStore m_markStore;
    ScheduleSettings m_settings;
    // Declared before m_lock, which is constructed from it.
    LockWord m_lockWord;
    CalendarLock m_lock;

    YearMonth m_view;
    std::optional<int> m_selectedDay;
    StyleCodes m_codes;
    // The selected day as read or last saved, which a save checks the file against.
    DayText m_shownDay;
    MonthMarks m_marks;
    int m_paletteColour = 1;
    int m_paletteSymbol = 1;
    NoticeMode m_noticeMode;
    OthersOn m_othersOn;

    QLabel *m_yearLabel = nullptr;
    QLabel *m_monthLabel = nullptr;
    QLabel *m_headerDate = nullptr;
    CalendarGridView *m_grid = nullptr;
    QLineEdit *m_lockField = nullptr;
    QPushButton *m_lockButton = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPlainTextEdit *m_othersLines = nullptr;
    QPushButton *m_modeButton = nullptr;
    QPushButton *m_tidyButton = nullptr;
    QLabel *m_clockLabel = nullptr;
    QTimer m_clockTimer;
};
