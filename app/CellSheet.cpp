#include "CellSheet.h"

#include "platform/ports/BitmapFile.h"

CellSheet::CellSheet(const QString &path)
    : m_sheet(readBitmap(path))
{
}

QPixmap CellSheet::cell(int n) const
{
    if (m_sheet.isNull() || n < 0 || n >= columns * rows) {
        QPixmap blank(shownSize);
        blank.fill(Qt::white);
        return blank;
    }
    // Only the cell shown is converted for the screen, not the whole sheet.
    return QPixmap::fromImage(
        m_sheet.copy((n % columns) * cellSide, (n / columns) * cellSide, shownSize.width(), shownSize.height()));
}
