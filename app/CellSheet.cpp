/*
 * Cuts single cells out of the picture and keeps the latest conversions in m_recent, newest first,
 * so a repeated cell is not converted again.
 */
#include "CellSheet.h"

#include "platform/ports/BitmapFile.h"

#include <algorithm>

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
    const auto kept = std::find_if(m_recent.begin(), m_recent.end(), [n](const auto &cell) { return cell.first == n; });
    if (kept != m_recent.end()) {
        std::rotate(m_recent.begin(), kept, kept + 1);
    } else {
        // The last element is the one unused for longest, because every hit is rotated to the
        // front.
        if (m_recent.size() == keptCells)
            m_recent.pop_back();
        m_recent.insert(m_recent.begin(), { n, converted(n) });
    }
    return m_recent.front().second;
}

// Only the cell shown is converted for the screen, not the whole sheet.
QPixmap CellSheet::converted(int n) const
{
    // Cell 13 is column 3, row 2, so the copy starts at (396, 264).
    return QPixmap::fromImage(
        m_sheet.copy((n % columns) * cellSide, (n / columns) * cellSide, shownSize.width(), shownSize.height()));
}
