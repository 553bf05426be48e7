// The face a LaunchButton paints, read back from the rendered button.
#include "LaunchFixture.h"

#include <QTest>

namespace {

// COLORREF keeps red in its low byte and QRgb keeps blue there, so the channels are taken apart
// and put together again. qRgb() sets alpha to 255, which matches the pixels of a face picture.
QRgb systemColour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The smallest rectangle holding every pixel inside the frame (two pixels on each side) that is not the face.
QRect drawnInside(const QImage &face)
{
    const QRgb background = systemColour(COLOR_BTNFACE);
    // A null rectangle united with another gives the other one, so the first differing pixel
    // starts the area. When nothing is drawn the result stays null.
    QRect drawn;
    for (int y = 2; y < face.height() - 2; ++y) {
        for (int x = 2; x < face.width() - 2; ++x) {
            if (face.pixel(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

QSet<QRgb> coloursIn(const QImage &face, const QRect &area)
{
    QSet<QRgb> colours;
    // right() and bottom() are the last column and row inside the rectangle, hence the inclusive
    // bounds.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(face.pixel(x, y));
    }
    return colours;
}

QString where(QPoint point)
{
    return QStringLiteral("at %1, %2").arg(point.x()).arg(point.y());
}

// Pushed in as the mouse would, without the focus a click brings.
void push(CustomControl *button)
{
    // Nothing resets the state afterwards, so the button is still pushed in when its picture is
    // taken.
    SendMessage(button->window(), BM_SETSTATE, TRUE, 0);
}

// Without antialiasing, text is drawn in its exact colour. Blended edge pixels would match no
// system colour and blur the measured edges.
QFont crispFont(int pointSize, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("DejaVu Sans"), pointSize, weight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

class LaunchPaintTest : public QObject {
    Q_OBJECT

private slots:
    void frameIsRaisedOrPushedIn_data()
    {
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<QList<QPoint>>("light");
        QTest::addColumn<QList<QPoint>>("dark");
        QTest::addColumn<QList<QPoint>>("face");
        // The client area is 98 x 38: the light lines stop where the dark ones begin, one pixel later on row 0.
        QTest::newRow("raised") << false << QList<QPoint> { { 0, 0 }, { 96, 0 }, { 95, 1 }, { 0, 36 }, { 1, 35 } }
                                << QList<QPoint> { { 97, 0 }, { 96, 1 }, { 1, 37 }, { 2, 36 }, { 97, 20 }, { 96, 20 } }
                                << QList<QPoint> { { 50, 2 }, { 2, 20 }, { 95, 20 }, { 50, 35 } };
        // When pushed, the dark line on the right and at the bottom is one pixel wide: column 96
        // and row 36 belong to the face here, though they are dark on the raised button.
        QTest::newRow("pushed") << true << QList<QPoint> {}
                                << QList<QPoint> { { 0, 0 }, { 97, 1 }, { 1, 20 }, { 50, 37 }, { 97, 20 } }
                                << QList<QPoint> { { 50, 2 }, { 2, 20 }, { 96, 20 }, { 50, 36 } };
    }

    void frameIsRaisedOrPushedIn()
    {
        QFETCH(bool, pushed);
        QFETCH(QList<QPoint>, light);
        QFETCH(QList<QPoint>, dark);
        QFETCH(QList<QPoint>, face);
        LaunchFixture fixture;
        // Style 1 shows the caption alone, and an empty caption leaves a bare face, so points
        // inside the frame must have the face colour.
        CustomControl *button
            = fixture.button({ { QStringLiteral("Style"), 1 }, { QStringLiteral("Caption"), QString() } });
        if (pushed)
            push(button);
        const QImage drawn = LaunchFixture::face(button);

        QCOMPARE(drawn.size(), QSize(98, 38));
        for (const QPoint &point : light)
            QVERIFY2(drawn.pixel(point) == systemColour(COLOR_BTNHIGHLIGHT), qPrintable(where(point)));
        for (const QPoint &point : dark)
            QVERIFY2(drawn.pixel(point) == systemColour(COLOR_BTNSHADOW), qPrintable(where(point)));
        for (const QPoint &point : face)
            QVERIFY2(drawn.pixel(point) == systemColour(COLOR_BTNFACE), qPrintable(where(point)));
    }

    void iconSitsInItsBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<QRect>("box"); // in the client area
        // The natural icon is centred on the height: a 40 pixel button has a client height of 38,
        // and (38 - 32) / 2 gives 3. Pushing moves it two pixels right and down. A stretched icon
        // keeps four pixels clear on the shorter side instead: 25 - 2 - 8 is 15, and 60 x 30 gives
        // 30 - 2 - 8, which is 20. Pushing moves that one only to the right.
        QTest::newRow("natural size") << QSize(100, 40) << false << false << QRect(4, 3, 32, 32);
        QTest::newRow("natural size, pushed") << QSize(100, 40) << false << true << QRect(6, 5, 32, 32);
        QTest::newRow("stretched into a slot") << QSize(25, 25) << true << false << QRect(4, 4, 15, 15);
        QTest::newRow("stretched into a slot, pushed") << QSize(25, 25) << true << true << QRect(6, 4, 15, 15);
        QTest::newRow("stretched, wider than high") << QSize(60, 30) << true << false << QRect(4, 4, 20, 20);
    }

    void iconSitsInItsBox()
    {
        QFETCH(QSize, size);
        QFETCH(bool, stretch);
        QFETCH(bool, pushed);
        QFETCH(QRect, box);
        LaunchFixture fixture;
        CustomControl *button
            = fixture.button({ { QStringLiteral("Style"), 2 }, { QStringLiteral("IconStretch"), stretch } }, size);
        if (pushed)
            push(button);

        // The pushed icon at its natural size covers rows 5 to 36, but only rows 2 to 35 are
        // searched in a face 38 rows high, so its expected height shrinks from 32 to 31.
        const QImage drawn = LaunchFixture::face(button);

        // What lies under the frame's inner two pixels cannot be seen.
        QCOMPARE(drawnInside(drawn), box & QRect(2, 2, drawn.width() - 4, drawn.height() - 4));
    }

    void captionStartsAfterTheIcon_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<int>("left"); // where the caption's rectangle begins
        // Pushing shifts a lone caption by two pixels, from 8 to 10, but a caption beside an icon
        // by four, from 42 to 46.
        QTest::newRow("caption only") << 1 << false << 8;
        QTest::newRow("caption only, pushed") << 1 << true << 10;
        QTest::newRow("icon and caption") << 0 << false << 42;
        QTest::newRow("icon and caption, pushed") << 0 << true << 46;
    }

    void captionStartsAfterTheIcon()
    {
        QFETCH(int, style);
        QFETCH(bool, pushed);
        QFETCH(int, left);
        LaunchFixture fixture;
        fixture.form->setFont(crispFont(14));
        CustomControl *button = fixture.button(
            { { QStringLiteral("Style"), style }, { QStringLiteral("Caption"), QStringLiteral("IIII") } },
            QSize(160, 40));
        if (pushed)
            push(button);
        const QImage drawn = LaunchFixture::face(button);

        // drawnInside() skips two columns, so the copy starts two before the expected edge: for 42
        // it is cut at 40 and the search begins at 42. That leaves the icon out. translated()
        // turns the result back into client coordinates. With no text at all the null rectangle
        // lands at 40, which fails the check below.
        const QRect text
            = drawnInside(drawn.copy(left - 2, 0, drawn.width() - left + 2, drawn.height())).translated(left - 2, 0);
        QVERIFY2(text.left() >= left && text.left() <= left + 3, qPrintable(QString::number(text.left())));
        const int middle = pushed ? 20 : 19; // of the caption rectangle: top 2 (4 when pushed) to 36
        QVERIFY2(std::abs(text.center().y() - middle) <= 4, qPrintable(QString::number(text.center().y())));
        // The cut copy cannot show text that starts too early. With no icon in the way, the whole
        // face can be searched for it.
        if (style == 1)
            QCOMPARE(drawnInside(drawn).left(), text.left());
    }

    void captionIsEmbossedOrEngraved_data()
    {
        QTest::addColumn<bool>("emboss");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QList<int>>("absent");
        QTest::newRow("plain") << false << true << QList<int> { COLOR_BTNTEXT }
                               << QList<int> { COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT };
        QTest::newRow("embossed") << true << true << QList<int> { COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT }
                                  << QList<int> {};
        QTest::newRow("disabled is engraved")
            << false << false << QList<int> { COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT } << QList<int> { COLOR_BTNTEXT };
    }

    void captionIsEmbossedOrEngraved()
    {
        QFETCH(bool, emboss);
        QFETCH(bool, enabled);
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, absent);
        LaunchFixture fixture;
        fixture.form->setFont(crispFont(16, QFont::Bold));
        CustomControl *button = fixture.button({ { QStringLiteral("Style"), 1 },
                                                 { QStringLiteral("Caption"), QStringLiteral("HHH") },
                                                 { QStringLiteral("Emboss"), emboss },
                                                 { QStringLiteral("Enabled"), enabled } },
                                               QSize(120, 40));
        const QImage drawn = LaunchFixture::face(button);

        // The frame is painted in the highlight and shadow colours too, so four pixels are left
        // off on each side. Otherwise the plain caption would seem to have both.
        const QSet<QRgb> colours = coloursIn(drawn, QRect(4, 4, drawn.width() - 8, drawn.height() - 8));
        for (int colour : present)
            QVERIFY2(colours.contains(systemColour(colour)), qPrintable(QString::number(colour)));
        for (int colour : absent)
            QVERIFY2(!colours.contains(systemColour(colour)), qPrintable(QString::number(colour)));
    }

    void focusDrawsTwoDottedFramesAndFlashInverts()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Style"), 1 },
                                                 { QStringLiteral("Caption"), QString() },
                                                 { QStringLiteral("FocusFlush"), true } });
        const QImage unfocused = LaunchFixture::face(button);

        button->widget()->setFocus();
        QTRY_VERIFY(button->widget()->hasFocus());
        // The client area less its last column and row ends at 96, 36. Two pixels in from there is
        // 94, 34, and three is 93, 33.
        const QImage focused = LaunchFixture::face(button);
        // The frames are at 2 and 3 pixels inside the client rectangle less its last row and column.
        for (const QPoint &dotted : { QPoint(2, 2), QPoint(3, 3), QPoint(94, 34), QPoint(93, 33) })
            QVERIFY2(focused.pixel(dotted) != unfocused.pixel(dotted), qPrintable(where(dotted)));
        // The centre is untouched at first. Later its colour bits are inverted and the alpha is
        // put back: 0xFFC0C0C0 would become 0xFF3F3F3F. The check below renders a new picture on
        // each try.
        QCOMPARE(focused.pixel(50, 20), unfocused.pixel(50, 20));

        // Half a second later the face inside three pixels turns over.
        QTRY_VERIFY_WITH_TIMEOUT(LaunchFixture::face(button).pixel(50, 20) == (~unfocused.pixel(50, 20) | 0xFF000000u),
                                 2000);
    }

    void facesWithoutFocusFlushDoNotFlash()
    {
        LaunchFixture fixture;
        CustomControl *button = fixture.button({ { QStringLiteral("Style"), 1 },
                                                 { QStringLiteral("Caption"), QString() },
                                                 { QStringLiteral("FocusFlush"), false } });
        button->widget()->setFocus();
        QTRY_VERIFY(button->widget()->hasFocus());
        // Read only after the focus has arrived, so that its coming cannot account for a
        // difference.
        const QRgb centre = LaunchFixture::face(button).pixel(50, 20);

        QTest::qWait(1200);

        QCOMPARE(LaunchFixture::face(button).pixel(50, 20), centre);
    }
};

QTEST_MAIN(LaunchPaintTest)
#include "LaunchPaintTest.moc"
