#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Her poses: one picture of 5 × 7 cells of 132 × 132 pixels; cell n is column n mod 5 of row n div 5.
// The main window shows the top-left 121 × 129 pixels of a cell.
class CellSheet {
public:
    static constexpr int cellSide = 132;
    static constexpr int columns = 5;
    static constexpr int rows = 7;
    static constexpr QSize shownSize { 121, 129 };

    // A missing or unreadable picture leaves every cell blank.
    explicit CellSheet(const QString &path);

    QPixmap cell(int n) const;
    bool isNull() const { return m_sheet.isNull(); }

private:
    QImage m_sheet;
};
