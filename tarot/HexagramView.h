#pragma once

#include <QWidget>

// The hexagram drawn over the table: six lines forming the two triangles through the places of the spread and
// eight circles, one round each place and one round the whole figure. It lets the mouse through to the table.
class HexagramView : public QWidget {
public:
    explicit HexagramView(QWidget *table);

protected:
    void paintEvent(QPaintEvent *event) override;
};
