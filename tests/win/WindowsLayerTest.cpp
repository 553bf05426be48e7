// The Windows layer seen from a caller: drawing on a window, the standard button, mouse and drop messages, the
// profile, programs and icons of this desktop.
#include "tests/support/FakePlatform.h"
#include "tests/support/ScopedEnv.h"

#include "platform/text/Cp932.h"
#include "platform/win/WinHost.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Drives the Windows layer from both sides, with Win32-style calls and with Qt events sent to the
// widgets behind the windows, and compares what comes out: messages, grabbed pixels, profile
// values and started command lines. The window procedures are plain functions without access to a
// test, so they leave what they hear in function-local statics that the tests read afterwards. A
// fresh Desk per test row empties the two lists among them, attaches the layer and detaches it at
// the end. Drawing tests compare pictures taken before and after, or check chosen pixels.
struct Message {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The log outlives a Desk and keeps messages in order of arrival; Desk's constructor empties it,
// so a row does not see what an earlier one left.
std::vector<Message> &received()
{
    static std::vector<Message> messages;
    return messages;
}

// Desk does not reset this place, so it means something only right after a move that the test
// itself has caused.
QPoint &lastMove()
{
    static QPoint place;
    return place;
}

// Holds copies of the requests rather than the pointers that came with the messages, so they can
// be read after the sender has returned.
std::vector<DRAWITEMSTRUCT> &drawRequests()
{
    static std::vector<DRAWITEMSTRUCT> requests;
    return requests;
}

// What the form hears from its children.
LRESULT formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM)
        drawRequests().push_back(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    // The hwnd noted here is the form's own; which child sent the command has to be read from
    // lParam.
    if (message == WM_COMMAND)
        received().push_back({ hwnd, message, wParam, lParam });
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window that only keeps what is drawn on it and notes the mouse and drop messages it gets.
LRESULT canvasProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        received().push_back({ hwnd, message, wParam, lParam });
        return 0;
    case WM_MOVE:
        // The place comes packed into one value, x in the low word and y in the high word.
        lastMove() = QPoint(LOWORD(lParam), HIWORD(lParam));
        return 0;
    // Three queries are noted, each result in the wParam slot: index 0xFFFFFFFF asks for the
    // number of files, a null buffer for the length of the second name, and the last one copies
    // that name into a buffer too short for it.
    case WM_DROPFILES: {
        const auto drop = static_cast<HDROP>(wParam);
        received().push_back({ hwnd, message, DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 0 });
        received().push_back({ hwnd, message, DragQueryFile(drop, 1, nullptr, 0), 0 });
        char cut[5];
        // The order inside the braces counts: a braced list is evaluated from left to right, so
        // cut is filled before strcmp reads it. An lParam of 0 then means that the shortened name
        // is "/tmp" with its terminator in the fifth byte.
        received().push_back({ hwnd, message, DragQueryFile(drop, 1, cut, sizeof cut), std::strcmp(cut, "/tmp") });
        // This gives the drop handle back, so the queries have to come before it.
        DragFinish(drop);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A Desk is made for each test row, but the window classes are registered just once per process;
// the static flag sees to that.
void registerCanvasClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS canvas {};
    canvas.lpfnWndProc = canvasProc;
    canvas.lpszClassName = "canvas";
    RegisterClass(&canvas);
    // The same structure is registered a second time and differs only in name and in this style,
    // with which a class asks for WM_LBUTTONDBLCLK.
    canvas.style = CS_DBLCLKS;
    canvas.lpszClassName = "doubleClickCanvas";
    RegisterClass(&canvas);
}

// Filters the shared log by window, keeping the order, so that messages noted for another window
// do not disturb a comparison.
QList<UINT> messagesOf(HWND hwnd)
{
    QList<UINT> messages;
    for (const Message &message : received()) {
        if (message.hwnd == hwnd)
            messages.append(message.message);
    }
    return messages;
}

// Gives a test its own desktop: a scratch folder for configuration and data, fake ports, and a
// shown, active form that parents the windows. The environment overrides precede the attaching of
// the layer, and window() relies on formWindow, which the constructor sets last.
class Desk {
public:
    Desk()
        : configHome("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")))
        , dataHome("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")))
        , dataDirs("XDG_DATA_DIRS", scratch.filePath(QStringLiteral("system")))
        , fakes(makeFakePlatform())
    {
        registerCanvasClasses();
        received().clear();
        drawRequests().clear();
        WinHost::attach(fakes.platform, QStringLiteral("/opt/My Tools/saver"));
        form.resize(200, 120);
        form.show();
        QApplication::setActiveWindow(&form);
        // The button test expects focus to follow a press, which needs an active window. A failure
        // here only warns, so tests that do without focus still run.
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the form did not become active");
        formWindow = WinHost::attachWidget(&form, formProc);
    }
    // Runs before the members are destroyed, so the form's widget still exists while the layer
    // lets go of it.
    ~Desk() { WinHost::detach(); }

    // A shown child window of the form whose first paint is over, so what is drawn on it stays.
    HWND window(const char *className, DWORD style = 0, QRect place = { 10, 10, 60, 40 })
    {
        const HWND hwnd = CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, place.x(), place.y(),
                                       place.width(), place.height(), formWindow, 7, 0, nullptr);
        WinHost::widget(hwnd)->grab();
        return hwnd;
    }

    // Writes a file below the scratch folder and returns its full path. The name may contain
    // folders, such as "bin/edit", which are made first; the owner's execute permission is added
    // to those the file already has.
    QString file(const QString &name, const QByteArray &bytes, bool executable = false)
    {
        const QString path = scratch.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        if (executable)
            out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Declared ahead of the overrides, whose values are built from its path.
    QTemporaryDir scratch;
    ScopedEnv configHome;
    ScopedEnv dataHome;
    ScopedEnv dataDirs;
    FakePlatform fakes;
    QWidget form;
    HWND formWindow = 0;
};

// RGB32 has no transparency, so its pixels read as opaque and compare equal to qRgb values. Tests
// use picture coordinates as logical ones, which holds at a device pixel ratio of 1.
QImage picture(HWND hwnd)
{
    return WinHost::widget(hwnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The layer's functions take char strings, so paths are turned into Cp932 bytes before they are
// passed on.
QByteArray bytes(const QString &text)
{
    return Cp932::encodeLossy(text);
}

} // namespace

class WindowsLayerTest : public QObject {
    Q_OBJECT

private slots:
    void linesLeaveOutTheirEndPoint_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("drawn");
        QTest::newRow("across") << QPoint(2, 5) << QPoint(6, 5)
                                << QList<QPoint> { { 2, 5 }, { 3, 5 }, { 4, 5 }, { 5, 5 } };
        QTest::newRow("down") << QPoint(3, 1) << QPoint(3, 4) << QList<QPoint> { { 3, 1 }, { 3, 2 }, { 3, 3 } };
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << QList<QPoint> { { 0, 0 }, { 1, 1 }, { 2, 2 } };
        // Tells leaving out the end point from leaving out the right-hand one: going from 6 to 3,
        // pixel 6 is drawn and pixel 3 is not.
        QTest::newRow("backwards") << QPoint(6, 2) << QPoint(3, 2) << QList<QPoint> { { 6, 2 }, { 5, 2 }, { 4, 2 } };
    }

    void linesLeaveOutTheirEndPoint()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, drawn);
        Desk desk;
        const HWND canvas = desk.window("canvas");
        // Taken before drawing, this is the expectation for the pixels off the line; the loop
        // visits the whole picture, so a stray pixel anywhere fails the row.
        const QImage before = picture(canvas);

        const HDC hdc = GetDC(canvas);
        const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        SelectObject(hdc, red);
        MoveTo(hdc, from.x(), from.y());
        LineTo(hdc, to.x(), to.y());
        ReleaseDC(canvas, hdc);
        DeleteObject(red);

        const QImage after = picture(canvas);
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QRgb expected = drawn.contains(QPoint(x, y)) ? qRgb(255, 0, 0) : before.pixel(x, y);
                QVERIFY2(after.pixel(x, y) == expected, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
            }
        }
    }

    // Both calls invert colours, so repeating one on the same pixels restores the picture. The
    // pictures are taken while the device context is still held, so drawing has to show without
    // waiting for ReleaseDC.
    void focusFramesAndInversionUndoThemselves()
    {
        Desk desk;
        const HWND canvas = desk.window("canvas");
        const HDC hdc = GetDC(canvas);
        const HBRUSH grey = CreateSolidBrush(RGB(100, 150, 200));
        const RECT all { 0, 0, 60, 40 };
        FillRect(hdc, &all, grey);
        const QImage plain = picture(canvas);
        // Right and bottom are exclusive: the frame covers columns 10 to 19 and rows 10 to 15, and
        // its rim has 2 x 10 + 2 x 4 = 28 pixels.
        const RECT frame { 10, 10, 20, 16 };

        DrawFocusRect(hdc, &frame);
        const QImage framed = picture(canvas);
        int changed = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (framed.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++changed;
                QVERIFY(x == 10 || x == 19 || y == 10 || y == 15);
                // Each channel is inverted: 255 - 100 = 155, 255 - 150 = 105, 255 - 200 = 55.
                QCOMPARE(framed.pixel(x, y), qRgb(155, 105, 55));
            }
        }
        QCOMPARE(changed, 14); // every other pixel of the 28 on the frame
        // Brings the plain picture back only if the dots fall on the same pixels as the first
        // time.
        DrawFocusRect(hdc, &frame);
        QCOMPARE(picture(canvas), plain);

        // The region takes in columns 5 to 8 and rows 5 to 7, so (8, 7) is its last pixel and (9,
        // 7) the first one beside it.
        const HRGN region = CreateRectRgn(5, 5, 9, 8);
        InvertRgn(hdc, region);
        QCOMPARE(picture(canvas).pixel(5, 5), qRgb(155, 105, 55));
        QCOMPARE(picture(canvas).pixel(8, 7), qRgb(155, 105, 55));
        QCOMPARE(picture(canvas).pixel(9, 7), plain.pixel(9, 7));
        InvertRgn(hdc, region);
        QCOMPARE(picture(canvas), plain);
        DeleteObject(region);
        DeleteObject(grey);
        ReleaseDC(canvas, hdc);
    }

    void stretchCopiesIntoTheTargetSquareOnly()
    {
        Desk desk;
        const HWND canvas = desk.window("canvas");
        const QImage before = picture(canvas);
        const HDC hdc = GetDC(canvas);
        const HDC memory = CreateCompatibleDC(hdc);
        const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 32, 32);
        SelectObject(memory, bitmap);
        const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT all { 0, 0, 32, 32 };
        FillRect(memory, &all, red);

        // 32 does not divide evenly into 15, but a source of one colour stays red however its
        // pixels are picked or blended. The test is thus about the extent alone: columns and rows
        // 4 to 18.
        StretchBlt(hdc, 4, 4, 15, 15, memory, 0, 0, 32, 32, SRCCOPY);
        ReleaseDC(canvas, hdc);

        const QImage after = picture(canvas);
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const bool inside = QRect(4, 4, 15, 15).contains(x, y);
                QCOMPARE(after.pixel(x, y), inside ? qRgb(255, 0, 0) : before.pixel(x, y));
            }
        }
        DeleteObject(red);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }

    // The button is 60 x 40, so x = 20 lies on it and x = 120 well beyond its right edge.
    void ownerDrawnButtonAsksItsParentToDrawAndClicksOnRelease_data()
    {
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("released inside") << QPoint(20, 10) << true;
        QTest::newRow("released outside") << QPoint(120, 10) << false;
    }

    void ownerDrawnButtonAsksItsParentToDrawAndClicksOnRelease()
    {
        QFETCH(QPoint, releasedAt);
        QFETCH(bool, clicked);
        Desk desk;
        const HWND button = desk.window("button", BS_OWNERDRAW | WS_TABSTOP);
        // The first paint inside desk.window() has already sent this request, before any input.
        // The list is then cleared to leave just what the mouse causes.
        QCOMPARE(drawRequests().back().itemAction, UINT(ODA_DRAWENTIRE));
        drawRequests().clear();
        QWidget *widget = WinHost::widget(button);

        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 10));
        // Asked between press and release, while the button is still held down.
        QCOMPARE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
        // No button changes in this event but the left one counts as held, so the widget sees a
        // drag to the place of release.
        QMouseEvent move(QEvent::MouseMove, releasedAt, widget->mapToGlobal(releasedAt), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, releasedAt);

        QList<QPair<UINT, UINT>> requests;
        for (const DRAWITEMSTRUCT &request : drawRequests())
            requests.append({ request.itemAction, request.itemState });
        // Focus comes with the press; the face is pushed in, and out again on release or on leaving the button.
        const QList<QPair<UINT, UINT>> expected { { ODA_FOCUS, ODS_FOCUS },
                                                  { ODA_SELECT, ODS_SELECTED | ODS_FOCUS },
                                                  { ODA_SELECT, ODS_FOCUS } };
        // Both rows expect the same three requests; for a release outside, the move has already
        // popped the face out, and only the missing click tells the rows apart.
        QCOMPARE(requests, expected);
        QCOMPARE(received().size(), size_t(clicked ? 1 : 0));
        // The command's lParam carries the button's handle in the low word and the notification
        // code in the high word.
        if (clicked)
            QCOMPARE(received()[0].lParam, MAKELPARAM(button, BN_CLICKED));
    }

    void disabledButtonsAreDrawnDisabled()
    {
        Desk desk;
        const HWND button = desk.window("button", BS_OWNERDRAW);
        drawRequests().clear();

        // The paint from creation has been cleared away, so disabling and grabbing together must
        // cause exactly one request, with no state but disabled.
        EnableWindow(button, FALSE);
        WinHost::widget(button)->grab();

        QCOMPARE(drawRequests().size(), size_t(1));
        QCOMPARE(drawRequests()[0].itemState, UINT(ODS_DISABLED));
    }

    // However Qt reports the second press, the window must get one message for it:
    // WM_LBUTTONDBLCLK if its class asked for double clicks, otherwise an ordinary WM_LBUTTONDOWN.
    void secondPressOfADoubleClickArrivesAsDoubleClick_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<bool>("pressBeforeDoubleClick"); // Qt's own order: press, then the double-click event
        QTest::addColumn<QList<UINT>>("messages");
        QTest::newRow("as the desktop reports it")
            << QByteArray("doubleClickCanvas") << true
            << QList<UINT> { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP };
        QTest::newRow("double-click event alone")
            << QByteArray("doubleClickCanvas") << false
            << QList<UINT> { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP };
        QTest::newRow("class without double clicks")
            << QByteArray("canvas") << true
            << QList<UINT> { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP };
    }

    void secondPressOfADoubleClickArrivesAsDoubleClick()
    {
        QFETCH(QByteArray, className);
        QFETCH(bool, pressBeforeDoubleClick);
        QFETCH(QList<UINT>, messages);
        Desk desk;
        const HWND canvas = desk.window(className.constData());
        QWidget *widget = WinHost::widget(canvas);
        const QPoint at(5, 5);
        ulong time = 100000;
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            // Every event is stamped 20 ms after the one before. With a release between them, the
            // two presses are 40 ms apart, at 100020 and 100060, close enough for a double click.
            event.setTimestamp(time += 20);
            QApplication::sendEvent(widget, &event);
        };

        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        // In these rows two Qt events, a press and a double click, stand for one physical press,
        // and the layer must not turn them into two messages.
        if (pressBeforeDoubleClick)
            send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);

        QCOMPARE(messagesOf(canvas), messages);
    }

    // WM_MOVE speaks of the client area, which a border of one pixel shifts right and down by one
    // from the window's own corner.
    void movesReportTheClientAreasPlace_data()
    {
        QTest::addColumn<DWORD>("style");
        QTest::addColumn<int>("border");
        QTest::newRow("plain") << DWORD(0) << 0;
        QTest::newRow("bordered") << DWORD(WS_BORDER) << 1;
    }

    void movesReportTheClientAreasPlace()
    {
        QFETCH(DWORD, style);
        QFETCH(int, border);
        Desk desk;
        const HWND canvas = desk.window("canvas", style);

        // The flags keep size and stacking order, so the zeros passed for them have no effect. At
        // (30, 20), a bordered window reports (31, 21).
        SetWindowPos(canvas, 0, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        QCOMPARE(lastMove(), QPoint(30 + border, 20 + border));
        // Moved by its host rather than through the layer, as a panel moves its controls out of sight.
        WinHost::widget(canvas)->move(50, 300);
        // The form is 120 high, so y = 300 is out of sight; the move must be reported all the
        // same, and with the border included.
        QCOMPARE(lastMove(), QPoint(50 + border, 300 + border));
    }

    void droppedFilesArriveAfterTheDropInTheirOrder()
    {
        Desk desk;
        const HWND canvas = desk.window("canvas");
        QWidget *widget = WinHost::widget(canvas);
        QMimeData data;
        data.setUrls(
            { QUrl::fromLocalFile(QStringLiteral("/home/first")), QUrl::fromLocalFile(QStringLiteral("/tmp/second")) });
        // The window has not asked for files yet, so the drag is turned away. The same kind of
        // event is accepted once DragAcceptFiles has been called.
        QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &refused);
        QVERIFY(!refused.isAccepted());

        DragAcceptFiles(canvas, TRUE);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        // The drop event itself delivers nothing; WM_DROPFILES waits for the event loop, which the
        // next line runs.
        QVERIFY(received().empty());
        QCoreApplication::processEvents();

        // Two files; the second's name is 11 bytes long; a 5-byte buffer takes its first 4.
        QCOMPARE(received().size(), size_t(3));
        QCOMPARE(received()[0].wParam, WPARAM(2));
        QCOMPARE(received()[1].wParam, WPARAM(11));
        QCOMPARE(received()[2].wParam, WPARAM(4));
        // Zero is the strcmp result from canvasProc: the shortened name was "/tmp", properly
        // terminated.
        QCOMPARE(received()[2].lParam, LPARAM(0));
    }

    void systemIniIsMadeOnFirstUse()
    {
        Desk desk;
        char value[256];
        const QString systemIni = WinHost::windowsDirectory() + QStringLiteral("/system.ini");

        // Reading from a profile that does not exist gives the caller's default, and must not
        // create the file as a side effect.
        GetPrivateProfileString("boot", "SCRNSAVE.EXE", ".", value, sizeof value, "win.ini");
        QCOMPARE(QByteArray(value), QByteArray("."));
        QVERIFY(!QFile::exists(WinHost::windowsDirectory() + QStringLiteral("/win.ini")));

        GetPrivateProfileString("boot", "SCRNSAVE.EXE", ".", value, sizeof value, "system.ini");
        // The value is not the default "." but the program path that Desk gave to attach, in
        // quotes because of the blank in "My Tools".
        QCOMPARE(QByteArray(value), QByteArray("\"/opt/My Tools/saver\""));

        QFile file(systemIni);
        // Opening for writing empties the file, so the next read must come from the new contents
        // and not from the value answered before.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[boot]\r\nSCRNSAVE.EXE=/usr/bin/mine\r\n");
        file.close();
        // A size of 8 leaves room for 7 characters and the terminator, which cuts "/usr/bin/mine"
        // to "/usr/bi".
        GetPrivateProfileString("boot", "SCRNSAVE.EXE", ".", value, 8, "system.ini");
        QCOMPARE(QByteArray(value), QByteArray("/usr/bi"));
    }

    // In an entry's Exec line, field codes such as %U and %f are dropped along with the blank
    // before them, and %% becomes a single percent sign. An Exec line that stands only in another
    // group starts nothing, so that row expects an empty list.
    void programsStartThroughTheShell_data()
    {
        QTest::addColumn<QString>("commandLine"); // "@" stands for the scratch folder
        QTest::addColumn<QByteArray>("entry"); // a desktop entry written to @/viewer.desktop, when not empty
        QTest::addColumn<QStringList>("started");
        QTest::newRow("program and arguments") << QStringLiteral("/usr/bin/edit MEMO.TXT") << QByteArray()
                                               << QStringList { QStringLiteral("/usr/bin/edit MEMO.TXT") };
        QTest::newRow("desktop entry") << QStringLiteral("@/viewer.desktop")
                                       << QByteArray("[Desktop Entry]\nName=Viewer\nExec=viewer --new %U\n")
                                       << QStringList { QStringLiteral("viewer --new") };
        QTest::newRow("escaped percent") << QStringLiteral("@/viewer.desktop")
                                         << QByteArray("[Desktop Entry]\nExec=viewer --zoom=50%% %f\n")
                                         << QStringList { QStringLiteral("viewer --zoom=50%") };
        QTest::newRow("Exec of another group")
            << QStringLiteral("@/viewer.desktop")
            << QByteArray("[Desktop Entry]\nName=Viewer\n[Desktop Action New]\nExec=viewer\n") << QStringList {};
    }

    void programsStartThroughTheShell()
    {
        QFETCH(QString, commandLine);
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, started);
        Desk desk;
        if (!entry.isEmpty())
            desk.file(QStringLiteral("viewer.desktop"), entry);
        // The scratch folder's path is known only once Desk exists, so the placeholder is filled
        // in here and not in the data rows.
        commandLine.replace(u'@', desk.scratch.path());

        const UINT result = WinExec(bytes(commandLine).constData(), SW_SHOW);

        QCOMPARE(desk.fakes.shell->commandLines(), started);
        // WinExec reports success with a value above 31, which must agree with whether a command
        // line reached the fake shell.
        QCOMPARE(result > 31, !started.isEmpty());
    }

    void programFilesAndTheirIcons_data()
    {
        QTest::addColumn<QString>("file"); // in the scratch folder; "*" marks an executable one
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("icon"); // 0 none, 1 not a program, 2 the red picture
        QTest::newRow("desktop entry with an icon file")
            << QStringLiteral("app.desktop") << QByteArray("[Desktop Entry]\nExec=app\nIcon=@/red.png\n") << true << 2;
        QTest::newRow("desktop entry with a theme icon")
            << QStringLiteral("app.desktop") << QByteArray("[Desktop Entry]\nExec=app\nIcon=reddish\n") << true << 2;
        // This file has no icon of its own: the entry installed by the test names bin/edit in its
        // Exec line and lends it the icon "reddish".
        QTest::newRow("program named by an installed entry")
            << QStringLiteral("*bin/edit") << QByteArray("#!/bin/sh\n") << true << 2;
        QTest::newRow("program without an entry")
            << QStringLiteral("*bin/other") << QByteArray("#!/bin/sh\n") << true << 0;
        QTest::newRow("text file") << QStringLiteral("memo.txt") << QByteArray("text") << false << 1;
        // Empty bytes mean that the test writes no file, so the path leads nowhere.
        QTest::newRow("missing file") << QStringLiteral("nothing/here") << QByteArray() << false << 1;
    }

    void programFilesAndTheirIcons()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, program);
        QFETCH(int, icon);
        Desk desk;
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        // This folder lies under the data home that Desk sets, where an icon given by theme name
        // rather than by path is looked up.
        QDir().mkpath(desk.scratch.filePath(QStringLiteral("data/icons/hicolor/32x32/apps")));
        red.save(desk.scratch.filePath(QStringLiteral("data/icons/hicolor/32x32/apps/reddish.png")));
        red.save(desk.scratch.filePath(QStringLiteral("red.png")));
        desk.file(QStringLiteral("data/applications/edit.desktop"),
                  "[Desktop Entry]\nExec=" + desk.scratch.filePath(QStringLiteral("bin/edit")).toUtf8()
                      + " %f\nIcon=reddish\n");
        // The star is only a mark in the data; it is cut off to get the real name, "*bin/edit"
        // becoming "bin/edit".
        const bool executable = file.startsWith(u'*');
        const QString path = desk.scratch.filePath(executable ? file.mid(1) : file);
        if (!bytes.isEmpty())
            desk.file(executable ? file.mid(1) : file, QByteArray(bytes).replace('@', desk.scratch.path().toUtf8()),
                      executable);

        // The leading :: reaches the encoding function, which the fetched variable of the same
        // name hides here.
        QCOMPARE(bool(IsProgramFile(::bytes(path).constData())), program);
        const HICON extracted = ExtractIcon(0, ::bytes(path).constData(), 0);
        // Real handles have no fixed value, so anything from 2 up is folded to 2, while the
        // answers 0 and 1 pass unchanged.
        QCOMPARE(std::min<int>(extracted, 2), icon);
        if (icon != 2)
            return;
        const HWND canvas = desk.window("canvas");
        const HDC hdc = GetDC(canvas);
        DrawIcon(hdc, 0, 0, extracted);
        ReleaseDC(canvas, hdc);
        DestroyIcon(extracted);
        // Drawn at (0, 0) and 32 pixels wide, the icon has (16, 16) at its middle, so red there
        // shows that the right picture was found.
        QCOMPARE(picture(canvas).pixel(16, 16), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(WindowsLayerTest)
#include "WindowsLayerTest.moc"
