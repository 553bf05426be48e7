// Icons: the modules' own, and the first icon of a program on this desktop.
#include "DesktopEntries.h"
#include "Objects.h"

#include "platform/ports/Platform.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace winlayer {
namespace {

constexpr int iconSide = 32;

// An .ICO file holds several images; the colour one is shown on colour displays, the monochrome one otherwise.
int imageForDisplay(const QByteArray &ico)
{
    const auto byte = [&ico](qsizetype at) { return at < ico.size() ? static_cast<uint8_t>(ico[at]) : 0; };
    const int count = byte(4) | (byte(5) << 8);
    const bool colourDisplay = !services().platform || services().platform->probe->displayColourBits() >= 4;
    int chosen = 0;
    int chosenBits = -1;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int bits = byte(entry + 6) | (byte(entry + 7) << 8);
        const bool better = colourDisplay ? bits > chosenBits : (chosenBits < 0 || bits < chosenBits);
        if (better) {
            chosen = i;
            chosenBits = bits;
        }
    }
    return chosen;
}

QImage decodeIcon(const QByteArray &ico)
{
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    // Otherwise the reader loads every image plug-in to ask whether it knows the data better.
    reader.setAutoDetectImageFormat(false);
    reader.jumpToImage(imageForDisplay(ico));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32).scaled(iconSide, iconSide);
}

HICON addIcon(const QImage &image)
{
    if (image.isNull())
        return 0;
    auto icon = std::make_unique<IconObject>();
    icon->image = image;
    return handles().add(std::move(icon));
}

} // namespace

HICON iconFromResource(HINSTANCE instance, UINT id)
{
    size_t size = 0;
    const void *data = FindResourceData(instance, RT_GROUP_ICON, id, nullptr, &size);
    if (!data)
        return 0;
    return addIcon(decodeIcon(QByteArray::fromRawData(static_cast<const char *>(data), static_cast<qsizetype>(size))));
}

} // namespace winlayer

using namespace winlayer;

extern "C" {

HICON LoadIcon(HINSTANCE instance, UINT id)
{
    return iconFromResource(instance, id);
}

BOOL DestroyIcon(HICON icon)
{
    if (!handles().find<IconObject>(icon))
        return FALSE;
    handles().remove(icon);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    const DeviceContext *dc = handles().find<DeviceContext>(hdc);
    const IconObject *object = handles().find<IconObject>(icon);
    QImage *target = dc ? dc->target() : nullptr;
    if (!target || !object)
        return FALSE;
    QPainter painter(target);
    if (!dc->clip.isEmpty())
        painter.setClipRegion(dc->clip);
    // An icon drawn for another ratio than the surface's is scaled smoothly, never by repeating its pixels unevenly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(x, y, iconSide, iconSide), object->image);
    return TRUE;
}

HICON ExtractIcon(HINSTANCE, LPCSTR fileName, UINT index)
{
    const QString path = decode(fileName);
    if (!IsProgramFile(fileName))
        return 1;
    if (index != 0)
        return 0;
    const std::optional<DesktopEntry> entry = isDesktopEntryFile(path) ? readDesktopEntry(path) : std::nullopt;
    const QString iconName = entry ? entry->icon : iconOfProgram(path);
    // Drawn for the sharpest screen at hand; a surface of a lower ratio scales it down.
    const qreal ratio = qApp->devicePixelRatio();
    QImage image = themeIcon(iconName, qCeil(iconSide * ratio));
    image.setDevicePixelRatio(ratio);
    return addIcon(image);
}

BOOL IsProgramFile(LPCSTR fileName)
{
    const QFileInfo file(decode(fileName));
    return file.isFile() && (file.isExecutable() || isDesktopEntryFile(file.filePath()));
}

} // extern "C"
