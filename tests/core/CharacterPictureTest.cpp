/*
 * Checks that CharacterPicture repaints only the part in which a new cell differs from the old
 * one, and does so before setCell returns. An event filter records the paint rectangles, and the
 * test cells differ only in the colour of one small rectangle.
 */
#include "core/CharacterPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records the rectangles of the picture's paint events.
class PaintRecorder : public QObject {
public:
    std::vector<QRect> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false below passes the event on, so the picture still paints itself.
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// Two such cells with different colours differ in exactly QRect(40, 50, 30, 6), the area the tests
// expect to be painted.
QPixmap cellWithEyes(const QColor &eyes)
{
    QPixmap cell(121, 129);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.fillRect(QRect(40, 50, 30, 6), eyes);
    return cell;
}

TEST(CharacterPictureTest, ANewCellPaintsOnlyWhereItDiffers)
{
    CharacterPicture picture(nullptr);
    picture.resize(121, 129);
    PaintRecorder recorder;
    picture.installEventFilter(&recorder);
    const QPixmap open = cellWithEyes(Qt::black);
    const QPixmap closed = cellWithEyes(Qt::darkGray);
    picture.setCell(open);
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    // The first paint covers more than the eyes and must be over before the recording is cleared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture.painted(); }));

    recorder.painted.clear();
    picture.setCell(closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.empty(); }));
    EXPECT_EQ(recorder.painted.back(), QRect(40, 50, 30, 6));

    // The same cell again, and back and forth: nothing or only the eyes again.
    recorder.painted.clear();
    picture.setCell(closed);
    // Gives a needless repaint time to arrive before the record is checked.
    QTest::qWait(50);
    EXPECT_TRUE(recorder.painted.empty());
    picture.setCell(open);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.empty(); }));
    EXPECT_EQ(recorder.painted.back(), QRect(40, 50, 30, 6));
    // A point inside the eyes, showing that the partial paint brought the new colour.
    EXPECT_EQ(picture.grab().toImage().pixelColor(45, 52), QColor(Qt::black));
}

// A blink reaches the display while the cell is set: nothing waits for another pass of the event loop.
TEST(CharacterPictureTest, ANewCellIsPaintedBeforeTheCallReturns)
{
    CharacterPicture picture(nullptr);
    picture.resize(121, 129);
    picture.setCell(cellWithEyes(Qt::black));
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture.painted(); }));
    PaintRecorder recorder;
    picture.installEventFilter(&recorder);

    picture.setCell(cellWithEyes(Qt::darkGray));
    // No event loop runs between setCell and this line, so a paint that was merely scheduled would
    // be missing.
    EXPECT_EQ(recorder.painted, (std::vector<QRect> { QRect(40, 50, 30, 6) }));
}

} // namespace
