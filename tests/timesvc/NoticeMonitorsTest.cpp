// Two monitors side by side, the right one shorter: a notice opens on the monitor she is on, at its place from that
// monitor's corner, wholly on it; on the primary monitor while she is hidden.
#include "platform/forms/Twips.h"
#include "tests/support/TestContext.h"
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
        her.resize(200, 100);
        her.move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(100, 50));
        if (herWindowShown)
            her.show();
        Notices notices(t.context, callIndex, her);
        notices.show(kind);
        NoticeWindow *window = notices.window(kind);
        QVERIFY(window);
        const QRect area = QGuiApplication::screens().at(monitor)->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(window->frameGeometry().x()).arg(window->frameGeometry().y())));
        // Where the place fits on the monitor, the notice is at it.
        const QPoint place = area.topLeft() + Twips::toPixels(noticeLook(kind).placeTwips);
        if (area.contains(QRect(place, window->frameGeometry().size())))
            QCOMPARE(window->pos(), place);
    }
};

QTEST_MAIN(NoticeMonitorsTest)
#include "NoticeMonitorsTest.moc"
