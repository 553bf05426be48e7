#include "core/CellSheet.h"
#include "resources/PictureFiles.h"
#include "resources/ResourceNames.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each cell one flat colour, a different one in the 2x sheet, so a cell tells which sheet and cell it came from.
QColor cellColour(int n, int scale)
{
    return QColor::fromHsv(n * 10, 255, scale == 1 ? 255 : 128);
}

QImage sheet(int scale)
{
    using namespace ResourceNames;
    QImage image(characterSheet.size * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int n = 0; n < cellCount; ++n) {
        painter.fillRect((n % cellColumns) * cellSide * scale, (n / cellColumns) * cellSide * scale, cellSide * scale,
                         cellSide * scale, cellColour(n, scale));
    }
    return image;
}

class CellSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writePicturePair(QDir(m_directory.path()), ResourceNames::characterSheet.name(),
                                     ResourceNames::characterSheet.size, sheet(1), "BMP", sheet(2)));
    }
    QString path() const { return m_directory.filePath(ResourceNames::characterSheet.name()); }

    QTemporaryDir m_directory;
};

TEST_F(CellSheetTest, ACellKeepsItsLogicalSizeAndComesFromTheSharpestSheetWithoutItsNeighbours)
{
    struct Case {
        qreal ratio;
        int source;
    };
    for (const Case &c : { Case { 1, 1 }, Case { 1.5, 2 }, Case { 2, 2 } }) {
        const CellSheet cells(path(), c.ratio);
        const QImage cell = cells.cell(7).toImage();
        EXPECT_EQ(cell.devicePixelRatio(), c.ratio);
        EXPECT_EQ(cell.deviceIndependentSize().toSize(), CellSheet::shownSize) << c.ratio;
        // Every edge pixel is the cell's own colour: nothing of cells 6, 2 or 12 blended in by the scaling.
        for (const QPoint corner : { QPoint(0, 0), QPoint(cell.width() - 1, cell.height() - 1) })
            EXPECT_EQ(cell.pixel(corner), cellColour(7, c.source).rgb()) << c.ratio;
    }
}

TEST(CellSheetForms, ASheetInAFormLeftToTheImageReaderStillGivesItsCells)
{
    // One bit a pixel, which only Qt's reader decodes: cell 7 black, every other cell white.
    using namespace ResourceNames;
    QImage mono(characterSheet.size, QImage::Format_Mono);
    mono.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    mono.fill(0);
    const QPoint corner((7 % cellColumns) * cellSide, (7 / cellColumns) * cellSide);
    for (int y = 0; y < cellSide; ++y) {
        for (int x = 0; x < cellSide; ++x)
            mono.setPixel(corner + QPoint(x, y), 1);
    }
    QTemporaryDir directory;
    const QString path = directory.filePath(characterSheet.name());
    ASSERT_TRUE(mono.save(path, "BMP"));

    const CellSheet cells(path, 1);
    ASSERT_FALSE(cells.isNull());
    EXPECT_EQ(cells.cell(7).toImage().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cells.cell(6).toImage().pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
