/*
 * Clicks through the guide window and the manual it opens, and checks what each one shows. A guide
 * is shown for a mode with showFor, and the manual is reached only through the guide's explain
 * button, as openManual does. The manual switches between a text frame and a feature frame, so the
 * tests look at both: one must be visible and the other hidden. Guide and context are rebuilt
 * around each test row, so no window state carries over.
 */
#include "help/GuidePanel.h"
#include "help/GuideWindow.h"
#include "help/ManualWindow.h"
#include "platform/forms/ReleaseLabel.h"
#include "tests/support/TestContext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class HelpWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestContext> t;
    // Built on t->context, so it is declared after the context and is destroyed before it.
    std::unique_ptr<GuideWindow> guide;

    // Leaves the guide visible behind the manual, which the closing tests rely on. Only
    // manualOpensWithTheIntroduction checks the result for null; the others use it directly.
    ManualWindow *openManual()
    {
        guide->showFor(PanelState::Closed);
        QTest::mouseClick(guide->explainButton(), Qt::LeftButton);
        return guide->manual();
    }

private slots:
    // Qt Test calls this before each test function and again before each of its data rows.
    void init()
    {
        t = std::make_unique<TestContext>();
        guide = std::make_unique<GuideWindow>(t->context);
    }
    void cleanup()
    {
        // The guide goes first, because it was made with the context that t owns.
        guide.reset();
        t.reset();
    }

    void guideShowsTheCurrentMode_data()
    {
        QTest::addColumn<PanelState>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << PanelState::Closed << u"ﾒｲﾝ画面"_qs;
        QTest::newRow("file drop") << PanelState::DropPending << u"ﾌｧｲﾙ操作_ﾓｰﾄﾞ"_qs;
        QTest::newRow("accessories") << PanelState::Accessories << u"ｱｸｾｻﾘｰ_ﾓｰﾄﾞ"_qs;
        QTest::newRow("launcher") << PanelState::Launcher << u"ﾗﾝﾁｬｰ_ﾓｰﾄﾞ"_qs;
        QTest::newRow("cd") << PanelState::Cd << u"ＣＤﾌﾟﾚｲﾔｰ_ﾓｰﾄﾞ"_qs;
        QTest::newRow("storage") << PanelState::Storage << u"ﾌｧｲﾙ保管_ﾓｰﾄﾟ"_qs;
        QTest::newRow("management") << PanelState::Management << u"WINDOWS管理ﾓｰﾄﾞ"_qs;
    }
    void guideShowsTheCurrentMode()
    {
        QFETCH(PanelState, mode);
        QFETCH(QString, title);
        guide->showFor(mode);
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->size(), QSize(281, 312));
        // Centred on a 1280 x 1024 screen: integer division gives (499, 356), and the odd pixel is
        // left over on the right.
        QCOMPARE(guide->pos(), QPoint((1280 - 281) / 2, (1024 - 312) / 2));
        const GuidePanel *panel = guide->shownPanel();
        QVERIFY(panel);
        QCOMPARE(panel->mode(), mode);
        QCOMPARE(panel->pos(), QPoint(0, 38));
        QCOMPARE(guide->title()->text(), title);
        QVERIFY(!panel->findChildren<QLabel *>().isEmpty());
    }

    // The guide is not closed between the two calls, so the second showFor has to replace the
    // panel of a window that is already open.
    void guideFollowsTheModeWhenShownAgain()
    {
        guide->showFor(PanelState::Accessories);
        guide->showFor(PanelState::Management);
        QCOMPARE(guide->shownPanel()->mode(), PanelState::Management);
    }

    void guideCloses()
    {
        guide->showFor(PanelState::Launcher);
        QTest::mouseClick(guide->cancelButton(), Qt::LeftButton);
        QVERIFY(!guide->isVisible());
        QCOMPARE(guide->cancelButton()->text(), u"ｷｬﾝｾﾙ"_qs);

        // The cancel click has closed the guide, so it is shown again to give the click on the
        // panel something to close.
        guide->showFor(PanelState::Launcher);
        // shownPanel hands out a pointer to const, while mouseClick needs a plain QWidget pointer.
        // The point is in the panel's own coordinates.
        QTest::mouseClick(const_cast<GuidePanel *>(guide->shownPanel()), Qt::LeftButton, {}, QPoint(140, 100));
        QVERIFY(!guide->isVisible());
    }

    void manualOpensWithTheIntroduction()
    {
        QCOMPARE(guide->explainButton()->text(), u"説明"_qs);
        ManualWindow *manual = openManual();
        QVERIFY(manual && manual->isVisible());
        QVERIFY(manual->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(manual->textFrame()->isVisible());
        QVERIFY(!manual->featureFrame()->isVisible());
        QVERIFY(manual->text()->isReadOnly());
        QVERIFY(manual->text()->toPlainText().contains(u"Tavisu"));
    }

    // The number is an index into topicButtons. Index 2 is left out because it opens the feature
    // frame, and the last button is cancel; both have tests of their own.
    void topicsShowTheirTexts_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected"); // a phrase of the text
        QTest::newRow("files") << 0 << u"ﾌｧｲﾙ一覧ｲﾝｽﾄｰﾙ"_qs << u"tools/run.sh"_qs;
        QTest::newRow("system") << 1 << u"対応機種・環境"_qs << u"Wayland"_qs;
        QTest::newRow("history") << 3 << u"ﾊﾞｰｼﾞｮﾝＵＰ暦"_qs << u"Ver 0.1"_qs;
        QTest::newRow("questions") << 4 << u"ｴﾗｰ対策Ｑ＆Ａ"_qs << u"HCAR0.BMP"_qs;
    }
    void topicsShowTheirTexts()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        ManualWindow *manual = openManual();
        QPushButton *topic = manual->topicButtons().at(size_t(button));
        QCOMPARE(topic->text(), caption);
        // A new manual already shows its text frame. Going to the feature frame first makes the
        // checks below prove that the topic click brings the text frame back.
        QTest::mouseClick(manual->topicButtons()[2], Qt::LeftButton);
        QTest::mouseClick(topic, Qt::LeftButton);
        QVERIFY(manual->textFrame()->isVisible());
        QVERIFY(!manual->featureFrame()->isVisible());
        QCOMPARE(manual->textFrame()->title(), caption);
        QVERIFY(manual->text()->toPlainText().contains(expected));

        // The picture replaces the topic's text with one that names Tavisu, the word the
        // introduction is recognised by.
        QTest::mouseClick(manual->picture(), Qt::LeftButton);
        QVERIFY(manual->text()->toPlainText().contains(u"Tavisu"));
    }

    void featureFrameHasAButtonForEachFeature()
    {
        ManualWindow *manual = openManual();
        QCOMPARE(manual->topicButtons()[2]->text(), u"使用説明"_qs);
        QTest::mouseClick(manual->topicButtons()[2], Qt::LeftButton);
        QVERIFY(manual->featureFrame()->isVisible());
        QVERIFY(!manual->textFrame()->isVisible());
        QCOMPARE(manual->featureFrame()->title(), u"機能使用説明"_qs);
        QStringList captions;
        for (const QPushButton *button : manual->featureButtons())
            captions << button->text();
        // Compares the whole list, so a missing, added or reordered button fails here, before the
        // clicks below depend on the order.
        QCOMPARE(captions,
                 (QStringList { u"ファイル関係"_qs, u"クリップボード機能"_qs, u"５連ランチャー機能"_qs,
                                u"サービス設定機能"_qs, u"ハートモード切替"_qs, u"☆ポコ♪_タグ 機能"_qs,
                                u"ｶﾚﾝﾀﾞｰｽｹｼﾞｭｰﾗｰ"_qs, u"電卓機能"_qs, u"タロット占い"_qs, u"その他"_qs }));
        QStringList texts;
        for (QPushButton *button : manual->featureButtons()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(!manual->featureText()->toPlainText().isEmpty(), qPrintable(button->text()));
            texts << manual->featureText()->toPlainText();
        }
        // If two buttons showed the same text, nine entries or fewer would be left instead of ten.
        texts.removeDuplicates();
        QCOMPARE(texts.size(), 10);
        // Index 7 is the eighth caption above, 電卓機能.
        QTest::mouseClick(manual->featureButtons()[7], Qt::LeftButton);
        QVERIFY(manual->featureText()->toPlainText().contains(u"My  電卓"));
    }

    void manualCancelCloses()
    {
        ManualWindow *manual = openManual();
        QPushButton *cancel = manual->topicButtons().back();
        QCOMPARE(cancel->text(), u"ｷｬﾝｾﾙ"_qs);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!manual->isVisible());
        QVERIFY(guide->isVisible());
    }

    // Closing the guide alone must leave the manual open. closeWithManual must then close the
    // manual even though the guide is already hidden.
    void exitClosesTheManualWithTheGuide()
    {
        ManualWindow *manual = openManual();
        guide->close();
        QVERIFY2(manual->isVisible(), "the manual is a window of its own");
        guide->closeWithManual();
        QVERIFY(!manual->isVisible());
        QVERIFY(!guide->isVisible());
    }
};

// The test class is declared in this source file, so the moc output has to be included here;
// without it the class has no meta-object and does not link.
QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
