// Two monitors side by side, the right one shorter: the note editor with no saved place opens in the middle of the
// monitor she is on, or of the primary monitor while she is hidden, wholly on it.
#include "NoteDeskFixture.h"
#include "tests/support/TwoMonitors.h"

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
        TwoMonitors::placeHer(f.mainWindow, herWindowShown);

        NoteEditor &editor = f.desk->editor();
        editor.openFor(2, QString(), QString(), QStringLiteral("text of note 2"));
        QVERIFY(editor.isVisible());
        const QString wrong = TwoMonitors::misplaced(editor.frameGeometry(), monitor, TwoMonitors::Centred::Yes);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(NoteEditorMonitorsTest)
#include "NoteEditorMonitorsTest.moc"
