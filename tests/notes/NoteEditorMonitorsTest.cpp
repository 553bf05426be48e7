// Two monitors side by side, the right one shorter: the note editor with no saved place opens in the middle of the
// monitor she is on, or of the primary monitor while she is hidden, wholly on it.
#include "NoteDeskFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class NoteEditorMonitorsTest : public QObject {
    Q_OBJECT

private slots:
    void opensInTheMiddleOfHerMonitor_data()
    {
        QTest::addColumn<bool>("herWindowShown");
        QTest::addColumn<int>("monitor");
        QTest::newRow("on the right") << true << 1;
        QTest::newRow("hidden") << false << 0;
    }
    void opensInTheMiddleOfHerMonitor()
    {
        QFETCH(bool, herWindowShown);
        QFETCH(int, monitor);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        NoteDeskFixture f;
        f.mainWindow.resize(200, 100);
        f.mainWindow.move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(100, 50));
        if (herWindowShown)
            f.mainWindow.show();

        NoteEditor &editor = f.desk->editor();
        editor.openFor(2, QString(), QString(), QStringLiteral("text of note 2"));
        QVERIFY(editor.isVisible());
        const QRect area = QGuiApplication::screens().at(monitor)->availableGeometry();
        const QRect frame = editor.frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        QVERIFY2(
            (frame.center() - area.center()).manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }
};

QTEST_MAIN(NoteEditorMonitorsTest)
#include "NoteEditorMonitorsTest.moc"
