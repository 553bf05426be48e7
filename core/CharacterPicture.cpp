#include "CharacterPicture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

CharacterPicture::CharacterPicture(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
}

void CharacterPicture::setCell(const QPixmap &cell)
{
    m_cell = cell;
    update();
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
