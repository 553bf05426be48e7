/*
 * Checks that the application's windows can be used with a screen reader and with the keyboard
 * alone. windowRows() pairs each window's name with a function that opens it; the data functions
 * hand out indexes into that table, and the test slots build fresh Windows, open the chosen one
 * and walk its child widgets. Names, roles and actions are read through Qt's accessibility
 * interfaces, as a screen reader would read them. The remaining slots send keys to particular
 * windows or compare particular names with their exact words.
 */
#include "UtilitiesOnMainWindowRig.h"
#include "calc/CalculatorWindow.h"
#include "help/GuidePanel.h"
#include "help/GuideWindow.h"
#include "help/ManualWindow.h"
#include "notes/NoteComposer.h"
#include "notes/NoteDesk.h"
#include "notes/NoteEditor.h"
#include "notes/NoteHandOver.h"
#include "notes/NoteWindow.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/ReleaseLabel.h"
#include "schedule/CalendarWindow.h"
#include "schedule/DayStore.h"
#include "schedule/TodayNotice.h"
#include "tarot/TarotWindow.h"
#include "timesvc/NoticeLook.h"
#include "timesvc/NoticeWindow.h"
#include "timesvc/ServiceSettingsDialog.h"
#include "timesvc/TimedEntryGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

// What every window below is made from: fakes, the note desk and the day store the windows share.
struct Windows {
    // The order of the members matters. The desk, editor and store are built from the rig, so it
    // comes first. The made windows refer to all of these and stand last in owned, so they are
    // destroyed before anything they use.
    std::unique_ptr<UtilitiesOnMainWindowRig> mainWindow = std::make_unique<UtilitiesOnMainWindowRig>();
    TestContext &t = mainWindow->t;
    NoteHandOver handOver;
    NoteDesk desk { t.context, handOver, mainWindow->window };
    NoteEditor editor { t.context, handOver, mainWindow->window };
    DayStore store { t.directory.path(), *t.fakes.platform.files };
    bool muted = false;
    std::vector<std::unique_ptr<QWidget>> owned;

    // Builds a window, keeps it alive as long as this struct and returns it under its own type.
    // The arguments are forwarded, so references such as the context or the store reach the
    // constructor as references.
    template<typename W, typename... Args> W *make(Args &&...args)
    {
        owned.push_back(std::make_unique<W>(std::forward<Args>(args)...));
        return static_cast<W *>(owned.back().get());
    }
};

// A window under test, with the labels of it that act as picture buttons though nothing in their class says so.
struct Opened {
    // Not owned: it points into the Windows it was opened from, either to a member or to an entry
    // of owned, and must not outlive it.
    QWidget *window;
    // A label that acts as a button but is missing here is passed over by the checks, since
    // isPictureControl() cannot recognise it.
    QList<QWidget *> pictureLabels;
};

struct WindowRow {
    // Serves as the test row's tag and as the key by which the Tab and Escape data find their
    // windows, so a renamed row must be renamed there too.
    const char *name;
    std::function<Opened(Windows &)> open;
};

const std::vector<WindowRow> &windowRows()
{
    // Built once, on the first call, so references into it stay valid. The functions in it create
    // widgets only when a test calls them, by which time the application object exists.
    static const std::vector<WindowRow> rows {
        { "main window with its panels",
          [](Windows &w) {
              return Opened { &w.mainWindow->window, {} };
          } },
        { "note composer",
          [](Windows &w) {
              return Opened { w.make<NoteComposer>(w.t.context, w.handOver, w.desk, nullptr), {} };
          } },
        { "note editor",
          [](Windows &w) {
              return Opened { &w.editor, {} };
          } },
        { "note window",
          [](Windows &w) {
              return Opened { w.make<NoteWindow>(w.t.context, w.handOver, w.editor, w.mainWindow->window, 1), {} };
          } },
        { "notice",
          [](Windows &w) {
              const NoticeWindow::Ports ports { *w.t.fakes.platform.random, *w.t.fakes.platform.sound,
                                                *w.t.fakes.platform.clock };
              // An alarm notice brings its own fixed message, so the row needs no text of its own.
              const NoticeLook &look = noticeLook(NoticeKind::Alarm);
              return Opened { w.make<NoticeWindow>(look, look.fixedMessage.toString(), w.muted, AutoClose::Off, ports,
                                                   w.t.directory.path()),
                              {} };
          } },
        { "calendar",
          [](Windows &w) {
              return Opened { w.make<CalendarWindow>(w.t.context, w.store), {} };
          } },
        { "today's notice",
          [](Windows &w) {
              return Opened { w.make<TodayNotice>(w.t.context, w.store), {} };
          } },
        { "calculator",
          [](Windows &w) {
              auto *calculator = w.make<CalculatorWindow>(w.t.context);
              return Opened { calculator,
                              { calculator->sizeSwitch(), calculator->voiceSwitch(), calculator->copyLabel() } };
          } },
        { "tarot table",
          [](Windows &w) {
              // The table is built but not opened or started, so the card labels, which come with
              // the first showBacks(), are not among the widgets checked.
              return Opened { w.make<TarotWindow>(w.t.context), {} };
          } },
        { "settings dialog",
          [](Windows &w) {
              return Opened { w.make<ServiceSettingsDialog>(w.t.context), {} };
          } },
        { "guide",
          [](Windows &w) {
              return Opened { w.make<GuideWindow>(w.t.context), {} };
          } },
        { "manual",
          [](Windows &w) {
              auto *manual = w.make<ManualWindow>(w.t.context);
              return Opened { manual, { manual->picture() } };
          } },
    };
    return rows;
}

// A PictureButton with a text counts as an ordinary button, because its words already name it.
// GuidePanel is found by dynamic_cast, which needs no Qt meta-object for the class.
bool isPictureControl(QWidget *widget)
{
    const auto *button = qobject_cast<PictureButton *>(widget);
    return (button && button->text().isEmpty()) || qobject_cast<ReleaseLabel *>(widget)
        || dynamic_cast<GuidePanel *>(widget);
}

// What takes typed text or a choice: a screen reader must say which one it is.
bool isField(QWidget *widget)
{
    return qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
        || qobject_cast<QTextEdit *>(widget) || qobject_cast<QAbstractItemView *>(widget)
        || qobject_cast<QComboBox *>(widget);
}

// Asks the accessibility interface rather than accessibleName(), so names that Qt derives, such as
// a button's text or a window's title, count as well. A widget without an interface gives an empty
// name and so fails the checks.
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Names the culprit in a failure message, for example "QLabel Label14 at 24,24"; the position is
// relative to the widget's parent.
QByteArray describe(const QWidget *widget)
{
    return QByteArray(widget->metaObject()->className()) + ' ' + widget->objectName().toUtf8() + " at "
        + QByteArray::number(widget->x()) + ',' + QByteArray::number(widget->y());
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, if there is one.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    // The rows carry an index into windowRows(), because a plain int needs no type registration to
    // travel in a test column.
    void everyPictureControlIsNamedAndExplained_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < windowRows().size(); ++i)
            QTest::newRow(windowRows()[i].name) << int(i);
    }

    // A screen reader announces every button and picture by name, and a picture, which shows no words of its own,
    // explains itself in a tool tip.
    void everyPictureControlIsNamedAndExplained()
    {
        QFETCH(int, row);
        // New for every row, so no window sees what another row left behind.
        Windows windows;
        const Opened opened = windowRows()[size_t(row)].open(windows);
        QVERIFY(!spokenName(opened.window).isEmpty());

        int checked = 0;
        // The search goes through all levels and includes hidden widgets, so parts that appear
        // only later in a window's use are checked too.
        for (QWidget *widget : opened.window->findChildren<QWidget *>()) {
            if (widget->objectName().startsWith(u"qt_"))
                continue; // Qt's own parts of a menu bar or a scroll area
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            const bool picture = isPictureControl(widget) || opened.pictureLabels.contains(widget);
            if (!button && !picture)
                continue;
            ++checked;
            QVERIFY2(!spokenName(widget).isEmpty(), describe(widget));
            // A widget that is not a picture got past the check above only by being a button, so
            // button is not null when its text is read.
            if (picture || button->text().isEmpty())
                QVERIFY2(!widget->toolTip().isEmpty(), describe(widget));
        }
        // Without this, a window in which no control was recognised would pass without having been
        // checked at all.
        QVERIFY(checked > 0);
    }

    // Borrows the rows of the first test, so a window added to windowRows() is covered here as
    // well.
    void everyPictureControlIsPressable_data() { everyPictureControlIsNamedAndExplained_data(); }

    // What a click on a picture or a label does, a screen reader does by a button's or a check box's action.
    void everyPictureControlIsPressable()
    {
        QFETCH(int, row);
        Windows windows;
        const Opened opened = windowRows()[size_t(row)].open(windows);
        for (QWidget *widget : opened.window->findChildren<QWidget *>()) {
            // A guide's panel is a picture to look at, not one that is clicked.
            if ((!isPictureControl(widget) && !opened.pictureLabels.contains(widget))
                || dynamic_cast<GuidePanel *>(widget))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            // Must stand before role(), which would otherwise be called on a null pointer; a
            // failing QVERIFY2 leaves the test function.
            QVERIFY2(accessible, describe(widget));
            const QAccessible::Role role = accessible->role();
            QVERIFY2(role == QAccessible::Button || role == QAccessible::CheckBox, describe(widget));
            // A widget without an action interface yields an empty list, which then fails the
            // check below with a readable message.
            const QStringList actions
                = accessible->actionInterface() ? accessible->actionInterface()->actionNames() : QStringList();
            // A push button offers the press action and a check box the toggle action; either one
            // lets a screen reader do what a click does.
            QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction())
                         || actions.contains(QAccessibleActionInterface::toggleAction()),
                     describe(widget) + ' ' + actions.join(u',').toUtf8());
        }
    }

    void everyFieldHasADistinctName_data() { everyPictureControlIsNamedAndExplained_data(); }

    // Fields with one caption over them, or with none, still each tell which they are.
    void everyFieldHasADistinctName()
    {
        QFETCH(int, row);
        Windows windows;
        const Opened opened = windowRows()[size_t(row)].open(windows);
        QStringList names;
        for (QWidget *widget : opened.window->findChildren<QWidget *>()) {
            // A combo box's own list and line are parts of it, in a window of their own.
            if (!isField(widget) || widget->window() != opened.window || qobject_cast<QComboBox *>(widget->parent()))
                continue;
            const QString name = spokenName(widget);
            QVERIFY2(!name.isEmpty(), describe(widget));
            // Compares with the fields seen so far, so of two fields with one name the second is
            // reported.
            QVERIFY2(!names.contains(name), describe(widget) + ' ' + name.toUtf8());
            names << name;
        }
    }

    void namesCarryTheirValues()
    {
        Windows windows;
        auto *calendar = windows.make<CalendarWindow>(windows.t.context, windows.store);
        // The date comes from the fake clock, the same one the calendar is given through its
        // context. The format has no leading zeros: 5 March becomes 3月5日.
        const QString today = windows.t.fakes.clock->now().date().toString(u"M月d日");
        QVERIFY2(spokenName(calendar->findChild<QPlainTextEdit *>(QStringLiteral("dayText"))).contains(today),
                 qPrintable(today));
        auto *settings = windows.make<ServiceSettingsDialog>(windows.t.context);
        QCOMPARE(spokenName(settings->group(TimedTable::Annual)->dateField()), QStringLiteral("年間呼出 日付"));
    }

    // Tab always moves the focus on, out of a text box too; in a note's text Ctrl+Tab types the tab instead.
    void tabLeavesEveryTextBox_data()
    {
        // controlTabTypes is false for the calendar, whose text box is only checked for letting
        // Tab out.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("controlTabTypes");
        for (const auto &[name, note] : { std::pair { "calendar", false }, std::pair { "note composer", true },
                                          std::pair { "note editor", true } }) {
            for (size_t i = 0; i < windowRows().size(); ++i) {
                // Converting to QByteArray compares the characters; two const char pointers would
                // compare addresses.
                if (QByteArray(windowRows()[i].name) == name)
                    QTest::newRow(name) << int(i) << note;
            }
        }
    }
    void tabLeavesEveryTextBox()
    {
        QFETCH(int, row);
        QFETCH(bool, controlTabTypes);
        Windows windows;
        QWidget *window = windowRows()[size_t(row)].open(windows).window;
        window->show();
        // Keyboard focus belongs to the active window, so without this setFocus() might not take
        // hold.
        QApplication::setActiveWindow(window);
        auto *text = window->findChild<QPlainTextEdit *>();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Tab);
        // Both halves are needed: the focus has moved on, and no tab character was left in the
        // text on the way.
        QVERIFY(!text->hasFocus());
        QVERIFY(text->toPlainText().isEmpty());
        if (controlTabTypes) {
            // The key is sent straight to the text box, so it arrives although the focus has just
            // left it. The text was empty, so exactly one tab must be in it now.
            QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(text->toPlainText(), QStringLiteral("\t"));
        }
    }

    void escapeCancels()
    {
        Windows windows;
        auto *calendar = windows.make<CalendarWindow>(windows.t.context, windows.store);
        calendar->show();
        // Forgets the sounds made so far, so that the comparison below sees only what Escape
        // itself played, which must be exactly one voice.
        windows.t.fakes.sound->clear();
        QTest::keyClick(calendar, Qt::Key_Escape);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(windows.t.playedVoices(), QStringList { QStringLiteral("OK!.WAV") });

        windows.editor.openFor(1, QString(), QString(), QStringLiteral("メモ"));
        QVERIFY(windows.editor.isVisible());
        // Sent to the text box, not the window, because that is where the cursor is while writing:
        // Escape has to work from inside the text.
        QTest::keyClick(windows.editor.textBox(), Qt::Key_Escape);
        QVERIFY(!windows.editor.isVisible());
    }

    // Escape in a window with a close or cancel button presses that button.
    void escapePressesTheCloseButton_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        // Pairs a window's row name with the exact text on the button that Escape should press,
        // half-width katakana included.
        const std::pair<const char *, const char *> closers[]
            = { { "notice", "OK" },   { "today's notice", "確認OK" }, { "tarot table", "EXIT" },
                { "guide", "ｷｬﾝｾﾙ" }, { "manual", "ｷｬﾝｾﾙ" },          { "calculator", "OFF" } };
        for (const auto &[name, button] : closers) {
            for (size_t i = 0; i < windowRows().size(); ++i) {
                if (QByteArray(windowRows()[i].name) == name)
                    QTest::newRow(name) << int(i) << QString::fromUtf8(button);
            }
        }
    }
    void escapePressesTheCloseButton()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        Windows windows;
        QWidget *window = windowRows()[size_t(row)].open(windows).window;
        window->show();
        QApplication::setActiveWindow(window);
        // Window shortcuts and focus work only in an active window, and activation may arrive
        // later than the call that asks for it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QPushButton *closer = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
            if (candidate->text() == button)
                closer = candidate;
        }
        // Stops here if no button carries the expected text, before the spy is attached to a null
        // pointer.
        QVERIFY(closer);
        QSignalSpy pressed(closer, &QPushButton::clicked);
        // The key goes to the window, not the button, and must still lead to exactly one click.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(pressed.size(), 1);
    }

    // By Qt's default, Space presses any focused button, but Return presses only a default or
    // auto-default one, so this has to be checked separately. The keys go directly to the buttons,
    // so the windows need not be shown.
    void returnPressesTheFocusedButton()
    {
        Windows windows;
        auto *settings = windows.make<ServiceSettingsDialog>(windows.t.context);
        QPushButton *groupOk = settings->group(TimedTable::Coffee)->okButton();
        QSignalSpy stored(groupOk, &QPushButton::clicked);
        QTest::keyClick(groupOk, Qt::Key_Return);
        QCOMPARE(stored.size(), 1);
        QSignalSpy updated(windows.editor.updateButton(), &QPushButton::clicked);
        QTest::keyClick(windows.editor.updateButton(), Qt::Key_Return);
        QCOMPARE(updated.size(), 1);
    }

    // Spot checks of exact wording, one or two for each kind of note window. The note is made with
    // number 3 and has to say so in its name.
    void namesComeFromTheWordsOfTheirWindows()
    {
        Windows windows;
        auto *composer = windows.make<NoteComposer>(windows.t.context, windows.handOver, windows.desk, nullptr);
        QCOMPARE(composer->button(ComposerButton::Date)->accessibleName(), QStringLiteral("日付と時刻を挿入"));
        QCOMPARE(composer->fileButton()->toolTip(), QStringLiteral("実行したいﾌｧｲﾙを選んでね。♪"));
        auto *note = windows.make<NoteWindow>(windows.t.context, windows.handOver, windows.editor,
                                              windows.mainWindow->window, 3);
        QCOMPARE(note->accessibleName(), QStringLiteral("付箋3"));
        QCOMPARE(windows.editor.toolButton(EditorTool::CopyAll)->accessibleName(), QStringLiteral("全てコピー"));
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
