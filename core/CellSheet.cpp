#include "CellSheet.h"

#include "platform/ports/BitmapFile.h"

#include <algorithm>

CellSheet::CellSheet(const QString &path, qreal ratio)
    : m_sheet(path, ratio)
    , m_ratio(ratio)
{
}

QPixmap CellSheet::cell(int n) const
{
    if (m_sheet.isNull() || n < 0 || n >= columns * rows)
        return blank();
    const auto kept = std::find_if(m_recent.begin(), m_recent.end(), [n](const auto &cell) { return cell.first == n; });
    if (kept != m_recent.end()) {
        std::rotate(m_recent.begin(), kept, kept + 1);
    } else {
        if (m_recent.size() == keptCells)
            m_recent.pop_back();
        m_recent.insert(m_recent.begin(), { n, converted(n) });
    }
    return m_recent.front().second;
}

QPixmap CellSheet::blank()
{
    QPixmap blank(shownSize);
    blank.fill(Qt::white);
    return blank;
}

// Only the cell shown is decoded and converted for the screen, not the whole sheet; it is cut out before it is scaled,
// so no neighbouring cell blends into its edges.
QPixmap CellSheet::converted(int n) const
{
    const QRect cell(QPoint((n % columns) * cellSide, (n / columns) * cellSide), shownSize);
    const QImage part = m_sheet.part(cell);
    if (part.isNull())
        return blank();
    return QPixmap::fromImage(fittedToRatio(part, m_ratio));
}
