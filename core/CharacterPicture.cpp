#include "CharacterPicture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

// The part of the widget where two cells differ, in its own coordinates; all of it when they cannot be compared.
QRect changedArea(const QPixmap &before, const QPixmap &after, const QRect &whole)
{
    const QImage a = before.toImage();
    const QImage b = after.toImage();
    if (a.isNull() || a.size() != b.size() || a.format() != b.format() || a.depth() != 32)
        return whole;
    const int width = a.width();
    const int height = a.height();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        const auto *rowA = reinterpret_cast<const quint32 *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const quint32 *>(b.constScanLine(y));
        if (std::memcmp(rowA, rowB, static_cast<size_t>(width) * sizeof(quint32)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        for (int x = 0; x < width; ++x) {
            if (rowA[x] != rowB[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (top < 0)
        return {};
    const qreal ratio = after.devicePixelRatio();
    const QRectF pixels(QPointF(left, top), QPointF(right + 1, bottom + 1));
    return QRectF(pixels.topLeft() / ratio, pixels.bottomRight() / ratio).toAlignedRect();
}

} // namespace

CharacterPicture::CharacterPicture(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
}

// A blink changes her eyes only: only what differs from the cell shown is painted again, so that little goes to
// the display. It is painted at once: an update would wake the event loop once more at each change of cell.
void CharacterPicture::setCell(const QPixmap &cell)
{
    const QRect changed = changedAreaTo(cell);
    m_cell = cell;
    if (!changed.isEmpty())
        repaint(changed);
}

// Her blinks go back and forth between the same few cells: what differs between two of them is worked out once.
QRect CharacterPicture::changedAreaTo(const QPixmap &cell)
{
    const std::pair<qint64, qint64> pair(m_cell.cacheKey(), cell.cacheKey());
    const auto known = m_changedAreas.find(pair);
    if (known != m_changedAreas.end())
        return known->second;
    if (m_changedAreas.size() >= keptChangedAreas)
        m_changedAreas.clear();
    const QRect changed = changedArea(m_cell, cell, rect());
    m_changedAreas.emplace(pair, changed);
    return changed;
}

void CharacterPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cell);
    m_painted = true;
}

void CharacterPicture::mousePressEvent(QMouseEvent *event)
{
    emit buttonDown(event->button());
}

void CharacterPicture::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position().toPoint());
}

void CharacterPicture::mouseReleaseEvent(QMouseEvent *event)
{
    emit buttonUp(event->button());
}

void CharacterPicture::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void CharacterPicture::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && (!m_dropAcceptor || m_dropAcceptor()))
        event->acceptProposedAction();
}

void CharacterPicture::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Her reaction speaks and waits; the drag source is told the drop is done first, when this event returns.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit filesDropped(paths); }, Qt::QueuedConnection);
}
