#include "tarot/TarotWindow.h"
#include "platform/forms/FittedLabel.h"
#include "platform/forms/Twips.h"
#include "tarot/CardPictures.h"
#include "tarot/TarotSpread.h"
#include "tests/support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Every test picture is one colour that tells which picture it is.
QColor pictureColour(ColourSet set, int card, std::optional<Orientation> orientation)
{
    const int kind = !orientation ? 0 : *orientation == Orientation::Upright ? 1 : 2;
    return QColor(card * 10, kind * 100, set == ColourSet::Low ? 0 : 255);
}

void writePicture(const QString &path, const QColor &colour, QSize size = cardPictureSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

QColor shownColour(const QLabel *card)
{
    return card->pixmap().toImage().pixelColor(0, 0);
}

// With the fake random answering 0.99 every swap takes row 22: deck position p holds card p - 1 (22 on top), and
// every card lies reversed.
int cardAt(int position)
{
    return position == 1 ? 22 : position - 1;
}

const std::vector<int> laidPositions { 7, 8, 9, 16, 17, 18, 19 };

} // namespace

class TarotWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    std::unique_ptr<TarotWindow> window;

    void writeDeck(ColourSet set, bool withFaces = true)
    {
        writePicture(t->directory.filePath(cardBackFile(set)), pictureColour(set, 0, std::nullopt));
        for (int card = 1; withFaces && card <= tarotCardCount; ++card) {
            for (const Orientation o : { Orientation::Upright, Orientation::Reversed })
                writePicture(t->directory.filePath(cardFaceFile(set, card, o)), pictureColour(set, card, o));
        }
    }
    void openWindow()
    {
        window = std::make_unique<TarotWindow>(t->context);
        window->open();
    }
    void startAndCut(DialogResult answer, int cutAt = 11)
    {
        QTest::mouseClick(window->startButton(), Qt::LeftButton);
        QCOMPARE(window->phase(), TarotWindow::Phase::WaitingForCut);
        t->fakes.dialogs->answerNextMessageBox(answer);
        QTest::mouseClick(window->card(cutAt), Qt::LeftButton);
        QCOMPARE(window->phase(), TarotWindow::Phase::Dealt);
    }
    void runHexagram()
    {
        QVERIFY(window->hexagramTimer().isActive());
        window->hexagramTimer().stop();
        for (int tick = 0; tick <= 30; ++tick)
            window->hexagramTick();
    }
    void hover(QWidget *widget, QPoint at = { 5, 5 })
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QPoint pixelsOf(QPoint twips) const { return Twips::toPixels(twips); }
    int count(const QString &voice) const { return int(t->playedVoices().count(voice)); }
    const MessageBoxCall &lastBox() const { return t->fakes.dialogs->messageBoxes().back(); }

private slots:
    void init()
    {
        t = std::make_unique<TestContext>();
        writeDeck(ColourSet::Low);
        writeDeck(ColourSet::High);
    }
    void cleanup()
    {
        window.reset();
        t.reset();
    }

    void opensWithTheIntroduction()
    {
        openWindow();
        QCOMPARE(window->table()->size(), QSize(476, 370));
        QVERIFY(window->introduction()->isVisible());
        QVERIFY(FittedLabel::text(window->introduction())
                    .startsWith(u"六芒星スプレッド\n\n\n２２枚のカードを利用いたします。\n\n"));
        QVERIFY(FittedLabel::text(window->introduction()).endsWith(u"\n\n心を集中して祈って下さいね。"));
        QVERIFY(window->startButton()->isEnabled());
        QVERIFY(!window->cutInstruction()->isVisible());
        QVERIFY(!window->hint()->isVisible());
        QVERIFY(!window->meaningText()->isVisible());
        QVERIFY(!window->hexagramShown());
    }

    void preparingFansTheCardsOut()
    {
        openWindow();
        QTest::mouseClick(window->startButton(), Qt::LeftButton);

        QStringList expected { u"CHORUS1.WAV"_qs };
        for (int i = 0; i < 5 * tarotCardCount; ++i)
            expected << u"CARD01.WAV"_qs;
        QCOMPARE(t->playedVoices(), expected);
        // Only the first fan-out goes on without waiting for its sound.
        const std::vector<SoundPlay> &plays = t->fakes.sound->plays();
        QCOMPARE(
            std::count_if(plays.begin(), plays.end(), [](const SoundPlay &p) { return p.mode == Playback::Async; }),
            tarotCardCount);
        QCOMPARE(plays[1].mode, Playback::Async);
        QCOMPARE(plays[tarotCardCount + 1].mode, Playback::Sync);

        for (int i = 1; i <= tarotCardCount; ++i)
            QCOMPARE(window->card(i)->pos(), pixelsOf({ 300 + 200 * i, 400 }));
        QCOMPARE(shownColour(window->card(1)), pictureColour(ColourSet::High, 0, std::nullopt));
        QVERIFY(window->cutInstruction()->isVisible());
        QVERIFY(window->howToAsk()->isVisible());
        QCOMPARE(FittedLabel::text(window->cutInstruction()),
                 u"好きな場所で　マウスクリック　してカットして下さい。"_qs);
        QCOMPARE(
            FittedLabel::text(window->howToAsk()),
            u"質問のテーマ、聞きたい事柄を瞑想しながらカードをカットして下さい｡    同じ質問はしないで下さい、それだけ真剣に念じながら占う姿勢でタロット占いを始めて下さい。"_qs);
        QVERIFY(!window->introduction()->isVisible());
        QVERIFY(!window->startButton()->isEnabled());
        QVERIFY(!window->startAction()->isEnabled());
        QVERIFY(window->exitButton()->isEnabled());
        QVERIFY(window->exitAction()->isEnabled());
        QVERIFY(!window->colourMenu()->menuAction()->isEnabled());
    }

    void cutDoesNotChangeTheDeal_data()
    {
        QTest::addColumn<int>("cutAt");
        QTest::newRow("first card") << 1;
        QTest::newRow("middle") << 11;
        QTest::newRow("last card") << 22;
    }
    void cutDoesNotChangeTheDeal()
    {
        QFETCH(int, cutAt);
        openWindow();
        startAndCut(DialogResult::Yes, cutAt);
        QCOMPARE(window->dealing(), Dealing::FaceUp);
        const MessageBoxCall &box = t->fakes.dialogs->messageBoxes().front();
        QCOMPARE(box.text, u"私がカードをお捲りいたしますか？"_qs);
        QCOMPARE(box.title, u"確認"_qs);
        QCOMPARE(box.style, unsigned(MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion));

        for (int p = 1; p <= tarotCardCount; ++p) {
            QLabel *card = window->card(p);
            QCOMPARE(window->deck().at(p).card, cardAt(p));
            if (const std::optional<SpreadPlace> place = spreadPlaceOf(p)) {
                QCOMPARE(card->pos(), pixelsOf(place->cardPosition));
                QCOMPARE(shownColour(card), pictureColour(ColourSet::High, cardAt(p), Orientation::Reversed));
            } else {
                QCOMPARE(card->pos(), pixelsOf(discardPile));
                QCOMPARE(shownColour(card), pictureColour(ColourSet::High, 0, std::nullopt));
            }
        }
        QCOMPARE(count(u"CARD02.WAV"_qs), 7);
    }

    void hexagramSwitchesAndEndsShown()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        QVERIFY(window->hexagramTimer().isActive());
        window->hexagramTimer().stop();
        t->fakes.sound->clear();
        for (int tick = 0; tick < 21; ++tick) {
            window->hexagramTick();
            QCOMPARE(window->hexagramShown(), tick % 2 == 0);
        }
        QCOMPARE(t->playedVoices(), QStringList { u"CHORUS2.WAV"_qs });
        QCOMPARE(t->fakes.sound->plays().front().mode, Playback::Async);
        QVERIFY(!window->hint()->isVisible());
        window->hexagramTimer().start();
        for (int tick = 21; tick < 30; ++tick)
            window->hexagramTick();
        QVERIFY(window->hexagramTimer().isActive());
        QVERIFY(!window->placeCaption(0)->isVisible());
        window->hexagramTick();
        QVERIFY(!window->hexagramTimer().isActive());
        QVERIFY(window->hexagramShown());
        QVERIFY(window->hint()->isVisible());
        QCOMPARE(FittedLabel::text(window->hint()), u"カードをマウスで触って見てね。"_qs);
        QVERIFY(window->hintTimer().isActive());
        QVERIFY(window->colourMenu()->menuAction()->isEnabled());
        for (int i = 0; i < 7; ++i)
            QVERIFY(window->placeCaption(i)->isVisible());
        QVERIFY(window->note()->isVisible());
        QCOMPARE(FittedLabel::text(window->note()),
                 u"貴方の質問、疑問、問題、時間の占いの意味です、問題と当てはめて考えてね。"_qs);
        QCOMPARE(FittedLabel::text(window->placeCaption(6)), u"問題の最終予想"_qs);
    }

    void hintBlinks()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        const auto colour = [this] { return window->hint()->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(0, 255, 0));
        window->hintTick();
        QCOMPARE(colour(), QColor(Qt::black));
        window->hintTick();
        QCOMPARE(colour(), QColor(0, 255, 0));
    }

    void hoveringReadsALaidCard()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        hover(window->card(19));
        QVERIFY2(!window->meaningText()->isVisible(), "nothing is read while the hexagram is drawn");
        runHexagram();

        t->fakes.sound->clear();
        hover(window->card(19));
        QVERIFY(window->meaningText()->isVisible());
        QCOMPARE(FittedLabel::text(window->meaningName()), cardNameText(18));
        QCOMPARE(FittedLabel::text(window->meaningOrientation()), u"　  ★　逆位置　★"_qs);
        QVERIFY(FittedLabel::text(window->meaningText()).startsWith(u"▲逆カード▲　占いの意味\n\n"));
        QCOMPARE(window->meaningText()->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0xFF));
        QCOMPARE(t->playedVoices(), QStringList { u"CARD03.WAV"_qs });

        // The panel stays until the mouse passes over the table; then the next card can be read.
        hover(window->card(7));
        QCOMPARE(FittedLabel::text(window->meaningName()), cardNameText(18));
        hover(window->table(), { 470, 5 });
        QVERIFY(!window->meaningText()->isVisible());
        hover(window->card(7));
        QCOMPARE(FittedLabel::text(window->meaningName()), cardNameText(6));

        hover(window->placeCaption(0));
        QVERIFY(!window->meaningText()->isVisible());
        hover(window->card(1));
        QVERIFY2(!window->meaningText()->isVisible(), "discarded cards show no meaning");
    }

    void uprightMeaningsAreGreen()
    {
        // 0.99 for the swaps, then an upright draw for every card.
        for (int i = 0; i < tarotCardCount; ++i)
            t->fakes.random->queue({ 0.99 });
        for (int i = 0; i < tarotCardCount; ++i)
            t->fakes.random->queue({ 0.1 });
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        hover(window->card(8));
        QCOMPARE(FittedLabel::text(window->meaningOrientation()), u"　  ☆　正位置　☆"_qs);
        QVERIFY(FittedLabel::text(window->meaningText()).startsWith(u"▽正カード▽　占いの意味\n\n"));
        QCOMPARE(window->meaningText()->palette().color(QPalette::WindowText), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(shownColour(window->card(8)), pictureColour(ColourSet::High, 7, Orientation::Upright));
    }

    void faceDownCardsAreTurnedByTheUser()
    {
        openWindow();
        startAndCut(DialogResult::No);
        QCOMPARE(window->dealing(), Dealing::FaceDown);
        for (int p : laidPositions)
            QCOMPARE(shownColour(window->card(p)), pictureColour(ColourSet::High, 0, std::nullopt));
        runHexagram();
        QCOMPARE(FittedLabel::text(window->hint()), u"カードをマウスでクリックして下さい。"_qs);
        const QFontMetrics hintMetrics(window->hint()->font());
        QVERIFY(hintMetrics.horizontalAdvance(window->hint()->text()) <= window->hint()->width());

        hover(window->card(9));
        QVERIFY2(!window->meaningText()->isVisible(), "an unturned card shows nothing");

        QTest::mouseClick(window->card(2), Qt::LeftButton);
        QCOMPARE(window->turnedCount(), 0);

        t->fakes.sound->clear();
        QTest::mouseClick(window->card(9), Qt::LeftButton);
        QCOMPARE(t->playedVoices(), QStringList { u"CARD04.WAV"_qs });
        QCOMPARE(shownColour(window->card(9)), pictureColour(ColourSet::High, 8, Orientation::Reversed));
        QCOMPARE(window->turnedCount(), 1);
        QTest::mouseClick(window->card(9), Qt::LeftButton);
        QCOMPARE(window->turnedCount(), 1);
        hover(window->card(9));
        QCOMPARE(FittedLabel::text(window->meaningName()), cardNameText(8));

        for (int p : laidPositions) {
            QVERIFY(window->hintTimer().isActive());
            QTest::mouseClick(window->card(p), Qt::LeftButton);
        }
        QCOMPARE(window->turnedCount(), 7);
        QVERIFY(!window->hintTimer().isActive());
    }

    void cardsTurnedDuringTheHexagramStopTheHintAtOnce()
    {
        openWindow();
        startAndCut(DialogResult::No);
        for (int p : laidPositions)
            QTest::mouseClick(window->card(p), Qt::LeftButton);
        runHexagram();
        QVERIFY(window->hint()->isVisible());
        QVERIFY(!window->hintTimer().isActive());
    }

    void missingBackStopsPreparing()
    {
        QFile::remove(t->directory.filePath(cardBackFile(ColourSet::High)));
        openWindow();
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        QTest::mouseClick(window->startButton(), Qt::LeftButton);
        QCOMPARE(lastBox().text, u"カードファィル HCAR0.BMP がありません。"_qs);
        QCOMPARE(lastBox().title, u"注意"_qs);
        QCOMPARE(window->card(1), nullptr);
        QCOMPARE(window->phase(), TarotWindow::Phase::Preparing);
        QVERIFY(!window->exitButton()->isEnabled());
        QVERIFY(!window->startButton()->isEnabled());
        window->close();
        QVERIFY(!window->isVisible());
    }

    void missingFaceKeepsTheBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("face up") << int(DialogResult::Yes);
        QTest::newRow("face down") << int(DialogResult::No);
    }
    void missingFaceKeepsTheBack()
    {
        QFETCH(int, answer);
        QFile::remove(t->directory.filePath(cardFaceFile(ColourSet::High, 6, Orientation::Reversed)));
        openWindow();
        startAndCut(DialogResult(answer));
        if (window->dealing() == Dealing::FaceDown) {
            t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
            QTest::mouseClick(window->card(7), Qt::LeftButton);
            QCOMPARE(window->turnedCount(), 0);
        }
        QCOMPARE(lastBox().text, u"カードファィル HCAR6B.BMP がありません。"_qs);
        QCOMPARE(lastBox().title, u"注意"_qs);
        QCOMPARE(shownColour(window->card(7)), pictureColour(ColourSet::High, 0, std::nullopt));
        QCOMPARE(shownColour(window->card(8)),
                 window->dealing() == Dealing::FaceUp ? pictureColour(ColourSet::High, 7, Orientation::Reversed)
                                                      : pictureColour(ColourSet::High, 0, std::nullopt));
    }

    void colourSetFromTheDisplay_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("set");
        QTest::newRow("256 colours") << 8 << int(ColourSet::Low);
        QTest::newRow("65536 colours") << 16 << int(ColourSet::High);
    }
    void colourSetFromTheDisplay()
    {
        QFETCH(int, bits);
        QFETCH(int, set);
        t->fakes.probe->setDisplayColourBits(bits);
        openWindow();
        QVERIFY(window->colourAction(CardColours::Mark::Auto)->isChecked());
        startAndCut(DialogResult::Yes);
        QCOMPARE(shownColour(window->card(1)), pictureColour(ColourSet(set), 0, std::nullopt));
        QCOMPARE(shownColour(window->card(7)), pictureColour(ColourSet(set), 6, Orientation::Reversed));
    }

    void colourMenuChecksOneItem()
    {
        t->fakes.probe->setDisplayColourBits(8);
        openWindow();
        const auto checks = [this] {
            QString marks;
            for (const auto mark : { CardColours::Mark::Auto, CardColours::Mark::Low, CardColours::Mark::High })
                marks += window->colourAction(mark)->isChecked() ? u'x' : u'-';
            return marks;
        };
        QCOMPARE(checks(), u"x--"_qs);
        window->colourAction(CardColours::Mark::Auto)->trigger();
        QCOMPARE(checks(), u"-x-"_qs);
        QCOMPARE(window->colours().set(), ColourSet::Low);
        QCOMPARE(t->playedVoices(), QStringList { u"CARD01.WAV"_qs });

        t->fakes.dialogs->answerNextMessageBox(DialogResult::Ok);
        window->colourAction(CardColours::Mark::High)->trigger();
        QCOMPARE(checks(), u"--x"_qs);
        QCOMPARE(window->colours().set(), ColourSet::High);
        QCOMPARE(lastBox().text,
                 u"貴方のパソコンの設定色が256色以下です\nＨＩモード色で使用しますと画面色が\n"
                 "くるくる変化して見にくくなります。\n出来るだけLOW/HI自動モードを使ってね。"_qs);
        QCOMPARE(lastBox().title, u"確認"_qs);
        QCOMPARE(lastBox().style, unsigned(MessageBoxStyle::Ok | MessageBoxStyle::IconQuestion));

        window->colourAction(CardColours::Mark::High)->trigger();
        QCOMPARE(checks(), u"-x-"_qs);
        window->colourAction(CardColours::Mark::Low)->trigger();
        QCOMPARE(checks(), u"--x"_qs);
        QCOMPARE(t->fakes.dialogs->messageBoxes().size(), size_t(1));

        window->close();
        const auto stored
            = [this](const QString &key) { return t->settings.readSettingString(u"TAROT_DATA", key, u"missing"_qs); };
        QCOMPARE(stored(u"COLOR_OUT"_qs), u"0"_qs);
        QCOMPARE(stored(u"COLOR_LOW"_qs), u"0"_qs);
        QCOMPARE(stored(u"COLOR_HI"_qs), u"-1"_qs);
    }

    void exitSpeaksAndCloses()
    {
        openWindow();
        t->fakes.sound->clear();
        QTest::mouseClick(window->exitButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(t->playedVoices(), QStringList { u"CARD04.WAV"_qs });
        QCOMPARE(t->settings.readSettingString(u"TAROT_DATA", u"COLOR_OUT", {}), u"-1"_qs);
    }

    void reopeningAllowsANewReading()
    {
        openWindow();
        startAndCut(DialogResult::Yes);
        runHexagram();
        QVERIFY(!window->startButton()->isEnabled());
        window->close();
        QVERIFY(!window->hintTimer().isActive());

        t->fakes.clock->advance(60'000);
        window->open();
        QVERIFY(window->startButton()->isEnabled());
        QVERIFY(window->introduction()->isVisible());
        QVERIFY(!window->hexagramShown());
        QVERIFY(!window->card(7)->isVisible());
        startAndCut(DialogResult::No);
        QCOMPARE(t->fakes.random->seeds().size(), size_t(2));
        QVERIFY(t->fakes.random->seeds()[0] != t->fakes.random->seeds()[1]);
    }

    void closingDuringTheDealStopsIt()
    {
        openWindow();
        QTest::mouseClick(window->startButton(), Qt::LeftButton);
        // The window closes while the card sounds of the cut are playing.
        t->fakes.dialogs->answerNextMessageBox(DialogResult::Yes);
        QTimer::singleShot(0, window.get(), [this] { window->close(); });
        QTest::mouseClick(window->card(3), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->hexagramTimer().isActive());
        QVERIFY(t->fakes.dialogs->messageBoxes().empty());
    }
};

QTEST_MAIN(TarotWindowTest)
#include "TarotWindowTest.moc"
