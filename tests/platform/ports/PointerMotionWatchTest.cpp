// Runs on a private X server. xdotool's relative moves go through the server's test pointer device, as a user's
// mouse does; its absolute moves put the pointer somewhere without any device moving. No step waits for time to
// pass: xdotool has finished with the server when it exits, and settle() brings everything the server did to this
// program before it looks.
#include "platform/ports/PointerMotionWatch.h"
#include "platform/ports/ProcSystemProbe.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A round trip on Qt's own connection: every event the server sent before it has arrived; one pass of the event
// loop then hands them all to the event filters.
void settle()
{
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    QCoreApplication::processEvents();
}

void xdotool(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(u' ').toStdString();
    settle();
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

bool motionArrives(PointerMotionWatch &watch)
{
    settle();
    return watch.mayHaveMoved();
}

} // namespace

TEST(PointerMotionWatch, OnlyAMovedPointerIsAskedForAgain)
{
    putPointer(10, 10);
    PointerMotionWatch watch;
    EXPECT_TRUE(watch.mayHaveMoved()) << "the first question always asks";
    settle();
    EXPECT_FALSE(watch.mayHaveMoved());
    EXPECT_FALSE(watch.mayHaveMoved());

    movePointerBy(290, 190);
    EXPECT_TRUE(motionArrives(watch));
    settle();
    EXPECT_FALSE(watch.mayHaveMoved()) << "listening again after the motion was reported";

    movePointerBy(-1, 0);
    EXPECT_TRUE(motionArrives(watch));
}

TEST(PointerMotionWatch, TheProbeAnswersWhereThePointerIs)
{
    ProcSystemProbe probe;
    putPointer(123, 45);
    EXPECT_EQ(probe.cursorPosition(), QPoint(123, 45));
    settle();
    EXPECT_EQ(probe.cursorPosition(), QPoint(123, 45));
    movePointerBy(277, 255);
    EXPECT_EQ(probe.cursorPosition(), QPoint(400, 300));
}

TEST(PointerMotionWatch, APointerPutOntoOrOffHerWindowIsSeen)
{
    QWidget window;
    window.setGeometry(0, 0, 100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    putPointer(300, 300);
    PointerMotionWatch watch;
    watch.mayHaveMoved();
    settle();
    ASSERT_FALSE(watch.mayHaveMoved());

    putPointer(50, 50);
    EXPECT_TRUE(motionArrives(watch)) << "entering";
    settle();
    ASSERT_FALSE(watch.mayHaveMoved());
    putPointer(300, 300);
    EXPECT_TRUE(motionArrives(watch)) << "leaving";
}

TEST(PointerMotionWatch, AWatchedPointerCallsOnceAtItsNextMotion)
{
    ProcSystemProbe probe;
    putPointer(200, 200);
    probe.cursorPosition();
    settle();
    int calls = 0;
    ASSERT_TRUE(probe.watchPointer([&] { ++calls; }));
    settle();
    EXPECT_EQ(calls, 0) << "a still pointer calls nothing";

    movePointerBy(5, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(probe.watchPointer([&] { ++calls; })) << "once moved, the position must be asked for first";
    movePointerBy(5, 0);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe.cursorPosition(), QPoint(210, 200));
}
