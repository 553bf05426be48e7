/*
 * Checks the pictures, the icon and the voices that the build made, reading them from the
 * directories and the table its TAVISU_ macros name. Expected names and sizes come from
 * ResourceNames, the voice names from a list written out here. Picture tests compare pixels
 * through clearlyDifferent() and changedPixels(), whose tolerance lets small colour shifts pass.
 * The voice list is used twice: against the table and against the sound files themselves.
 */
#include "resources/ResourceNames.h"
#include "resources/notes/NotePictureNames.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <vector>

namespace {

QString programFile(const QString &name)
{
    // The macro is a string literal, joined with the slash at compile time.
    return QStringLiteral(TAVISU_PROGRAM_DIR "/") + name;
}

// Every cell the program shows; each stands for a different moment, so no two may look alike.
const std::vector<int> shownCells { 0, 1, 2, 3, 4, 5, 6, 8, 10, 16, 17, 18, 19, 20, 21, 25, 26 };

// Cells are numbered row by row from the top left: the remainder gives the column, the quotient
// the row. Only the shown part is copied, measured from the cell's top left corner.
QImage cell(const QImage &sheet, int n)
{
    using namespace ResourceNames;
    return sheet.copy((n % cellColumns) * cellSide, (n / cellColumns) * cellSide, cellShown.width(),
                      cellShown.height());
}

bool clearlyDifferent(QRgb a, QRgb b)
{
    // One channel over the limit is enough: 100 against 140 still counts as alike, 141 does not.
    // Alpha is not compared.
    const int tolerance = 40;
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance
        || std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

// Walks the size of the first picture, so the second must be at least as large.
int changedPixels(const QImage &a, const QImage &b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            changed += clearlyDifferent(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
    }
    return changed;
}

class CharacterSheetTest : public ::testing::Test {
protected:
    // Loaded anew for each test. A file that cannot be read gives a null image, so each test
    // asserts that first, before it reads pixels.
    QImage sheet { programFile(ResourceNames::characterSheet.name()) };
};

TEST_F(CharacterSheetTest, IsOneEightBitPictureOfThirtyFiveCells)
{
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.size(), QSize(660, 924));
    EXPECT_EQ(sheet.format(), QImage::Format_Indexed8);
    EXPECT_LE(sheet.colorCount(), 256);

    // The image above tells what Qt made of the file; the header tells how the file itself is
    // stored.
    QFile file(programFile(ResourceNames::characterSheet.name()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Thirty bytes reach just past the bits-per-pixel field of a BMP, a little-endian 16-bit
    // number at offset 28.
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArrayLiteral("BM"));
    EXPECT_EQ(quint8(header.at(28)), 8) << "bits per pixel";
}

TEST_F(CharacterSheetTest, EveryShownPoseLooksDifferentFromEveryOther)
{
    ASSERT_FALSE(sheet.isNull());
    // A blink changes both eyes, a few hundred pixels; noise from scaling or the palette changes none.
    const int enough = 80;
    for (size_t i = 0; i < shownCells.size(); ++i) {
        // Starting after i compares each pair once and no cell with itself: 17 cells make 136
        // pairs.
        for (size_t j = i + 1; j < shownCells.size(); ++j) {
            EXPECT_GE(changedPixels(cell(sheet, shownCells[i]), cell(sheet, shownCells[j])), enough)
                << "cells " << shownCells[i] << " and " << shownCells[j];
        }
    }
}

TEST_F(CharacterSheetTest, HerHeadStaysInsideTheShownPartOfEachCell)
{
    ASSERT_FALSE(sheet.isNull());
    for (const int n : shownCells) {
        const QImage shown = cell(sheet, n);
        // The corner pixel stands for the background. A pose that touches the top two rows differs
        // from it and counts as cut off.
        const QRgb sky = shown.pixel(0, 0);
        int covered = 0;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < shown.width(); ++x)
                covered += clearlyDifferent(shown.pixel(x, y), sky) ? 1 : 0;
        }
        EXPECT_EQ(covered, 0) << "cell " << n << " is cut off at the top";
    }
}

// Runs once for each picture everyIcon() returns, so a failure names the picture by its test.
class PanelPictureTest : public ::testing::TestWithParam<ResourceNames::Picture> { };

TEST_P(PanelPictureTest, IsWrittenAtItsSize)
{
    const QImage picture(programFile(GetParam().name()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), GetParam().size);
}

std::vector<ResourceNames::Picture> everyIcon()
{
    std::vector<ResourceNames::Picture> icons(ResourceNames::panelPictures.begin(), ResourceNames::panelPictures.end());
    icons.push_back(ResourceNames::applicationIcon);
    return icons;
}

INSTANTIATE_TEST_SUITE_P(Icons, PanelPictureTest, ::testing::ValuesIn(everyIcon()),
                         [](const ::testing::TestParamInfo<ResourceNames::Picture> &info) {
                             // The name up to its first dot, since GoogleTest allows no dots in
                             // test names. The names must also differ from one another.
                             return info.param.name().section(QLatin1Char('.'), 0, 0).toStdString();
                         });

// The icon theme's scalable icon is her face as the picture shows it, cut to the same circle.
TEST(ScalableIconTest, DrawsTheFaceOfTheIconPicture)
{
    const QString path = QStringLiteral(TAVISU_ICON_DIR "/scalable/apps/tavisu.svg");
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid()) << path.toStdString();
    const QImage picture
        = QImage(programFile(ResourceNames::applicationIcon.name())).convertToFormat(QImage::Format_ARGB32);
    // With equal sizes one unit of the drawing falls on one pixel, so the two can be compared
    // pixel by pixel.
    ASSERT_EQ(svg.viewBox().size(), picture.size());
    QImage drawn(picture.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, spots the drawing leaves open would
    // compare at random.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    // Ends the painting before the pixels are read.
    painter.end();

    // Inside the frame (Qt's own renderer leaves the clipping out, so the corners are left to other renderers).
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    int inside = 0;
    int changed = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Measured from the pixel's centre, hence the 0.5. A picture 128 wide would be
            // compared within 52 pixels of its middle.
            if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > picture.width() / 2.0 - 12)
                continue;
            ++inside;
            changed += clearlyDifferent(drawn.pixel(x, y), picture.pixel(x, y)) ? 1 : 0;
        }
    }
    // Fewer than one pixel in a hundred may differ: with 5000 inside, at most 49.
    EXPECT_LT(changed, inside / 100) << changed << " of " << inside << " pixels differ";
    const QByteArray text = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The rendering above cannot show the clipping, so its group is looked for in the file's text.
    // A file that cannot be opened gives no bytes and fails here.
    EXPECT_TRUE(text.contains(R"x(<g clip-path="url(#round)">)x"));
}

// Every picture the build draws into the program directory has its 2x form, drawn anew rather than enlarged, and
// recording the 1x file it goes with.
TEST(DoubleSizePictureTest, EveryPictureHasItsTwoXFormBesideIt)
{
    const QDir directory(QStringLiteral(TAVISU_PROGRAM_DIR));
    const QStringList pictures = directory.entryList({ QStringLiteral("*.BMP") }, QDir::Files);
    // Without a lower limit, an empty directory would pass the loop below with nothing checked.
    ASSERT_GE(pictures.size(), 100);
    for (const QString &name : pictures) {
        QFile single(directory.filePath(name));
        ASSERT_TRUE(single.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = single.readAll();
        const QImage small = QImage::fromData(bytes);
        QImageReader reader(directory.filePath(ResourceNames::doubleSizeName(name)));
        const QString source = reader.text(QString::fromLatin1(ResourceNames::doubleSizeSourceKey));
        const QImage large = reader.read();
        ASSERT_FALSE(large.isNull()) << name.toStdString();
        EXPECT_EQ(large.size(), small.size() * 2) << name.toStdString();
        // The digest covers the bytes of the 1x file, so a 1x picture that changed without its 2x
        // form being made again fails here.
        EXPECT_EQ(source, ResourceNames::pictureDigest(bytes)) << name.toStdString();
        // The plain note tab is straight lines on whole pixels only: drawn at 2x it is its pixels doubled.
        if (name == NotePictureNames::plainTab.name())
            continue;
        // scaled() without smoothing repeats each pixel as a block of two by two. One clearly
        // different pixel proves that the 2x form is something else.
        const QImage repeated = small.convertToFormat(QImage::Format_RGB32).scaled(large.size());
        EXPECT_GT(changedPixels(repeated, large.convertToFormat(QImage::Format_RGB32)), 0)
            << name.toStdString() << " is the 1x picture enlarged";
    }
}

// The voice catalogue: what the program plays by name.
QStringList voiceCatalogue()
{
    QStringList files { QStringLiteral("HAIT"),   QStringLiteral("WAKARI"),  QStringLiteral("OK!"),
                        QStringLiteral("KOREDE"), QStringLiteral("UFUT"),    QStringLiteral("OHISASI"),
                        QStringLiteral("HIDOI"),  QStringLiteral("AH"),      QStringLiteral("DOKONI"),
                        QStringLiteral("TAIHEN"), QStringLiteral("OTUTOME"), QStringLiteral("TWAV_X"),
                        QStringLiteral("TIME"),   QStringLiteral("T-N"),     QStringLiteral("JUSTTIME"),
                        QStringLiteral("FA"),     QStringLiteral("T"),       QStringLiteral("CHORUS1"),
                        QStringLiteral("CHORUS2") };
    // Adds WAV00 to WAV09, WAV100 to WAV109, WAV201 to WAV207, TWAV_T1 to TWAV_T5 and CARD01 to
    // CARD04: 36 names beside the 19 above.
    for (int n = 0; n <= 9; ++n) {
        files << QStringLiteral("WAV0%1").arg(n) << QStringLiteral("WAV10%1").arg(n);
        if (n >= 1 && n <= 7)
            files << QStringLiteral("WAV20%1").arg(n);
        if (n >= 1 && n <= 5)
            files << QStringLiteral("TWAV_T%1").arg(n);
        if (n >= 1 && n <= 4)
            files << QStringLiteral("CARD0%1").arg(n);
    }
    for (QString &file : files)
        file += QStringLiteral(".WAV");
    return files;
}

// The first tab-separated column of each line, leaving out "#" lines and lines without a tab. A
// table that cannot be opened gives an empty list, which then fails the comparison with the
// catalogue.
QStringList voiceTable()
{
    QFile table(QStringLiteral(TAVISU_VOICE_TABLE));
    QStringList files;
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return files;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine());
        if (!line.startsWith(QLatin1Char('#')) && line.contains(QLatin1Char('\t')))
            files.append(line.section(QLatin1Char('\t'), 0, 0));
    }
    return files;
}

TEST(VoiceTableTest, CoversTheWholeCatalogue)
{
    QStringList table = voiceTable();
    QStringList catalogue = voiceCatalogue();
    // Sorting makes the order of the table irrelevant, while a name listed twice still shows as a
    // difference.
    table.sort();
    catalogue.sort();
    EXPECT_EQ(table, catalogue);
}

TEST(VoiceFileTest, EveryCatalogueFileIsAShortAudibleMonoWave)
{
    if (!TAVISU_VOICES_MADE)
        GTEST_SKIP() << "voices are not made in this build";
    for (const QString &name : voiceCatalogue()) {
        SCOPED_TRACE(name.toStdString());
        // libsndfile expects the structure zeroed before a file is opened for reading.
        SF_INFO info {};
        SNDFILE *sound = sf_open(QFile::encodeName(programFile(name)).constData(), SFM_READ, &info);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, 22050);
        const double seconds = double(info.frames) / info.samplerate;
        // At 22050 samples a second the two limits allow 1103 to 132299 frames.
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 6.0);
        std::vector<float> samples(size_t(info.frames));
        sf_readf_float(sound, samples.data(), info.frames);
        sf_close(sound);
        float peak = 0;
        for (const float sample : samples)
            peak = std::max(peak, std::abs(sample));
        // Samples are read as floats where 1.0 is full scale, so the loudest must pass half of it.
        EXPECT_GT(peak, 0.5f) << "too quiet";
    }
}

} // namespace
