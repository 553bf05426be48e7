#include "CellSheet.h"

#include "platform/ports/FileLookup.h"

CellSheet::CellSheet(const QString &path)
    : m_sheet(findFileIgnoringCase(path))
{
}

QPixmap CellSheet::cell(int n) const
{
    if (m_sheet.isNull() || n < 0 || n >= columns * rows) {
        QPixmap blank(shownSize);
        blank.fill(Qt::white);
        return blank;
    }
    return m_sheet.copy((n % columns) * cellSide, (n / columns) * cellSide, shownSize.width(), shownSize.height());
}
