#pragma once

#include <QObject>

// Which of her 35 poses is on show. The main window draws the cell wherever it appears (the character picture,
// the menu background, the spare picture).
class Character : public QObject {
    Q_OBJECT
public:
    static constexpr int cellCount = 35;

    // Shows cell n; in the alternate minutes the neutral, blink and amused cells are swapped for their variants.
    void showCell(int n);
    int currentCell() const { return m_currentCell; }

    bool altMinutes() const { return m_altMinutes; }
    void setAltMinutes(bool on) { m_altMinutes = on; }
    // Minutes 0–10, 20–30 and 40–50 of the hour.
    static bool isAltMinute(int minute);

signals:
    void cellShown(int cell);

private:
    int m_currentCell = 0;
    bool m_altMinutes = false;
};
