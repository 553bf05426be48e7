/*
 * Drives a real FileChooser window with clicks, key presses and hand-emitted signals, then checks
 * its layout, its file filtering and the path it returns. Before each test the same small set of
 * empty files is written into one temporary folder; the test then calls open() to build and show
 * the chooser there and reads the outcome from its widgets or from result(). The chooser stays in
 * a member until cleanup(), so the helpers that click on files work only after open().
 */
#include "notes/FileChooser.h"
#include "platform/forms/DirectoryList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps the row order, so comparing the result checks the sorting of the list as well as its
// content.
QStringList texts(const QListWidget &list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row)->text();
    return items;
}

QStringList patterns(const QComboBox &box)
{
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items << box.itemText(row);
    return items;
}

} // namespace

class FileChooserTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Null until open() runs and again after cleanup(). fileItem() and clickFile() dereference it
    // without a check.
    std::unique_ptr<FileChooser> m_chooser;

    QString folder() const { return m_folder.path(); }
    // Makes the parent folders first because QFile::open() does not; sub/inner.wav thus creates
    // the subfolder. A failed QVERIFY returns from this helper only, and the caller carries on.
    void touch(const QString &relative)
    {
        QDir(folder()).mkpath(QFileInfo(folder() + u'/' + relative).path());
        QFile file(folder() + u'/' + relative);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FileChooser &open()
    {
        m_chooser = std::make_unique<FileChooser>(folder(), folder() + u'/', nullptr);
        m_chooser->show();
        return *m_chooser;
    }
    QListWidgetItem *fileItem(const QString &name)
    {
        const QList<QListWidgetItem *> found = m_chooser->fileList()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickFile(const QString &name, bool twice = false)
    {
        QListWidget *list = m_chooser->fileList();
        QListWidgetItem *item = fileItem(name);
        QVERIFY(item);
        // visualItemRect() is in viewport coordinates, so the events go to the viewport and not to
        // the list itself.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        // The names mix upper and lower case so that *.WAV has to match bell.wav too. The dot file
        // and the file in sub must stay out of the list.
        for (const char16_t *name : { u"HAIT.WAV", u"bell.wav", u"memo.txt", u"tool.EXE", u"a.jpg", u"b.BMP", u"readme",
                                      u"sub/inner.wav", u".hidden.wav" })
            touch(QString::fromUtf16(name));
    }
    void cleanup()
    {
        m_chooser.reset();
        // removeRecursively() deletes the folder itself as well, so it is made again.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
    }

    void opensOnTheWavPatternWithAnEmptyName()
    {
        FileChooser &chooser = open();
        QCOMPARE(chooser.objectName(), u"Form7");
        QCOMPARE(chooser.windowTitle(), u"実行したいﾌｧｲﾙを選んでね。♪");
        QCOMPARE(chooser.pos(), QPoint(108, 177));
        QCOMPARE(chooser.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(patterns(*chooser.patternBox()),
                 (QStringList { u"*.WAV"_qs, u"*.TXT"_qs, u"*.EXE"_qs, u"*.JPG;*.BMP"_qs }));
        QCOMPARE(chooser.patternBox()->currentText(), u"*.WAV");
        QCOMPARE(chooser.nameBox()->text(), QString());
        QCOMPARE(chooser.directoryList()->path(), folder());
        QCOMPARE(chooser.filesDirectory(), folder());
        // Sorting ignores case: by character code, H (72) would come before b (98) and put
        // HAIT.WAV first.
        QCOMPARE(texts(*chooser.fileList()), (QStringList { u"bell.wav"_qs, u"HAIT.WAV"_qs }));
        QVERIFY(patterns(*chooser.driveList()).contains(u"/"));
        QCOMPARE(chooser.okButton()->text(), u"OK");
        QCOMPARE(chooser.cancelButton()->text(), u"ｷｬﾝｾﾙ");

        const struct {
            QWidget *widget;
            QRect geometry;
        } places[] = {
            { chooser.driveList(), { 8, 8, 137, 26 } },       { chooser.directoryList(), { 8, 40, 137, 102 } },
            { chooser.patternBox(), { 8, 160, 137, 26 } },    { chooser.nameBox(), { 160, 8, 137, 27 } },
            { chooser.fileList(), { 160, 40, 137, 146 } },    { chooser.okButton(), { 304, 112, 65, 33 } },
            { chooser.cancelButton(), { 304, 152, 65, 33 } },
        };
        for (const auto &place : places)
            QCOMPARE(place.widget->geometry(), place.geometry);

        const QList<QWidget *> order { chooser.patternBox(),  chooser.driveList(), chooser.directoryList(),
                                       chooser.nameBox(),     chooser.fileList(),  chooser.okButton(),
                                       chooser.cancelButton() };
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            QWidget *next = order[i]->nextInFocusChain();
            // Inner widgets such as a list's viewport sit in the same chain but pass the focus to
            // their owner or take none, so they are skipped.
            while (next->focusProxy() || next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            QCOMPARE(next, order[i + 1]);
        }
    }

    // An empty name makes OK do nothing: the window stays open and the result stays empty.
    void okNeedsAName()
    {
        FileChooser &chooser = open();
        QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.result(), QString());
    }

    // The click and double rows need a name that the opening *.WAV pattern lists. The other rows
    // type the name, which need not exist on disk.
    void pickedOrTypedNamesJoinTheListedFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("relativeResult");
        QTest::newRow("click, then OK") << "click"
                                        << "HAIT.WAV"
                                        << "/HAIT.WAV";
        QTest::newRow("double click") << "double"
                                      << "bell.wav"
                                      << "/bell.wav";
        QTest::newRow("typed, then Enter") << "enter"
                                           << "missing.wav"
                                           << "/missing.wav";
        // A typed absolute path gets no special treatment: folder, separator and text are simply
        // joined, which gives the double slash.
        QTest::newRow("typed with a folder of its own") << "enter"
                                                        << "/etc/passwd"
                                                        << "//etc/passwd";
        QTest::newRow("typed with blanks") << "ok"
                                           << "a b.txt"
                                           << "/a b.txt";
    }
    void pickedOrTypedNamesJoinTheListedFolder()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, relativeResult);
        FileChooser &chooser = open();
        if (how == u"click") {
            clickFile(name);
            QCOMPARE(chooser.nameBox()->text(), name);
            QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
        } else if (how == u"double") {
            clickFile(name, true);
        } else {
            chooser.nameBox()->setText(name);
            if (how == u"enter")
                QTest::keyClick(chooser.nameBox(), Qt::Key_Return);
            else
                QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
        }
        QVERIFY(!chooser.isVisible());
        // FileChooser::result() returns the path and hides the QDialog function of the same name,
        // so the exit code needs the qualified call.
        QCOMPARE(chooser.QDialog::result(), int(QDialog::Accepted));
        QCOMPARE(chooser.result(), folder() + relativeResult);
    }

    void cancelAndTheCloseBoxGiveNothing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("ｷｬﾝｾﾙ") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }
    void cancelAndTheCloseBoxGiveNothing()
    {
        QFETCH(int, way);
        FileChooser &chooser = open();
        // A name is filled in first, so an empty result shows that leaving the window this way
        // drops it.
        chooser.nameBox()->setText(u"HAIT.WAV"_qs);
        if (way == 0)
            QTest::mouseClick(chooser.cancelButton(), Qt::LeftButton);
        else if (way == 1)
            chooser.close();
        else
            QTest::keyClick(chooser.nameBox(), Qt::Key_Escape);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.result(), QString());
    }

    // Editing the pattern text does not refilter by itself, but the edited text is used the next
    // time the folder changes.
    void patternsRefilterOnAPickOrAFolderChange()
    {
        FileChooser &chooser = open();
        chooser.patternBox()->setEditText(u"*.TXT"_qs);
        QCOMPARE(texts(*chooser.fileList()), (QStringList { u"bell.wav"_qs, u"HAIT.WAV"_qs }));

        // End goes to the last row, which is sub, and Return enters it. The file list is then
        // empty because inner.wav does not match the typed *.TXT.
        QTest::keyClick(chooser.directoryList(), Qt::Key_End);
        QTest::keyClick(chooser.directoryList(), Qt::Key_Return);
        QCOMPARE(chooser.directoryList()->path(), folder() + u"/sub"_qs);
        QCOMPARE(texts(*chooser.fileList()), QStringList());
        chooser.directoryList()->setPath(u"/"_qs, folder());
        QCOMPARE(texts(*chooser.fileList()), QStringList { u"memo.txt"_qs });

        chooser.patternBox()->setCurrentIndex(3);
        // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the
        // user, so the test emits it. Entry 3 holds two patterns split at the semicolon and finds
        // both pictures.
        emit chooser.patternBox()->activated(3);
        QCOMPARE(texts(*chooser.fileList()), (QStringList { u"a.jpg"_qs, u"b.BMP"_qs }));
        chooser.patternBox()->setCurrentIndex(2);
        emit chooser.patternBox()->activated(2);
        QCOMPARE(texts(*chooser.fileList()), QStringList { u"tool.EXE"_qs });
    }

    // With sub as the only subfolder, the last row is sub and the one before it is the open
    // folder. Trimming lets the rows carry indentation.
    void folderListShowsTheWayDownAndTheSubfolders()
    {
        FileChooser &chooser = open();
        const QStringList items = texts(*chooser.directoryList());
        QCOMPARE(items.last().trimmed(), u"sub");
        QCOMPARE(items.at(items.size() - 2).trimmed(), QFileInfo(folder()).fileName());
        QCOMPARE(items.first(), chooser.driveList()->currentText());
        QVERIFY(!items.join(u' ').contains(u".hidden"));
    }

    // The root already ends in a separator, so joining must not add another: / and NAME.EXT give
    // /NAME.EXT, not //NAME.EXT.
    void aRootKeepsItsOneSeparator()
    {
        FileChooser &chooser = open();
        const int root = chooser.driveList()->findText(u"/"_qs);
        chooser.driveList()->setCurrentIndex(root);
        emit chooser.driveList()->activated(root);
        QCOMPARE(chooser.directoryList()->path(), u"/");
        QCOMPARE(chooser.filesDirectory(), u"/");
        chooser.nameBox()->setText(u"NAME.EXT"_qs);
        QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
        QCOMPARE(chooser.result(), u"/NAME.EXT");
    }

    void activationClearsTheName()
    {
        FileChooser &chooser = open();
        // The text has to be in place before the window turns active, since activation is what
        // clears it.
        chooser.nameBox()->setText(u"typed"_qs);
        chooser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QCOMPARE(chooser.nameBox()->text(), QString());
    }
};

QTEST_MAIN(FileChooserTest)
#include "FileChooserTest.moc"
