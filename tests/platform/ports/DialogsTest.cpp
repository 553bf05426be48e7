/*
 * Drives real modal dialogs and checks how they look and what they return. The call that shows a
 * dialog blocks, so each test first queues a handler with whenShown; it runs inside the dialog's
 * own event loop, compares captions, text and icon, and then answers by key or mouse. Only then
 * does the blocking call return its result. Each handler sets a flag at its end, which the test
 * checks last, because a failed check inside the handler leaves only the handler and not the test.
 */
#include "platform/ports/InputBoxDialog.h"
#include "platform/ports/WindowsStyleDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(DialogResult)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(InputMasking)

namespace {

// Runs `inspect` on the modal dialog once it shows; `inspect` answers it. A dialog still open a little later (a
// check failed, or the answer did not close it) is closed and fails the test instead of hanging it.
template<typename Dialog> void whenShown(std::function<void(Dialog *)> inspect)
{
    // A zero timer fires only once an event loop runs, which here is the loop of the modal dialog.
    // So whenShown must be called before the dialog is opened, never after.
    QTimer::singleShot(0, [inspect] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Armed before the wait and the inspection, so that it also covers a check that returns
        // early. The dialog is the timer's context: if it is destroyed within the two seconds, the
        // callback is dropped and touches no dead object.
        QTimer::singleShot(2000, dialog, [dialog] {
            dialog->done(QDialog::Rejected);
            QFAIL("the dialog was still open");
        });
        // Positions and key presses count only once the window is really on screen with its layout
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        inspect(dialog);
    });
}

// The buttons from left to right, as the user sees them.
QList<QPushButton *> buttonsInOrder(QMessageBox *box)
{
    QList<QPushButton *> buttons = box->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>();
    // findChildren follows the order of the object tree, not the layout, so the buttons are sorted
    // by x. All of them sit in the same button box, which makes their x values comparable.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

QStringList captions(const QList<QPushButton *> &buttons)
{
    QStringList texts;
    for (const QPushButton *button : buttons)
        texts.append(button->text());
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxLooksAndAnswersLikeWindows_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QList<Qt::Key>>("keys"); // typed into the box before `click`
        QTest::addColumn<int>("click"); // index of the button clicked; -1 when the keys answer
        QTest::addColumn<DialogResult>("result");

        using namespace MessageBoxStyle;
        // These captions must match text() exactly, including the half-width katakana and the
        // ampersand that marks the shortcut letter.
        const QString ok = u"OK"_qs;
        const QString cancel = u"ｷｬﾝｾﾙ"_qs;
        const QString yes = u"はい(&Y)"_qs;
        const QString no = u"いいえ(&N)"_qs;
        const QString retry = u"再試行(&R)"_qs;
        const QList<Qt::Key> none;
        const QList<Qt::Key> escape { Qt::Key_Escape };
        QTest::newRow("OK") << unsigned(Ok) << QStringList { ok } << 0 << QMessageBox::NoIcon << none << 0
                            << DialogResult::Ok;
        // With OK as the only button, Escape counts as OK and not as a cancel.
        QTest::newRow("OK, escape") << unsigned(Ok | IconAsterisk) << QStringList { ok } << 0
                                    << QMessageBox::Information << escape << -1 << DialogResult::Ok;
        QTest::newRow("OK/cancel, escape") << unsigned(OkCancel | IconQuestion) << QStringList { ok, cancel } << 0
                                           << QMessageBox::Question << escape << -1 << DialogResult::Cancel;
        QTest::newRow("OK/cancel, OK") << unsigned(OkCancel | IconExclamation) << QStringList { ok, cancel } << 0
                                       << QMessageBox::Warning << none << 0 << DialogResult::Ok;
        // DefButton2 makes the second button the default, index 1 here, so Enter answers No.
        QTest::newRow("yes/no/cancel, second default, Enter")
            << unsigned(YesNoCancel | IconExclamation | DefButton2) << QStringList { yes, no, cancel } << 1
            << QMessageBox::Warning << QList<Qt::Key> { Qt::Key_Return } << -1 << DialogResult::No;
        QTest::newRow("yes/no/cancel, escape")
            << unsigned(YesNoCancel | IconQuestion) << QStringList { yes, no, cancel } << 0 << QMessageBox::Question
            << escape << -1 << DialogResult::Cancel;
        // Yes/no has no cancel to fall back on, so Escape must leave the box open; the click on
        // button 0 after it gives Yes.
        QTest::newRow("yes/no ignores escape") << unsigned(YesNo | IconQuestion) << QStringList { yes, no } << 0
                                               << QMessageBox::Question << escape << 0 << DialogResult::Yes;
        // The letter alone answers, without Alt. The key goes to the box itself and not to a
        // button.
        QTest::newRow("yes/no, N key") << unsigned(YesNo | IconQuestion | DefButton2) << QStringList { yes, no } << 1
                                       << QMessageBox::Question << QList<Qt::Key> { Qt::Key_N } << -1
                                       << DialogResult::No;
        QTest::newRow("retry/cancel, R key")
            << unsigned(RetryCancel | IconHand) << QStringList { retry, cancel } << 0 << QMessageBox::Critical
            << QList<Qt::Key> { Qt::Key_R } << -1 << DialogResult::Retry;
        QTest::newRow("retry/cancel, cancel") << unsigned(RetryCancel | IconHand) << QStringList { retry, cancel } << 0
                                              << QMessageBox::Critical << none << 1 << DialogResult::Cancel;
    }

    void messageBoxLooksAndAnswersLikeWindows()
    {
        QFETCH(unsigned, style);
        QFETCH(QStringList, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, click);
        QFETCH(DialogResult, result);

        // If a check in the handler fails, this stays false and the last check of the test reports
        // it.
        bool inspected = false;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            const QList<QPushButton *> shown = buttonsInOrder(box);
            QCOMPARE(captions(shown), buttons);
            // Compared as pointers, so the default must be the very button at that place from the
            // left.
            QCOMPARE(box->defaultButton(), shown.at(defaultButton));
            QCOMPARE(box->icon(), icon);
            QCOMPARE(box->windowTitle(), u"警告"_qs);
            // The text is passed in with "\r\n" and must be shown with a plain "\n".
            QCOMPARE(box->text(), u"一行目\n二行目"_qs);
            for (const Qt::Key key : keys)
                QTest::keyClick(box, key);
            if (click >= 0) {
                // Proves that the keys typed before have not already closed the box; this is what
                // tests the row where Escape is ignored.
                QVERIFY(box->isVisible());
                QTest::mouseClick(shown.at(click), Qt::LeftButton);
            }
            inspected = true;
        });
        WindowsStyleDialogs dialogs;
        // Blocks until the handler has answered, then compares the result with the row's.
        QCOMPARE(dialogs.messageBox(nullptr, u"一行目\r\n二行目"_qs, style, u"警告"_qs), result);
        QVERIFY(inspected);
    }

    void inputBoxReturnsTheTextOrNothing_data()
    {
        QTest::addColumn<InputMasking>("masking");
        // Selects how the dialog is closed: a button caption is clicked, while "Escape" is sent as
        // a key.
        QTest::addColumn<QString>("answer"); // "OK", "ｷｬﾝｾﾙ" or "Escape"
        QTest::addColumn<QString>("result");
        QTest::newRow("plain, OK") << InputMasking::Plain << u"OK"_qs << u"既定値と追加"_qs;
        QTest::newRow("masked, OK") << InputMasking::Masked << u"OK"_qs << u"既定値と追加"_qs;
        // Cancelling drops the edited text: neither the default nor the addition comes back.
        QTest::newRow("cancel") << InputMasking::Plain << u"ｷｬﾝｾﾙ"_qs << QString();
        QTest::newRow("escape") << InputMasking::Masked << u"Escape"_qs << QString();
    }

    void inputBoxReturnsTheTextOrNothing()
    {
        QFETCH(InputMasking, masking);
        QFETCH(QString, answer);
        QFETCH(QString, result);

        bool inspected = false;
        whenShown<InputBoxDialog>([&](InputBoxDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), u"パスワード"_qs);
            QCOMPARE(dialog->findChild<QLabel *>()->text(), u"一行目\n二行目"_qs);
            auto *field = dialog->findChild<QLineEdit *>();
            // Masking changes only the display; both OK rows expect the same readable text back.
            QCOMPARE(field->echoMode(), masking == InputMasking::Masked ? QLineEdit::Password : QLineEdit::Normal);
            QCOMPARE(field->text(), u"既定値"_qs);
            // Moves the cursor to the end and clears a selection, so that the insertion adds to
            // the default and does not replace it: 既定値 becomes 既定値と追加.
            field->end(false);
            field->insert(u"と追加"_qs);
            QStringList captionsShown;
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                captionsShown.append(button->text());
            // No sorting here: the buttons are compared in the order of the object tree.
            QCOMPARE(captionsShown, (QStringList { u"OK"_qs, u"ｷｬﾝｾﾙ"_qs }));
            // The click ends the dialog's loop only after this handler returns, so the loop over
            // its buttons can go on after the matching one was clicked.
            if (answer == u"Escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (button->text() == answer)
                        QTest::mouseClick(button, Qt::LeftButton);
            inspected = true;
        });
        WindowsStyleDialogs dialogs;
        QCOMPARE(dialogs.inputBox(nullptr, u"一行目\r\n二行目"_qs, u"パスワード"_qs, u"既定値"_qs, masking), result);
        QVERIFY(inspected);
    }
};

// Creates the QApplication that widgets need and runs the slots. The include after it brings in
// the moc code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
