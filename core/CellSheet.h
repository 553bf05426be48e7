#pragma once

#include "platform/ports/BitmapFile.h"

#include <QPixmap>
#include <QString>

#include <utility>
#include <vector>

// Her poses: one picture of 5 × 7 cells of 132 × 132 pixels; cell n is column n mod 5 of row n div 5.
// The main window shows the top-left 121 × 129 pixels of a cell.
class CellSheet {
public:
    static constexpr int cellSide = 132;
    static constexpr int columns = 5;
    static constexpr int rows = 7;
    static constexpr QSize shownSize { 121, 129 };

    // The sheet for a screen of device pixel ratio `ratio`, its 2x form where that is sharper (see readBitmap).
    // A missing or unreadable picture leaves every cell blank; so does a cell that cannot be decoded.
    CellSheet(const QString &path, qreal ratio);

    QPixmap cell(int n) const;
    bool isNull() const { return m_sheet.isNull(); }

private:
    static QPixmap blank();
    QPixmap converted(int n) const;

    BitmapSheet m_sheet;
    qreal m_ratio;
    // Her blinks switch between a few poses; the cells shown last are kept converted, the newest first.
    static constexpr std::size_t keptCells = 4;
    mutable std::vector<std::pair<int, QPixmap>> m_recent;
};
