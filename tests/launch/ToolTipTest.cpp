// The library's one tool tip: when it shows and goes, where it hangs and what it says.
#include "LaunchFixture.h"

#include "platform/text/Cp932.h"
#include "platform/win/WinHost.h"

#include <QApplication>
#include <QTest>

namespace {

// Milliseconds the pointer must rest before the tip appears. The tests take half of it as too
// early and twice as the limit, so it has to agree with the library's own delay.
constexpr int tipDelay = 600;

// The tool tip window, when one is shown.
QWidget *shownTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A tip is known by its object name among the top-level widgets. One that exists but is
        // hidden counts as no tip.
        if (widget->objectName() == u"static" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString tipText(QWidget *tip)
{
    // The text comes back as code page 932 bytes, at most 255 of them before the closing zero.
    char text[256] = {};
    GetWindowText(WinHost::window(tip), text, sizeof text);
    return Cp932::decode(text);
}

QPoint centreOf(CustomControl *button)
{
    return button->widget()->mapToGlobal(button->widget()->rect().center());
}

// The pointer comes to rest on the button.
void rest(LaunchFixture &fixture, CustomControl *button)
{
    // The fake pointer is placed first, so that a handler asking for the position during the
    // movement gets the same point.
    fixture.fakes.probe->setCursorPosition(centreOf(button));
    LaunchFixture::moveMouse(button->widget(), button->widget()->rect().center());
}

FormData tipButton(const QString &caption)
{
    return { { QStringLiteral("ToolTip"), true }, { QStringLiteral("Caption"), caption } };
}

} // namespace

class ToolTipTest : public QObject {
    Q_OBJECT

private slots:
    void tipShowsTheCaptionAfterThePointerRests()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("メモ帳")));

        rest(fixture, button);
        QTest::qWait(tipDelay / 2);
        QVERIFY(!shownTip());
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        QWidget *tip = shownTip();
        QCOMPARE(tipText(tip), QStringLiteral("メモ帳"));
        const HDC hdc = GetDC(WinHost::window(tip));
        SelectObject(hdc, GetStockObject(OEM_FIXED_FONT));
        SIZE text;
        // Each of the three characters takes two bytes in code page 932, hence the length of 6.
        GetTextExtentPoint(hdc, Cp932::encodeLossy(QStringLiteral("メモ帳")).constData(), 6, &text);
        ReleaseDC(WinHost::window(tip), hdc);
        // The tip hangs 22 pixels below the pointer with its left edge level with it, and is ten
        // pixels wider and two higher than the text in its font.
        QCOMPARE(tip->geometry(), QRect(centreOf(button) + QPoint(0, 22), QSize(text.cx + 10, text.cy + 2)));
        const QImage picture = tip->grab().toImage();
        // The border is one pixel wide: the corner is black and its diagonal neighbour already has
        // the background colour.
        QCOMPARE(picture.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(picture.pixel(1, 1), qRgb(255, 255, 128));
    }

    void tipGoesWhenThePointerHasLeft()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("calc")));
        rest(fixture, button);
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        // Only the pointer's position changes and the button gets no event, so the library has to
        // find out by itself that the pointer has left.
        fixture.fakes.probe->setCursorPosition(QPoint(0, 0));

        QTRY_VERIFY_WITH_TIMEOUT(!shownTip(), 2 * tipDelay);
    }

    void anotherButtonTakesTheTipOverOnItsSecondMove()
    {
        LaunchFixture fixture;
        CustomControl *first = fixture.button(tipButton(QStringLiteral("first")), { 100, 40 }, { 10, 10 });
        CustomControl *second = fixture.button(tipButton(QStringLiteral("second")), { 100, 40 }, { 10, 60 });
        rest(fixture, first);
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        // One movement onto the other button: the tip goes, and no count starts.
        const QPoint inside = second->widget()->rect().center();
        fixture.fakes.probe->setCursorPosition(centreOf(second));
        LaunchFixture::moveMouse(second->widget(), inside);
        QVERIFY(!shownTip());
        QTest::qWait(2 * tipDelay);
        QVERIFY(!shownTip());

        // The fake pointer still stands on the second button, so the event alone is enough for the
        // second move, and this one starts the count.
        LaunchFixture::moveMouse(second->widget(), inside + QPoint(1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);
        QCOMPARE(tipText(shownTip()), QStringLiteral("second"));
    }

    void pressingTheButtonRemovesTheTip()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("calc")));
        rest(fixture, button);
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        // Nothing waits between the press and the check, so the tip must go while the press is
        // handled. The release only ends the press.
        QTest::mousePress(button->widget(), Qt::LeftButton);

        QVERIFY(!shownTip());
        QTest::mouseRelease(button->widget(), Qt::LeftButton);
    }

    void tipGoesWithItsButton_data()
    {
        QTest::addColumn<bool>("moved"); // out of the form, as a panel switch hides the slots; else made invisible
        QTest::newRow("moved out of the form") << true;
        QTest::newRow("made invisible") << false;
    }

    void tipGoesWithItsButton()
    {
        QFETCH(bool, moved);
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("calc")));
        // The host's Click handler speaks for longer than the tip delay: the count started by the pointer's
        // coming runs out inside it, and the click then kills the timer that would have removed the tip.
        connect(button, &CustomControl::clicked, button, [] { QTest::qWait(tipDelay + 200); });
        rest(fixture, button);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        QVERIFY(shownTip());

        // The form is 300 pixels high, so moving the button to y = 310 clips it away without
        // hiding the widget itself. Either way the tip has to go at once, as nothing waits before
        // the check.
        if (moved)
            button->widget()->move(10, fixture.form->height() + 10);
        else
            button->setPropertyValue(u"Visible", false);

        QVERIFY(!shownTip());
    }

    void tipKeepsTheCaptionItWasMadeWith()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("NOTEPAD.EXE")));
        rest(fixture, button);
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        button->setPropertyValue(u"Caption", QStringLiteral("NOTEPAD"));
        // Longer than the whole delay, so a tip made anew with the new caption would show by then.
        QTest::qWait(tipDelay + 100);

        QCOMPARE(tipText(shownTip()), QStringLiteral("NOTEPAD.EXE"));
    }

    void noTipWithoutToolTip()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Caption"), QStringLiteral("calc") } });

        rest(fixture, button);
        QTest::qWait(2 * tipDelay);

        QVERIFY(!shownTip());
    }

    void tipStaysInsideTheScreen_data()
    {
        QTest::addColumn<bool>("nearRight");
        QTest::addColumn<bool>("nearBottom");
        QTest::newRow("right edge") << true << false;
        QTest::newRow("bottom edge") << false << true;
        QTest::newRow("bottom right corner") << true << true;
    }

    void tipStaysInsideTheScreen()
    {
        QFETCH(bool, nearRight);
        QFETCH(bool, nearBottom);
        LaunchFixture fixture;
        CustomControl *button = fixture.button(tipButton(QStringLiteral("a rather long program name")));
        const QPoint pointer = centreOf(button);
        // An edge under test is put too close for the tip: hanging 22 pixels below the pointer, it
        // cannot fit above an edge 5 pixels below, and the long caption needs more than 20 pixels
        // of width. The other edge lies at 4000, far enough to play no part.
        const QSize screen(nearRight ? pointer.x() + 20 : 4000, nearBottom ? pointer.y() + 5 : 4000);
        fixture.fakes.probe->setScreenSize(screen);

        rest(fixture, button);
        QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2 * tipDelay);

        const QRect tip = shownTip()->geometry();
        // right() is the last column inside the tip, so one more must equal the screen width.
        if (nearRight)
            QCOMPARE(tip.right() + 1, screen.width());
        else
            QCOMPARE(tip.left(), pointer.x());
        if (nearBottom)
            QCOMPARE(tip.bottom() + 1, screen.height());
        else
            QCOMPARE(tip.top(), pointer.y() + 22);
    }
};

QTEST_MAIN(ToolTipTest)
#include "ToolTipTest.moc"
