// Device contexts, drawing objects and drawing, on the window's client surface or a memory bitmap.
#include "Objects.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <QtMath>

#include <cmath>
#include <cstdlib>

namespace winlayer {
namespace {

// Registers an object that lives as long as the program: the stock mark makes DeleteObject leave
// it alone.
template<class T> HANDLE addStock(std::unique_ptr<T> object)
{
    const HANDLE handle = handles().add(std::move(object));
    handles().markStock(handle);
    return handle;
}

HANDLE stockBrush(const QColor &colour)
{
    auto brush = std::make_unique<BrushObject>();
    brush->colour = colour;
    return addStock(std::move(brush));
}

HPEN blackPen()
{
    // Made on first use and shared by the contexts newContext creates.
    static const HPEN pen = [] {
        auto black = std::make_unique<PenObject>();
        black->colour = Qt::black;
        return addStock(std::move(black));
    }();
    return pen;
}

HBRUSH whiteBrush()
{
    static const HBRUSH brush = stockBrush(Qt::white);
    return brush;
}

HFONT oemFixedFont()
{
    // The OEM character set's fixed font: a fixed-pitch face that has the Japanese characters too.
    static const HFONT font = [] {
        auto fixed = std::make_unique<FontObject>();
        fixed->font.setFamilies({ QStringLiteral("IPAGothic"), QStringLiteral("monospace") });
        fixed->font.setStyleHint(QFont::TypeWriter);
        fixed->font.setPixelSize(14);
        return addStock(std::move(fixed));
    }();
    return font;
}

DeviceContext *context(HDC hdc)
{
    return handles().find<DeviceContext>(hdc);
}

// Without a window this is a memory context, which draws on the bitmap selected into it. The
// context stays registered until ReleaseDC or DeleteDC removes it.
HDC newContext(HWND hwnd)
{
    auto created = std::make_unique<DeviceContext>();
    created->window = hwnd;
    created->pen = blackPen();
    created->brush = whiteBrush();
    created->font = systemFont();
    return handles().add(std::move(created));
}

// A painter on the context's target with its clip, or an inactive one when there is nothing to draw on.
class ContextPainter {
public:
    explicit ContextPainter(const DeviceContext &dc)
    {
        if (QImage *image = dc.target()) {
            m_painter.begin(image);
            // An empty clip means no limit here, not that nothing may be drawn.
            if (!dc.clip.isEmpty())
                m_painter.setClipRegion(dc.clip);
        }
    }
    bool isActive() const { return m_painter.isActive(); }
    QPainter &operator*() { return m_painter; }
    QPainter *operator->() { return &m_painter; }

private:
    QPainter m_painter;
};

// Coordinates are logical pixels; a surface or bitmap made for a screen of device pixel ratio above 1 holds more
// device pixels, and a logical pixel set one at a time covers every device pixel under it.
bool drawable(const DeviceContext &dc, const QImage &image, int x, int y)
{
    // Repeats ContextPainter's clip rule for pixels set directly, so both ways of drawing stop at
    // the same border.
    return logicalRect(image).contains(x, y) && (dc.clip.isEmpty() || dc.clip.contains(QPoint(x, y)));
}

// Rounds the shared edges instead of sizes, so neighbouring logical pixels neither overlap nor
// leave a gap. At ratio 1.5, logical pixel 0 covers device pixels 0 to 1 and logical pixel 1
// covers device pixel 2.
QRect devicePixels(const QImage &image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    const auto edge = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    return QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)) & image.rect();
}

void setPixel(const DeviceContext &dc, QImage &image, int x, int y, QRgb colour)
{
    if (!drawable(dc, image, x, y))
        return;
    const QRect covered = devicePixels(image, x, y);
    for (int dy = covered.top(); dy <= covered.bottom(); ++dy) {
        for (int dx = covered.left(); dx <= covered.right(); ++dx)
            image.setPixel(dx, dy, colour);
    }
}

void invertPixel(const DeviceContext &dc, QImage &image, int x, int y)
{
    if (!drawable(dc, image, x, y))
        return;
    const QRect covered = devicePixels(image, x, y);
    for (int dy = covered.top(); dy <= covered.bottom(); ++dy) {
        // Flips the colour bits and leaves alpha as it is, so inverting a second time restores the
        // pixel.
        for (int dx = covered.left(); dx <= covered.right(); ++dx)
            image.setPixel(dx, dy, image.pixel(dx, dy) ^ 0x00FFFFFFu);
    }
}

QColor brushColour(HBRUSH brush)
{
    const BrushObject *object = handles().find<BrushObject>(brush);
    return object ? object->colour : QColor(Qt::white);
}

} // namespace

// Rounds up so that the last logical pixel is covered: 101 at ratio 1.5 gives 152 device pixels.
// The contents are undefined until the caller fills them.
QImage deviceSurface(QSize logical, qreal ratio)
{
    QImage surface(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

// Rounding down undoes the rounding up in deviceSurface: 152 / 1.5 is 101.3, which gives 101
// again.
QRect logicalRect(const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(0, 0, qFloor(image.width() / ratio), qFloor(image.height() / ratio));
}

// Takes the application font as it is on the first call and keeps it under one handle from then
// on.
HFONT systemFont()
{
    static const HFONT font = [] {
        auto system = std::make_unique<FontObject>();
        system->font = QApplication::font();
        return addStock(std::move(system));
    }();
    return font;
}

// Falls back to the application font for a handle that names no font, so drawing and measuring
// still work after a font was deleted.
QFont fontOf(HFONT font)
{
    const FontObject *object = handles().find<FontObject>(font);
    return object ? object->font : QApplication::font();
}

// Maps Japanese face names, in either spelling, to installed families by substring: "MS Mincho"
// gives IPAMincho with a serif fallback. An unrecognised name is asked for as it is, and a point
// size of zero or less keeps the application font's size.
QFont faceFont(const QString &faceName, int pointSize)
{
    QFont font = QApplication::font();
    if (faceName.contains(u"明朝") || faceName.contains(u"Mincho", Qt::CaseInsensitive)) {
        font.setFamilies({ QStringLiteral("IPAMincho"), QStringLiteral("serif") });
        font.setStyleHint(QFont::Serif);
    } else if (faceName.contains(u"ゴシック") || faceName.contains(u"Gothic", Qt::CaseInsensitive)) {
        font.setFamilies({ QStringLiteral("IPAGothic"), QStringLiteral("sans-serif") });
        font.setStyleHint(QFont::SansSerif);
    } else if (faceName.compare(u"System", Qt::CaseInsensitive) == 0 || faceName.isEmpty()) {
        return font; // the desktop's own interface font in its own size
    } else {
        font.setFamilies({ faceName });
    }
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace winlayer

using namespace winlayer;

extern "C" {

// Pair it with ReleaseDC, which both frees the context and brings the drawing to the widget.
HDC GetDC(HWND hwnd)
{
    return windowObject(hwnd) ? newContext(hwnd) : 0;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    // The context is removed before the repaint, so nothing still draws through it. The window may
    // be gone by now, in which case only the context is freed.
    handles().remove(hdc);
    if (WindowObject *object = windowObject(hwnd))
        repaintWidget(*object);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT *paint)
{
    WindowObject *object = windowObject(hwnd);
    *paint = PAINTSTRUCT {};
    if (!object)
        return 0;
    const HDC hdc = newContext(hwnd);
    DeviceContext *dc = context(hdc);
    // With no update region recorded, the whole client area is painted.
    dc->clip = object->updateRegion.isEmpty() ? QRegion(object->clientRect()) : object->updateRegion;
    paint->hdc = hdc;
    paint->rcPaint = winRect(dc->clip.boundingRect());
    const bool erase = object->eraseNeeded;
    // Both are cleared before WM_ERASEBKGND is sent, so that an invalidation made by its handler
    // is kept for the next paint.
    object->updateRegion = QRegion();
    object->eraseNeeded = false;
    if (erase)
        paint->fErase = !SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT *paint)
{
    ReleaseDC(hwnd, paint->hdc);
}

HDC CreateCompatibleDC(HDC)
{
    // Has no window and takes nothing from the context passed in. The pixel ratio comes later,
    // with the bitmap that is selected.
    return newContext(0);
}

BOOL DeleteDC(HDC hdc)
{
    if (!context(hdc))
        return FALSE;
    handles().remove(hdc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    const DeviceContext *dc = context(hdc);
    const QImage *like = dc ? dc->target() : nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    // Takes over the pixel ratio of the context's surface, so copying between the two keeps the
    // full resolution. The size is at least 1 x 1, because a QImage without width or height is
    // null and cannot be painted on.
    bitmap->image = deviceSurface(QSize(std::max(width, 1), std::max(height, 1)), like ? like->devicePixelRatio() : 1);
    bitmap->image.fill(Qt::black);
    return handles().add(std::move(bitmap));
}

// The kind of object decides which slot it goes into, and the handle that was there is returned so
// that the caller can put it back. The context stores just the handle, so the caller still has to
// delete the object. Other kinds, such as regions, give 0.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext *dc = context(hdc);
    if (!dc || !object)
        return 0;
    const auto swap = [object](HANDLE &slot) {
        const HANDLE previous = slot;
        slot = object;
        return previous;
    };
    if (handles().find<PenObject>(object))
        return swap(dc->pen);
    if (handles().find<BrushObject>(object))
        return swap(dc->brush);
    if (handles().find<FontObject>(object))
        return swap(dc->font);
    if (handles().find<BitmapObject>(object))
        return swap(dc->bitmap);
    return 0;
}

// Stock objects are left in place but reported as deleted, so a program may delete whatever handle
// it was given.
BOOL DeleteObject(HGDIOBJ object)
{
    if (handles().isStock(object))
        return TRUE;
    handles().remove(object);
    return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
    // An index without a case here gives 0, which SelectObject ignores.
    switch (index) {
    case LTGRAY_BRUSH: {
        static const HBRUSH brush = stockBrush(QColor(192, 192, 192));
        return brush;
    }
    case OEM_FIXED_FONT:
        return oemFixedFont();
    default:
        return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto brush = std::make_unique<BrushObject>();
    brush->colour = colourOf(colour);
    return handles().add(std::move(brush));
}

// Style and width are ignored: LineTo draws solid lines one logical pixel wide.
HPEN CreatePen(int, int, COLORREF colour)
{
    auto pen = std::make_unique<PenObject>();
    pen->colour = colourOf(colour);
    return handles().add(std::move(pen));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_unique<RegionObject>();
    // The right and bottom edges are exclusive in Windows but inclusive in this QRect constructor:
    // 0 to 10 covers pixels 0 to 9.
    region->region = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    return handles().add(std::move(region));
}

DWORD MoveTo(HDC hdc, int x, int y)
{
    DeviceContext *dc = context(hdc);
    if (!dc)
        return 0;
    const QPoint previous = dc->position;
    dc->position = QPoint(x, y);
    // The previous position is returned with x in the low word and y in the high word.
    return static_cast<DWORD>(MAKELPARAM(static_cast<unsigned>(previous.x()), static_cast<unsigned>(previous.y())));
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext *dc = context(hdc);
    if (!dc)
        return FALSE;
    QImage *image = dc->target();
    const PenObject *pen = handles().find<PenObject>(dc->pen);
    // A pen that no longer exists draws black.
    const QRgb colour = (pen ? pen->colour : QColor(Qt::black)).rgb();
    // Bresenham from the current position, stopping before the end point as Windows does.
    int cx = dc->position.x();
    int cy = dc->position.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    // From (0,0) to (3,1), dx is 3, dy is -1 and the error starts at 2; the loop sets (0,0), (1,0)
    // and (2,1) and stops on reaching (3,1).
    int error = dx + dy;
    while (image && (cx != x || cy != y)) {
        setPixel(*dc, *image, cx, cy, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += sx;
        }
        if (twice <= dx) {
            error += dx;
            cy += sy;
        }
    }
    // Moves on even when there is no surface to draw on. The next line starts with the pixel left
    // out here, so joined lines have no gap.
    dc->position = QPoint(x, y);
    return TRUE;
}

// Takes the colour from the brush passed in, not from the one selected into the context. It
// returns 1 even when there is no surface, and 0 for an unknown context or a null rectangle.
int FillRect(HDC hdc, const RECT *rect, HBRUSH brush)
{
    DeviceContext *dc = context(hdc);
    if (!dc || !rect)
        return 0;
    ContextPainter painter(*dc);
    if (painter.isActive())
        painter->fillRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
                          brushColour(brush));
    return 1;
}

// Inverts the pixels, so a second call with the same rectangle removes the frame again.
void DrawFocusRect(HDC hdc, const RECT *rect)
{
    DeviceContext *dc = context(hdc);
    QImage *image = dc ? dc->target() : nullptr;
    if (!image || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    const int right = rect->right - 1;
    const int bottom = rect->bottom - 1;
    // Every other pixel of the frame, each corner once.
    for (int x = rect->left; x <= right; ++x) {
        // Picking pixels whose x + y is even carries the dotted pattern round the corners without
        // a break.
        if ((x + rect->top) % 2 == 0)
            invertPixel(*dc, *image, x, rect->top);
        // In a rectangle one pixel high the top and bottom edges are the same row; inverting it
        // twice would make it vanish. The right edge is guarded the same way below.
        if (bottom != rect->top && (x + bottom) % 2 == 0)
            invertPixel(*dc, *image, x, bottom);
    }
    for (int y = rect->top + 1; y < bottom; ++y) {
        if ((rect->left + y) % 2 == 0)
            invertPixel(*dc, *image, rect->left, y);
        if (right != rect->left && (right + y) % 2 == 0)
            invertPixel(*dc, *image, right, y);
    }
}

BOOL InvertRgn(HDC hdc, HRGN region)
{
    DeviceContext *dc = context(hdc);
    const RegionObject *object = handles().find<RegionObject>(region);
    QImage *image = dc ? dc->target() : nullptr;
    if (!image || !object)
        return FALSE;
    // The rectangles of a QRegion do not overlap, so a pixel is inverted once.
    for (const QRect &rect : object->region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                invertPixel(*dc, *image, x, y);
        }
    }
    return TRUE;
}

// Copies a rectangle between contexts and scales it to the target size. The raster operation is
// ignored, so the result is a plain copy.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD)
{
    DeviceContext *to = context(destination);
    DeviceContext *from = context(source);
    const QImage *sourceImage = from ? from->target() : nullptr;
    if (!to || !sourceImage)
        return FALSE;
    const qreal ratio = sourceImage->devicePixelRatio();
    // The source rectangle is given in logical pixels and scaled to device pixels: at ratio 2, a
    // width of 10 reads 20 pixels. Copying first also lets source and destination be the same
    // surface.
    const QImage copied = sourceImage->copy(
        QRectF(sourceX * ratio, sourceY * ratio, sourceWidth * ratio, sourceHeight * ratio).toRect());
    ContextPainter painter(*to);
    if (!painter.isActive())
        return FALSE;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRect(x, y, width, height), copied);
    return TRUE;
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT *rect, UINT format)
{
    DeviceContext *dc = context(hdc);
    if (!dc || !rect)
        return 0;
    const QString shown = decode(text, count);
    const QFont font = fontOf(dc->font);
    // Centring wins over right alignment when both flags are given, and left is the default.
    int flags = format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring applies to a single line only, as in Windows; other text starts at the
    // top.
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine | (format & DT_VCENTER ? Qt::AlignVCenter : Qt::AlignTop);
    else
        flags |= Qt::AlignTop | (format & DT_WORDBREAK ? Qt::TextWordWrap : 0);
    const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    ContextPainter painter(*dc);
    if (!painter.isActive())
        return QFontMetrics(font).height();
    painter->setFont(font);
    painter->setPen(colourOf(dc->textColour));
    // Measured before drawing, because opaque mode has to fill the background first; filling later
    // would cover the text. The fill is limited to the part of the text inside the rectangle.
    const QRect used = painter->boundingRect(area, flags, shown);
    if (dc->backgroundMode == OPAQUE)
        painter->fillRect(used & area, colourOf(dc->backgroundColour));
    painter->drawText(area, flags, shown);
    // The height the text needs, which can be more than the rectangle has.
    return used.height();
}

// Returns the mode it replaces, so that the caller can restore it.
int SetBkMode(HDC hdc, int mode)
{
    DeviceContext *dc = context(hdc);
    if (!dc)
        return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

// The colour is used by later DrawText calls on this context; lines take theirs from the pen.
COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    DeviceContext *dc = context(hdc);
    if (!dc)
        return 0;
    const COLORREF previous = dc->textColour;
    dc->textColour = colour;
    return previous;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *size)
{
    DeviceContext *dc = context(hdc);
    if (!dc || !size)
        return FALSE;
    // Uses the same font as DrawText but needs no surface. The height is that of one line,
    // whatever the text holds.
    const QFontMetrics metrics(fontOf(dc->font));
    *size = SIZE { metrics.horizontalAdvance(decode(text, count)), metrics.height() };
    return TRUE;
}

} // extern "C"
