// Two monitors side by side, the right one shorter: a notice opens on the monitor she is on, at its place from that
// monitor's corner, wholly on it; on the primary monitor while she is hidden.
#include "platform/forms/Twips.h"
#include "tests/support/TestContext.h"
#include "tests/support/TwoMonitors.h"
#include "timesvc/NoticeLook.h"
#include "timesvc/NoticeWindow.h"
#include "timesvc/Notices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

Q_DECLARE_METATYPE(NoticeKind)

class NoticeMonitorsTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnHerMonitor_data()
    {
        QTest::addColumn<NoticeKind>("kind");
        QTest::addColumn<bool>("herWindowShown");
        QTest::addColumn<int>("monitor");
        for (NoticeKind kind :
             { NoticeKind::Alarm, NoticeKind::Break, NoticeKind::WeeklyCall, NoticeKind::AnnualCall }) {
            const QByteArray name = QByteArray::number(static_cast<int>(kind));
            QTest::newRow(("on the right " + name).constData()) << kind << true << 1;
            QTest::newRow(("hidden " + name).constData()) << kind << false << 0;
        }
    }
    void opensOnHerMonitor()
    {
        QFETCH(NoticeKind, kind);
        QFETCH(bool, herWindowShown);
        QFETCH(int, monitor);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        TestContext t;
        int callIndex = 0;
        QWidget her;
        TwoMonitors::placeHer(her, herWindowShown);
        Notices notices(t.context, callIndex, her);
        notices.show(kind);
        NoticeWindow *window = notices.window(kind);
        QVERIFY(window);
        const QString wrong = TwoMonitors::misplaced(window->frameGeometry(), monitor, TwoMonitors::Centred::No);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QRect area = TwoMonitors::area(monitor);
        // Where the place fits on the monitor, the notice is at it.
        const QPoint place = area.topLeft() + Twips::toPixels(noticeLook(kind).placeTwips);
        if (area.contains(QRect(place, window->frameGeometry().size())))
            QCOMPARE(window->pos(), place);
    }
};

QTEST_MAIN(NoticeMonitorsTest)
#include "NoticeMonitorsTest.moc"
