// Runs on a private X server. xdotool's relative moves go through the server's test pointer device, as a user's
// mouse does; its absolute moves put the pointer somewhere without any device moving.
#include "platform/ports/PointerMotionWatch.h"
#include "platform/ports/ProcSystemProbe.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper; the calling test is marked as failed but carries on.
void xdotool(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(u' ').toStdString();
}

void putPointer(int x, int y)
{
    xdotool({ QStringLiteral("mousemove"), QString::number(x), QString::number(y) });
}

void movePointerBy(int dx, int dy)
{
    // The "--" ends the options, so a negative distance such as -1 is not taken for one.
    xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx), QString::number(dy) });
}

// Processes events until the watch reports motion, for at most two seconds.
bool motionArrives(PointerMotionWatch &watch)
{
    // The wait comes before each question because motion reaches the watch through events; 100
    // rounds of 20 ms make the two seconds.
    for (int waited = 0; waited < 2000; waited += 20) {
        QTest::qWait(20);
        if (watch.mayHaveMoved())
            return true;
    }
    return false;
}

} // namespace

TEST(PointerMotionWatch, OnlyAMovedPointerIsAskedForAgain)
{
    putPointer(10, 10);
    PointerMotionWatch watch;
    EXPECT_TRUE(watch.mayHaveMoved()) << "the first question always asks";
    QTest::qWait(200);
    EXPECT_FALSE(watch.mayHaveMoved());
    EXPECT_FALSE(watch.mayHaveMoved());

    movePointerBy(290, 190);
    EXPECT_TRUE(motionArrives(watch));
    // Lets events still under way from the move arrive first, so the answer below speaks of a
    // pointer at rest.
    QTest::qWait(200);
    EXPECT_FALSE(watch.mayHaveMoved()) << "listening again after the motion was reported";

    // A single pixel has to be enough.
    movePointerBy(-1, 0);
    EXPECT_TRUE(motionArrives(watch));
}

TEST(PointerMotionWatch, TheProbeAnswersWhereThePointerIs)
{
    ProcSystemProbe probe;
    putPointer(123, 45);
    QTest::qWait(200);
    EXPECT_EQ(probe.cursorPosition(), QPoint(123, 45));
    QTest::qWait(200);
    EXPECT_EQ(probe.cursorPosition(), QPoint(123, 45));
    // From (123, 45) this leads to (400, 300), the position awaited below.
    movePointerBy(277, 255);
    QPoint seen;
    for (int waited = 0; waited < 2000 && seen != QPoint(400, 300); waited += 20) {
        QTest::qWait(20);
        seen = probe.cursorPosition();
    }
    EXPECT_EQ(seen, QPoint(400, 300));
}

// These absolute moves involve no device motion, so what the watch can notice is the pointer
// crossing the edge of the window, which covers 0 to 99 both ways.
TEST(PointerMotionWatch, APointerPutOntoOrOffHerWindowIsSeen)
{
    QWidget window;
    window.setGeometry(0, 0, 100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    putPointer(300, 300);
    QTest::qWait(200);
    PointerMotionWatch watch;
    // Uses up the first answer, which is true whether or not anything moved.
    watch.mayHaveMoved();
    QTest::qWait(200);
    ASSERT_FALSE(watch.mayHaveMoved());

    putPointer(50, 50);
    EXPECT_TRUE(motionArrives(watch)) << "entering";
    QTest::qWait(200);
    ASSERT_FALSE(watch.mayHaveMoved());
    putPointer(300, 300);
    EXPECT_TRUE(motionArrives(watch)) << "leaving";
}

TEST(PointerMotionWatch, AWatchedPointerCallsOnceAtItsNextMotion)
{
    ProcSystemProbe probe;
    putPointer(200, 200);
    QTest::qWait(200);
    // The position has to be asked for before a watch is accepted, as the refusal further down
    // shows.
    probe.cursorPosition();
    QTest::qWait(200);
    int calls = 0;
    ASSERT_TRUE(probe.watchPointer([&] { ++calls; }));
    QTest::qWait(200);
    EXPECT_EQ(calls, 0) << "a still pointer calls nothing";

    movePointerBy(5, 0);
    for (int waited = 0; waited < 2000 && calls == 0; waited += 20)
        QTest::qWait(20);
    // The callback is spent after one motion. The second move below must trigger neither it nor
    // the refused one, so the count stays at 1.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(probe.watchPointer([&] { ++calls; })) << "once moved, the position must be asked for first";
    movePointerBy(5, 0);
    QTest::qWait(200);
    EXPECT_EQ(calls, 1);
    // Two moves of 5 from x = 200 give 210: the move that called nobody still counts in the
    // position.
    EXPECT_EQ(probe.cursorPosition(), QPoint(210, 200));
}
