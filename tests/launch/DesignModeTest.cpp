// What the launch library offers the design environment, and what it tells every host: the model, the resources,
// the about box and the counting of uses.
#include "LaunchFixture.h"

#include "platform/text/Cp932.h"
#include "platform/win/WinHost.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLibrary>
#include <QTest>
#include <QTimer>

namespace {

// Recognises a dialog by its object name, which holds the window's class name here. Hidden dialogs
// are left out, so a closed box no longer counts even if its widget still exists.
QList<QWidget *> shownDialogs()
{
    QList<QWidget *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"dialog" && widget->isVisible())
            dialogs.append(widget);
    }
    return dialogs;
}

// Reads the text as code page 932 bytes and decodes it. The buffer starts zeroed, so a call that
// writes nothing yields an empty string; text beyond the 256 bytes, terminator included, does not
// fit.
QString itemText(HWND window)
{
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return Cp932::decode(text);
}

// Searches children at any depth and returns the first match, or null when there is none.
QWidget *childOfClass(QWidget *parent, const QString &className)
{
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (child->objectName() == className)
            return child;
    }
    return nullptr;
}

// Samples the single pixel at (20, 18) and takes any colour other than the button face for an
// icon. An icon with the face colour at that point would be missed.
bool drawsAnIcon(CustomControl *button)
{
    const QImage face = LaunchFixture::face(button);
    const COLORREF colour = GetSysColor(COLOR_BTNFACE);
    return face.pixel(20, 18) != qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Copies the bytes out of the library's resource, so the result does not depend on that memory. A
// resource that is not found gives an empty array.
QByteArray resource(UINT type, UINT id)
{
    size_t size = 0;
    const void *data = FindResourceData(LaunchFixture::instance(), type, id, nullptr, &size);
    return data ? QByteArray(static_cast<const char *>(data), static_cast<qsizetype>(size)) : QByteArray();
}

// Starts at the highest byte and shifts each lower one in: 1C 00 at width 2 gives 0, then 28. The
// cast to quint8 keeps bytes from 80 up from being sign-extended. The caller has to keep at +
// width within the array, and width at 4 or less.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

} // namespace

class DesignModeTest : public QObject {
    Q_OBJECT

private slots:
    void aboutClassExistsOnlyForTheDesignEnvironment_data()
    {
        QTest::addColumn<HostMode>("mode");
        QTest::addColumn<bool>("registered");
        QTest::newRow("running program") << HostMode::Run << false;
        QTest::newRow("design environment") << HostMode::Design << true;
    }

    // The class is looked up once the fixture has been set up for the mode. Only whether it is
    // found matters, so no structure is passed to be filled in.
    void aboutClassExistsOnlyForTheDesignEnvironment()
    {
        QFETCH(HostMode, mode);
        QFETCH(bool, registered);
        LaunchFixture fixture(mode);

        QCOMPARE(bool(GetClassInfo(LaunchFixture::instance(), "AboutClass", nullptr)), registered);
    }

    void designedButtonsTakeNoFilesAndShowNoTip()
    {
        LaunchFixture fixture(HostMode::Design);
        CustomControl *button = fixture.button({ { QStringLiteral("ToolTip"), true } });

        QVERIFY(!LaunchFixture::drop(button->widget(), { fixture.file(QStringLiteral("tool"), true) }));
        // The faked cursor position and the mouse event name the same point, so both agree that
        // the pointer rests on the button.
        fixture.fakes.probe->setCursorPosition(button->widget()->mapToGlobal(QPoint(20, 20)));
        LaunchFixture::moveMouse(button->widget(), QPoint(20, 20));
        // Gives a tip time to appear before the check that no visible top-level window of class
        // "static" exists.
        QTest::qWait(1200);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!(widget->objectName() == u"static" && widget->isVisible()));
    }

    void aboutBoxOpensOnceAndShowsTheVersion()
    {
        LaunchFixture fixture(HostMode::Design);
        fixture.fakes.probe->setScreenSize(QSize(1280, 1024));
        CustomControl *button = fixture.button();
        QCOMPARE(button->propertyValue(u"(情報)").toString(), QStringLiteral("\"...\"をクリックしてください"));

        int dialogsSeen = 0;
        QStringList texts;
        QRect frame;
        // Runs from a timer started before the popup is opened, so the box is inspected even if
        // openPropertyPopup returns only after it closes. dialogsSeen stays 0 if no dialog is
        // there, which makes the wait below fail.
        const auto inspectAndClose = [&] {
            QList<QWidget *> dialogs = shownDialogs();
            dialogsSeen = static_cast<int>(dialogs.size());
            if (dialogs.isEmpty())
                return;
            // A second "..." while the box is open opens nothing more.
            button->openPropertyPopup(u"(情報)");
            // Lets a second box appear, if one were coming, before the dialogs are counted again.
            QCoreApplication::processEvents();
            dialogsSeen = static_cast<int>(shownDialogs().size());
            const HWND dialog = WinHost::window(dialogs[0]);
            texts = QStringList { dialogs[0]->windowTitle() };
            for (int id : { 1000, 1001, 1003, 1004 })
                texts.append(itemText(GetDlgItem(dialog, id)));
            // The "Version" label is found by its text instead of an id. Each match adds an entry,
            // so a missing or a second label would both break the comparison.
            for (QWidget *child : dialogs[0]->findChildren<QWidget *>()) {
                if (itemText(WinHost::window(child)) == u"Version")
                    texts.append(QStringLiteral("Version"));
            }
            frame = dialogs[0]->frameGeometry();
            QTest::mouseClick(childOfClass(dialogs[0], QStringLiteral("button")), Qt::LeftButton);
        };
        QTimer::singleShot(200, inspectAndClose);
        button->openPropertyPopup(u"(情報)");
        QTRY_VERIFY(dialogsSeen > 0);

        QCOMPARE(dialogsSeen, 1);
        QCOMPARE(texts,
                 (QStringList { QStringLiteral("バージョン情報"), QStringLiteral("Tavisu Launch Button Custom Control"),
                                QStringLiteral("Copyright (C) The Tavisu authors"), QStringLiteral("Tavisu"),
                                QStringLiteral("0.82.001"), QStringLiteral("Version") }));
        // Centred across, but with only a third of the free height above it: a frame 124 high
        // would start at (1024 - 124) / 3 = 300.
        QCOMPARE(frame.topLeft(), QPoint((1280 - frame.width()) / 2, (1024 - frame.height()) / 3));
        QTRY_VERIFY(shownDialogs().isEmpty());

        // Once the host has closed the popup, "..." opens the box again.
        dialogsSeen = 0;
        QTimer::singleShot(200, [&] {
            dialogsSeen = static_cast<int>(shownDialogs().size());
            if (dialogsSeen)
                shownDialogs()[0]->close();
        });
        // Lets the event loop deal with the closed popup first. The timer set above is already
        // running, so the new box has about 150 ms left to appear before it is counted.
        QTest::qWait(50);
        button->openPropertyPopup(u"(情報)");
        QTRY_COMPARE(dialogsSeen, 1);
    }

    void helpIsOfferedForEmbossOnly()
    {
        LaunchFixture fixture(HostMode::Design);
        QDir().mkpath(WinHost::windowsDirectory());
        const QString helpFile = WinHost::windowsDirectory() + QStringLiteral("/LAUNCH.HLP");
        // The temporary creates an empty file and closes it at once, so the help file exists when
        // help is asked for.
        QFile(helpFile).open(QIODevice::WriteOnly);
        CustomControl *button = fixture.button();

        for (const QString &property :
             { QStringLiteral("Path"), QStringLiteral("BackColor"), QStringLiteral("Emboss") })
            button->requestHelp(HelpItem::Property, property);
        button->requestHelp(HelpItem::Event, QStringLiteral("Click"));

        // Four requests were made, but the help file must have been opened exactly once.
        QCOMPARE(fixture.fakes.shell->openedPaths(), QStringList { helpFile });
    }

    // Uses are counted: the fixture's use and the extra load make two. The first release must
    // leave the class and the button's drawing intact, and only the second takes the class away.
    void lastUseEndedReleasesTheAboutClass()
    {
        LaunchFixture fixture(HostMode::Design);
        const QString library = LaunchFixture::libraryPath();
        QVERIFY(fixture.host->loadLibrary(library));
        CustomControl *button = fixture.button({ { QStringLiteral("Style"), 2 } });

        fixture.host->releaseLibrary(library);
        QVERIFY(GetClassInfo(LaunchFixture::instance(), "AboutClass", nullptr));
        // Asks for a new painting after the first release, so that the icon has to be drawn while
        // one use remains.
        InvalidateRect(button->window(), nullptr, FALSE);
        QVERIFY(drawsAnIcon(button));

        // Taken before the last release because the lookup after it still needs the handle.
        const HINSTANCE instance = LaunchFixture::instance();
        fixture.host->releaseLibrary(library);
        QVERIFY(!GetClassInfo(instance, "AboutClass", nullptr));
    }

    void everyVersionGetsTheSameModel()
    {
        QLibrary library(LaunchFixture::libraryPath());
        const auto modelInfo = reinterpret_cast<GETMODELINFOPROC>(library.resolve("VBGETMODELINFO"));
        QVERIFY(modelInfo);
        // The pointers themselves are compared, so the versions 0, 0x0200 and 0xFFFF must get the
        // very same structure, not equal copies.
        const MODELINFO *info = modelInfo(0x0200);
        QCOMPARE(modelInfo(0), info);
        QCOMPARE(modelInfo(0xFFFF), info);
        QCOMPARE(info->version, WORD(0x0200));
        QVERIFY(info->models[0] && !info->models[1]);
        const MODEL &model = *info->models[0];
        QCOMPARE(QByteArray(model.className), QByteArray("LaunchButton"));
        QCOMPARE(QByteArray(model.parentClassName), QByteArray("Button"));
        QCOMPARE(QByteArray(model.defaultName), QByteArray("LaunchBtn"));
        QCOMPARE(model.windowStyle, DWORD(0x0080000B));
        QCOMPARE(model.instanceDataSize, WORD(26));
        int count = 0;
        // The property list ends with a null pointer. The count of 34 also makes index 26, used
        // below, a valid entry.
        while (model.properties[count])
            ++count;
        QCOMPARE(count, 34);
        // The texts lie one after another, each with its terminator, and an empty one ends the
        // list: 15 + 13 + 10 + 1 = 39 bytes. The length is given because a plain conversion would
        // stop at the first terminator.
        QCOMPARE(QByteArray(model.properties[26]->enumTexts, 39),
                 QByteArray("Icon + Caption\0Caption only\0Icon only\0\0", 39));
    }

    void picturesHaveTheirSizesAndColourDepths_data()
    {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("blackAndWhite");
        // For icons only the type and id matter; the test returns before it uses the size and the
        // black-and-white flag.
        for (UINT icon : { 100u, 101u, 102u })
            QTest::addRow("icon %u", icon) << UINT(RT_GROUP_ICON) << icon << QSize(32, 32) << false;
        QTest::newRow("palette") << UINT(RT_BITMAP) << 8000u << QSize(28, 28) << false;
        QTest::newRow("palette pressed") << UINT(RT_BITMAP) << 8001u << QSize(28, 28) << false;
        QTest::newRow("palette monochrome") << UINT(RT_BITMAP) << 8003u << QSize(28, 28) << true;
        QTest::newRow("palette EGA") << UINT(RT_BITMAP) << 8006u << QSize(28, 22) << true;
    }

    void picturesHaveTheirSizesAndColourDepths()
    {
        QFETCH(UINT, type);
        QFETCH(UINT, id);
        QFETCH(QSize, size);
        QFETCH(bool, blackAndWhite);
        LaunchFixture fixture;
        const QByteArray bytes = resource(type, id);
        QVERIFY(!bytes.isEmpty());

        if (type == RT_GROUP_ICON) {
            // Two images: 16 colours at 4 bits, and black and white at 1 bit.
            QCOMPARE(littleEndian(bytes, 4, 2), 2u);
            // The directory entries are 16 bytes long and start at 6 and 22. In each, width and
            // height are the first two bytes, and the bits per pixel are at offset 6, hence 12 and
            // 28.
            QCOMPARE(
                QList<quint32>({ littleEndian(bytes, 6, 1), littleEndian(bytes, 7, 1), littleEndian(bytes, 12, 2),
                                 littleEndian(bytes, 22, 1), littleEndian(bytes, 23, 1), littleEndian(bytes, 28, 2) }),
                QList<quint32>({ 32, 32, 4, 32, 32, 1 }));
            return;
        }
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Offsets into the BMP headers: width at 18, height at 22, bits per pixel at 28 and number
        // of colours at 46.
        QCOMPARE(QSize(int(littleEndian(bytes, 18, 4)), int(littleEndian(bytes, 22, 4))), size);
        QCOMPARE(littleEndian(bytes, 28, 2), 4u);
        QCOMPARE(littleEndian(bytes, 46, 4), 16u);
        QImage picture = QImage::fromData(bytes, "BMP");
        QCOMPARE(picture.size(), size);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // The black-and-white pictures are stored at 4 bits like the others, so only the
                // pixels themselves can show that no other colour is used.
                if (blackAndWhite)
                    QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
                else
                    QCOMPARE(qRed(pixel), qGreen(pixel)); // greys
            }
        }
    }
};

QTEST_MAIN(DesignModeTest)
#include "DesignModeTest.moc"
