/*
 * Checks how a saved window position is moved so that the window lies wholly on one screen. Each
 * row gives position, size and expected corner for the same two screens, so no real display is
 * needed.
 */
#include "platform/forms/WindowPlacement.h"

#include <QTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void placesWindowWhollyOnAScreen_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // Two screens side by side: 1280 x 1024, then 1920 x 1080 to its right.
        QTest::newRow("wholly on the first") << QPoint(100, 100) << QSize(200, 50) << QPoint(100, 100);
        QTest::newRow("wholly on the second") << QPoint(2600, 500) << QSize(200, 50) << QPoint(2600, 500);
        // The right edge would be 3350, but the screens end at 1280 + 1920 = 3200, so x becomes
        // 3200 - 200 = 3000.
        QTest::newRow("only the tab on the screen") << QPoint(3150, 30) << QSize(200, 50) << QPoint(3000, 30);
        // 1024 - 50 = 974 is the lowest y that fits.
        QTest::newRow("below the first") << QPoint(100, 1000) << QSize(200, 50) << QPoint(100, 974);
        // The second screen is 80 pixels away; fitting the first would take a move of 120, to
        // 1080.
        QTest::newRow("across both") << QPoint(1200, 100) << QSize(200, 50) << QPoint(1280, 100);
        QTest::newRow("far outside") << QPoint(-9000, -9000) << QSize(200, 50) << QPoint(0, 0);
        QTest::newRow("larger than every screen keeps its corner on one")
            << QPoint(-50, -50) << QSize(3000, 1200) << QPoint(0, 0);
    }

    void placesWindowWhollyOnAScreen()
    {
        QFETCH(QPoint, saved);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        const std::vector<QRect> screens { QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080) };
        QCOMPARE(WindowPlacement::nearestVisible(saved, size, screens), expected);
    }
};

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
