/*
 * Checks which of a picture's two files is shown at a given device pixel ratio, and at what size.
 * The fixture writes a plain red 1x file and a striped 2x file, so the colours of the loaded
 * picture tell which file it came from. Tests then replace, damage or rename one of them before
 * loading. The last test cuts a part out of a 2x image without any files.
 */
#include "platform/ports/BitmapFile.h"
#include "resources/PictureFiles.h"
#include "resources/ResourceNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Small enough to work out by hand: the 2x file is 12 x 8 pixels.
constexpr QSize pictureSize { 6, 4 };
const QColor shippedColour(200, 40, 40);
const QColor usersColour(40, 40, 200);

QImage filled(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Columns of black and white one device pixel wide: no smooth or pixel-repeating enlargement of a 1x picture
// makes them, so a picture that has them came from the 2x file.
QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    return image;
}

// The first two pixels are enough: black then white cannot come from a picture of one colour.
bool hasStripes(const QImage &image)
{
    return image.pixel(0, 0) == qRgb(0, 0, 0) && image.pixel(1, 0) == qRgb(255, 255, 255);
}

class BitmapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writePicturePair(QDir(m_directory.path()), QStringLiteral("PICT.BMP"), pictureSize,
                                     filled(pictureSize, shippedColour), "BMP", stripes(pictureSize * 2)));
    }

    QString path() const { return m_directory.filePath(QStringLiteral("PICT.BMP")); }

    // Overwrites only the 1x file. The striped 2x file stays beside it, as when a user exchanges a
    // picture by hand.
    void replaceSingle(const QImage &image) const { ASSERT_TRUE(image.save(path(), "BMP")); }

    QTemporaryDir m_directory;
};

TEST_F(BitmapFileTest, AtOneTheOneXFileIsShownAsItIs)
{
    const QImage image = loadBitmap(path(), 1).toImage();
    EXPECT_EQ(image.size(), pictureSize);
    EXPECT_EQ(image.devicePixelRatio(), 1);
    EXPECT_EQ(image.pixelColor(0, 0), shippedColour);
}

TEST_F(BitmapFileTest, AtTwoTheTwoXFileIsShownNotTheOneXEnlarged)
{
    const QPixmap picture = loadBitmap(path(), 2);
    // The size is in device pixels. Divided by the ratio 2 it must give the 1x size again, or the
    // picture would take up twice the room on screen.
    EXPECT_EQ(picture.size(), pictureSize * 2);
    EXPECT_EQ(picture.devicePixelRatio(), 2);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), pictureSize);
    EXPECT_TRUE(hasStripes(picture.toImage()));
}

TEST_F(BitmapFileTest, BetweenRatiosTheTwoXFileIsScaledSmoothlyToTheRatio)
{
    struct Case {
        qreal ratio;
        QSize device;
    };
    // The device size is the 1x size times the ratio, rounded to whole pixels: at 1.25, 6 x 4
    // becomes 7.5 x 5 and so 8 x 5.
    for (const Case &c : { Case { 1.25, QSize(8, 5) }, Case { 1.5, QSize(9, 6) }, Case { 3, QSize(18, 12) } }) {
        const QImage image = loadBitmap(path(), c.ratio).toImage();
        EXPECT_EQ(image.size(), c.device) << c.ratio;
        EXPECT_EQ(image.devicePixelRatio(), c.ratio);
        // Made from the stripes: grey where they blend, never the red of the 1x file.
        EXPECT_LT(image.pixelColor(2, 2).red() - image.pixelColor(2, 2).blue(), 10) << c.ratio;
    }
}

TEST_F(BitmapFileTest, TheUsersOwnOneXFileWinsOverTheShippedTwoXOne)
{
    // The 2x file no longer belongs to this picture, so the new 1x file has to be enlarged: the
    // colour must be the user's, while the logical size stays 6 x 4.
    replaceSingle(filled(pictureSize, usersColour));
    for (const qreal ratio : { 1.5, 2.0 }) {
        const QImage image = loadBitmap(path(), ratio).toImage();
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.deviceIndependentSize().toSize(), pictureSize);
        EXPECT_EQ(image.pixelColor(1, 1), usersColour) << ratio;
    }
}

TEST_F(BitmapFileTest, ADamagedTwoXFileLeavesTheOneXPicture)
{
    QFile doubled(m_directory.filePath(ResourceNames::doubleSizeName(QStringLiteral("PICT.BMP"))));
    ASSERT_TRUE(doubled.open(QIODevice::ReadWrite));
    // Half a file still exists under the right name but cannot be decoded whole, so finding the
    // file is not enough to choose it.
    ASSERT_TRUE(doubled.resize(doubled.size() / 2));
    doubled.close();
    const QImage image = loadBitmap(path(), 2).toImage();
    EXPECT_EQ(image.pixelColor(1, 1), shippedColour);
    // The fallback must keep the logical size, so that the layout does not depend on which file
    // was usable.
    EXPECT_EQ(image.deviceIndependentSize().toSize(), pictureSize);
}

TEST_F(BitmapFileTest, NamesInAnotherCaseAreFound)
{
    // Both names change to lower case while the request stays in upper case. The stripes show that
    // the 2x file was found too, not just the 1x one.
    ASSERT_TRUE(QFile::rename(path(), m_directory.filePath(QStringLiteral("pict.bmp"))));
    ASSERT_TRUE(QFile::rename(m_directory.filePath(QStringLiteral("PICT@2X.PNG")),
                              m_directory.filePath(QStringLiteral("pict@2x.png"))));
    EXPECT_TRUE(hasStripes(loadBitmap(path(), 2).toImage()));
}

TEST_F(BitmapFileTest, AMissingPictureIsNullAtEveryRatio)
{
    for (const qreal ratio : { 1.0, 1.5, 2.0 })
        EXPECT_TRUE(loadBitmap(m_directory.filePath(QStringLiteral("NONE.BMP")), ratio).isNull()) << ratio;
}

TEST(CutOut, APartIsCutInLogicalPixelsFromEitherSource)
{
    QImage doubled = stripes(QSize(8, 8));
    doubled.setDevicePixelRatio(2);
    // The rectangle counts logical pixels: at ratio 2, (1, 1) with 2 x 3 means the device pixels
    // from (2, 2) with 4 x 6. Column 2 is black like column 0, so the part starts with the same
    // stripe pattern.
    const QImage part = cutOut(doubled, QRect(1, 1, 2, 3));
    EXPECT_EQ(part.size(), QSize(4, 6));
    EXPECT_EQ(part.devicePixelRatio(), 2);
    EXPECT_TRUE(hasStripes(part));
}

} // namespace
