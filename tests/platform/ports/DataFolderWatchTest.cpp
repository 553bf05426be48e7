/*
 * Checks which changes in a data folder are announced by the watch's fileChanged signal, under
 * what name, and when. A table-driven test carries out small scripted changes on a real temporary
 * folder, waits past the settling time and compares the collected names with the expected list. A
 * second test writes one file in pieces and expects silence until the writing stops. Both need a
 * running event loop, which the waiting calls provide.
 */
#include "platform/ports/DataFolderWatch.h"
#include "tests/support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

// Each change is made the way a program would make it, and the names reported once it settles are compared.
class DataFolderWatchTest : public QObject {
    Q_OBJECT

private:
    // It stands outside the private slots so that Qt Test does not run it as a test. The file is
    // truncated and written in place, and closed on return, so the bytes are on their way to the
    // watch before the next step.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    // A change is a list of steps parted by a comma and a space; each step is a verb followed by
    // its paths, relative to the data folder. An empty list means that nothing may be reported.
    void reportsHerFilesOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("a note rewritten in place") << u"write PST1.INI"_qs << QStringList { u"PST1.INI"_qs };
        QTest::newRow("a note replaced by rename")
            << u"rename .syncthing.PST2.INI.tmp PST2.INI"_qs << QStringList { u"PST2.INI"_qs };
        QTest::newRow("a note deleted") << u"delete PST3.INI"_qs << QStringList { u"PST3.INI"_qs };
        // The file on disk keeps its lower-case name, but the report uses the upper-case form, so
        // pst4.ini arrives as PST4.INI.
        QTest::newRow("a name in another case") << u"write pst4.ini"_qs << QStringList { u"PST4.INI"_qs };
        QTest::newRow("the marks file") << u"write DAY_MARK.DAT"_qs << QStringList { u"DAY_MARK.DAT"_qs };
        QTest::newRow("the settings file") << u"write TAVISUP.INI"_qs << QStringList { u"TAVISUP.INI"_qs };
        QTest::newRow("a day in the day folder")
            << u"write DAY/20240420.DAY"_qs << QStringList { u"DAY/20240420.DAY"_qs };
        // Two steps: the existing DAY folder is replaced by a lower-case day, then a file is
        // written there at once. The report still reads DAY/20240421.DAY.
        QTest::newRow("a day in a day folder made later")
            << u"mkdir day, write day/20240421.day"_qs << QStringList { u"DAY/20240421.DAY"_qs };
        QTest::newRow("a sync tool's temporary file") << u"write .syncthing.PST1.INI.tmp"_qs << QStringList();
        QTest::newRow("another tool's temporary file") << u"write PST1.INI.~sync"_qs << QStringList();
        QTest::newRow("another file") << u"write notes.txt"_qs << QStringList();
        QTest::newRow("a sixth note") << u"write PST6.INI"_qs << QStringList();
        QTest::newRow("a conflict copy") << u"write PST1.sync-conflict-20270104-130501.INI"_qs << QStringList();
        QTest::newRow("a day-like name outside the day folder") << u"write 20240420.DAY"_qs << QStringList();
    }
    void reportsHerFilesOnly()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, reported);
        TempProgramDir directory;
        QVERIFY(QDir().mkpath(directory.filePath(u"DAY"_qs)));
        // The files that the delete and rename rows need are made before the watch exists, so that
        // making them does not count as a change.
        write(directory.filePath(u"PST3.INI"_qs), "old");
        write(directory.filePath(u".syncthing.PST2.INI.tmp"_qs), "arrived");
        DataFolderWatch watch(directory.path());
        QSignalSpy spy(&watch, &DataFolderWatch::fileChanged);

        for (const QString &step : change.split(u", "_qs)) {
            const QStringList words = step.split(u' ');
            if (words[0] == u"write") {
                write(directory.filePath(words[1]), "text");
            } else if (words[0] == u"rename") {
                QVERIFY(std::rename(qPrintable(directory.filePath(words[1])), qPrintable(directory.filePath(words[2])))
                        == 0);
            } else if (words[0] == u"delete") {
                QVERIFY(QFile::remove(directory.filePath(words[1])));
            } else if (words[0] == u"mkdir") {
                QVERIFY(QDir(directory.filePath(u"DAY"_qs)).removeRecursively());
                QVERIFY(QDir().mkpath(directory.filePath(words[1])));
            }
        }
        // Her files are reported once each; nothing else is reported in the time they take to settle.
        QTest::qWait(DataFolderWatch::settleMilliseconds + 200);
        QStringList names;
        for (const QList<QVariant> &signal : spy)
            names << signal.at(0).toString();
        // Whole lists are compared, so a file reported twice fails just as a missing or wrong name
        // does.
        QCOMPARE(names, reported);
    }

    // A file a sync tool writes piece by piece is reported once, after its last piece.
    void aFileBeingWrittenIsReportedOnceItSettles()
    {
        TempProgramDir directory;
        DataFolderWatch watch(directory.path());
        QSignalSpy spy(&watch, &DataFolderWatch::fileChanged);
        QFile file(directory.filePath(u"PST1.INI"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int piece = 0; piece < 5; ++piece) {
            file.write("piece ");
            // Without the flush the short pieces would stay in QFile's buffer and reach the disk
            // together at the close.
            file.flush();
            // Each pause is a sixth of the settling time, too short for the file to count as
            // settled, so the count must still be 0.
            QTest::qWait(DataFolderWatch::settleMilliseconds / 6);
            QCOMPARE(spy.size(), 0);
        }
        file.close();
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), u"PST1.INI");
    }
};

// The guiless main makes a QCoreApplication, which gives the event loop that signals and timers
// need without asking for a display.
QTEST_GUILESS_MAIN(DataFolderWatchTest)
#include "DataFolderWatchTest.moc"
