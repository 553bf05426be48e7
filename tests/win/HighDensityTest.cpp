// The Windows layer on a screen of device pixel ratio 2: what callers draw in logical pixels is kept at the screen's
// resolution, so lines, text and icons come out sharp instead of enlarged pixel by pixel.
#include "tests/support/FakePlatform.h"
#include "tests/support/ScopedEnv.h"

#include "platform/win/WinHost.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Draws with Win32-style calls on a child window of a small form and reads the result back in
// device pixels, at a scale factor of 2 set by main before the application object exists. Each
// drawing test builds its own Desk, which attaches the layer and makes the window, takes a device
// context, draws, releases it and only then looks at picture(). Drawing calls use logical
// coordinates and the checks use device ones, so logical pixel n stands for device pixels 2n and
// 2n + 1.
LRESULT canvasProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The member order matters: scratch comes first because its path feeds both environment overrides
// in the initialiser list, and the overrides are in place before the layer is attached.
struct Desk {
    Desk()
        : dataHome("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")))
        , dataDirs("XDG_DATA_DIRS", scratch.filePath(QStringLiteral("system")))
        , fakes(makeFakePlatform())
    {
        WNDCLASS canvasClass {};
        canvasClass.lpfnWndProc = canvasProc;
        canvasClass.lpszClassName = "denseCanvas";
        RegisterClass(&canvasClass);
        WinHost::attach(fakes.platform, QStringLiteral("/opt/saver"));
        form.resize(200, 120);
        form.show();
        formWindow = WinHost::attachWidget(&form, canvasProc);
        canvas = CreateWindow("denseCanvas", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40, formWindow, 7, 0, nullptr);
        // Grabbing once gets the window's first paint over, so that it cannot cover what a test
        // draws later.
        WinHost::widget(canvas)->grab();
    }
    // The destructor body runs before the members go, so the layer is detached while the form and
    // the fakes still exist.
    ~Desk() { WinHost::detach(); }

    // What the canvas shows, in device pixels.
    QImage picture() const { return WinHost::widget(canvas)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir scratch;
    ScopedEnv dataHome;
    ScopedEnv dataDirs;
    FakePlatform fakes;
    QWidget form;
    HWND formWindow = 0;
    HWND canvas = 0;
};

// Whether every 2 x 2 block of device pixels is of one colour: the mark of a picture enlarged pixel by pixel.
bool doubledPixelByPixel(const QImage &image)
{
    // Blocks start at even coordinates and so line up with logical pixels. One block of mixed
    // colours is enough to settle the answer.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first || image.pixel(x + 1, y + 1) != first)
                return false;
        }
    }
    return true;
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other tests: their expected device coordinates hold only at a ratio of 2.
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void aLogicalPixelCoversItsDevicePixels()
    {
        Desk desk;
        const HDC hdc = GetDC(desk.canvas);
        SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        MoveTo(hdc, 2, 5);
        LineTo(hdc, 6, 5);
        ReleaseDC(desk.canvas, hdc);

        RECT client {};
        GetClientRect(desk.canvas, &client);
        // Callers still see a client area of 60 x 40 logical pixels, though the picture behind it
        // is 120 x 80.
        QCOMPARE(QRect(client.left, client.top, client.right, client.bottom), QRect(0, 0, 60, 40));
        const QImage shown = desk.picture();
        QCOMPARE(shown.size(), QSize(120, 80));
        // The line covers logical columns 2 to 5 of row 5, its end point 6 left out. That is
        // device columns 4 to 11 in rows 10 and 11.
        for (const QPoint device : { QPoint(4, 10), QPoint(5, 11), QPoint(11, 10), QPoint(11, 11) })
            QCOMPARE(shown.pixel(device), qRgb(255, 0, 0));
        // One device pixel beyond the line: at its end, below it and before its start.
        for (const QPoint device : { QPoint(12, 10), QPoint(4, 12), QPoint(3, 10) })
            QVERIFY(shown.pixel(device) != qRgb(255, 0, 0));
    }

    void textIsDrawnAtTheScreensResolution()
    {
        Desk desk;
        const HDC hdc = GetDC(desk.canvas);
        RECT area { 0, 0, 60, 40 };
        DrawText(hdc, "Launch", -1, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        ReleaseDC(desk.canvas, hdc);

        // Text painted at ratio 1 and then enlarged would make every block uniform; glyph edges at
        // device resolution fall inside some blocks.
        QVERIFY(!doubledPixelByPixel(desk.picture()));
    }

    void aBitmapIsStretchedWhole()
    {
        Desk desk;
        const HDC hdc = GetDC(desk.canvas);
        const HDC scratch = CreateCompatibleDC(hdc);
        const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 32, 32);
        const HGDIOBJ previous = SelectObject(scratch, bitmap);
        const RECT left { 0, 0, 16, 32 };
        const RECT right { 16, 0, 32, 32 };
        FillRect(scratch, &left, CreateSolidBrush(RGB(255, 0, 0)));
        FillRect(scratch, &right, CreateSolidBrush(RGB(0, 0, 255)));
        // 16 logical pixels are 32 device pixels, so each of the 32 source columns has a device
        // column of its own.
        StretchBlt(hdc, 4, 4, 16, 16, scratch, 0, 0, 32, 32, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a device context, so the
        // earlier one is put back first.
        SelectObject(scratch, previous);
        DeleteObject(bitmap);
        DeleteDC(scratch);
        ReleaseDC(desk.canvas, hdc);

        // The box of 16 logical pixels at (4, 4) spans device pixels 8 to 39, half red and half blue.
        const QImage shown = desk.picture();
        // The colours meet at device column 8 + 16 = 24. Columns 9 and 22 show source columns 1
        // and 14, columns 25 and 38 show 17 and 30.
        QCOMPARE(shown.pixel(9, 20), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(22, 20), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(25, 20), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(38, 38), qRgb(0, 0, 255));
        QVERIFY(shown.pixel(41, 20) != qRgb(0, 0, 255));
    }

    void aProgramsIconIsTakenAtTheScreensResolution()
    {
        Desk desk;
        // Every other device pixel column red: a 32-pixel icon enlarged could never show it.
        QImage stripes(64, 64, QImage::Format_ARGB32);
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        }
        const QString path = desk.scratch.filePath(QStringLiteral("stripes.png"));
        QVERIFY(stripes.save(path));
        QFile entry(desk.scratch.filePath(QStringLiteral("app.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nExec=app\nIcon=" + path.toUtf8() + "\n");
        entry.close();

        const HICON icon = ExtractIcon(0, entry.fileName().toUtf8().constData(), 0);
        // ExtractIcon answers 0 for no icon and 1 for a file that is not a program, so a real
        // handle is above 1.
        QVERIFY(icon > 1);
        const HDC hdc = GetDC(desk.canvas);
        DrawIcon(hdc, 2, 2, icon);
        ReleaseDC(desk.canvas, hdc);
        DestroyIcon(icon);

        const QImage shown = desk.picture();
        // Drawn at logical (2, 2), the icon spans device pixels 4 to 67. Column 4 is stripe 0,
        // red; column 5 is stripe 1, blue; column 67 is stripe 63, blue; column 68 is already
        // outside.
        QCOMPARE(shown.pixel(4, 20), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(5, 20), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(67, 67), qRgb(0, 0, 255));
        QVERIFY(shown.pixel(68, 68) != qRgb(255, 0, 0) && shown.pixel(68, 68) != qRgb(0, 0, 255));
    }
};

int main(int argc, char **argv)
{
    // Qt reads the scale factor while the application is constructed, so setting it any later
    // would leave the ratio unchanged.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
