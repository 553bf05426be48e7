// The picture button as a keyboard and a screen reader meet it: reached by Tab, pressed by Space and Return, a
// toggle that says its state, and a right button that never presses it.
#include "platform/forms/PictureButton.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after. Each test builds its own button, so no state passes from one to the
// next.
class PictureButtonTest : public QObject {
    Q_OBJECT

private slots:
    void tabReachesItAndAClickLeavesTheFocus()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        // Tab follows the order in which the children were made, so the field must be created
        // before the button. The button sits at y = 40 to keep clear of the field at the top.
        auto *button = new PictureButton(QPixmap(), &window);
        button->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        // The click lands on the button but the field keeps the focus, so the Tab below starts
        // from the field.
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
    }

    void keysPressIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("space") << int(Qt::Key_Space) << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
        // The letter row expects zero clicks, which shows that the button does not take just any
        // key.
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
    }

    void keysPressIt()
    {
        QFETCH(int, key);
        QFETCH(int, clicks);
        // The button is never shown: QTest::keyClick hands the events straight to the widget.
        PictureButton button(QPixmap(), nullptr);
        QSignalSpy clicked(&button, &PictureButton::clicked);
        QTest::keyClick(&button, Qt::Key(key));
        QCOMPARE(clicked.size(), clicks);
    }

    void aScreenReaderFindsAButtonWithAnActionAndAName()
    {
        PictureButton button(QPixmap(), nullptr);
        button.setAccessibleName(QStringLiteral("電卓"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("電卓"));
        QAccessibleActionInterface *actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy clicked(&button, &PictureButton::clicked);
        // The press action clicks as a user would see it: after a short show of the pressed picture.
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The click comes later than doAction, so this runs the event loop until the count is 1 or
        // the wait times out.
        QTRY_COMPARE(clicked.size(), 1);
    }

    void aToggleSaysItsState()
    {
        // White for off and black for on let a single pixel tell which picture was drawn.
        QPixmap off(16, 16);
        off.fill(Qt::white);
        QPixmap on(16, 16);
        on.fill(Qt::black);
        PictureButton button(off, nullptr);
        button.setCheckedPicture(on);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(accessible->state().checkable);
        QVERIFY(!accessible->state().checked);
        QTest::keyClick(&button, Qt::Key_Space);
        QVERIFY(button.isChecked());
        // The same interface is asked again after the key press, so its state must follow the
        // button and not be a copy from when it was queried.
        QVERIFY(accessible->state().checked);
        QCOMPARE(button.grab().toImage().pixelColor(8, 8), QColor(Qt::black));
    }

    void theRightButtonIsReportedApart()
    {
        PictureButton button(QPixmap(), nullptr);
        QSignalSpy clicked(&button, &PictureButton::clicked);
        QSignalSpy rightClicked(&button, &PictureButton::rightClicked);
        // Press and release are sent apart because the border is expected only while the right
        // button is held; a mouseClick would leave no moment to look at it.
        QTest::mousePress(&button, Qt::RightButton);
        QVERIFY(button.bordered());
        QTest::mouseRelease(&button, Qt::RightButton);
        QVERIFY(!button.bordered());
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(rightClicked.size(), 1);
    }
};

QTEST_MAIN(PictureButtonTest)
#include "PictureButtonTest.moc"
