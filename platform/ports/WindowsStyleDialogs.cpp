/*
 * Shows modal message and input boxes from Windows-style flags. The low four bits of the style
 * choose the buttons, the next four the icon, and a separate flag the default button. The choices
 * and the Qt buttons are kept in two lists of the same order, so the index of the clicked button
 * finds its result.
 */
#include "WindowsStyleDialogs.h"

#include "InputBoxDialog.h"

#include <QDialogButtonBox>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonChoice {
    QString caption;
    DialogResult result;
};

// The order here is the order on screen, and the second entry is the one DefButton2 selects. An
// unlisted button set falls back to a lone OK, so the list is never empty and messageBox() can
// take its first button.
QList<ButtonChoice> buttonsOf(unsigned style)
{
    const ButtonChoice ok { QStringLiteral("OK"), DialogResult::Ok };
    const ButtonChoice cancel { QStringLiteral("ｷｬﾝｾﾙ"), DialogResult::Cancel };
    const ButtonChoice yes { QStringLiteral("はい(&Y)"), DialogResult::Yes };
    const ButtonChoice no { QStringLiteral("いいえ(&N)"), DialogResult::No };
    const ButtonChoice retry { QStringLiteral("再試行(&R)"), DialogResult::Retry };
    switch (style & 0xFu) {
    case MessageBoxStyle::OkCancel:
        return { ok, cancel };
    case MessageBoxStyle::YesNoCancel:
        return { yes, no, cancel };
    case MessageBoxStyle::YesNo:
        return { yes, no };
    case MessageBoxStyle::RetryCancel:
        return { retry, cancel };
    default:
        return { ok };
    }
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & 0xF0u) {
    case MessageBoxStyle::IconHand:
        return QMessageBox::Critical;
    case MessageBoxStyle::IconQuestion:
        return QMessageBox::Question;
    case MessageBoxStyle::IconExclamation:
        return QMessageBox::Warning;
    case MessageBoxStyle::IconAsterisk:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString withLineBreaks(QString text)
{
    // Pairs go first; otherwise the "\r" of "a\r\nb" would become a line break of its own and
    // leave a blank line.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

DialogResult WindowsStyleDialogs::messageBox(QWidget *parent, const QString &text, unsigned style, const QString &title)
{
    QMessageBox box(iconOf(style), title, withLineBreaks(text), QMessageBox::NoButton, parent);
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);

    // All buttons share one role, so no desktop's button order rearranges them.
    const QList<ButtonChoice> choices = buttonsOf(style);
    QList<QPushButton *> buttons;
    for (const ButtonChoice &choice : choices)
        buttons.append(box.addButton(choice.caption, QMessageBox::ActionRole));
    // DefButton2 on a lone OK box falls back to index 0, as index 1 would be out of range.
    const qsizetype defaultIndex = (style & MessageBoxStyle::DefButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons.at(defaultIndex));

    // Escape and the close button answer like the cancelling button; a lone OK box closes with OK; a yes/no
    // question has no way out but its buttons.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).result == DialogResult::Cancel || choices.size() == 1)
            box.setEscapeButton(buttons.at(i));
    }
    // The row of buttons is an inner child of QMessageBox, so it is looked up by type; if none is
    // found the buttons keep the style's own alignment.
    if (auto *buttonBox = box.findChild<QDialogButtonBox *>())
        buttonBox->setCenterButtons(true);

    box.exec();
    const qsizetype clicked = buttons.indexOf(box.clickedButton());
    // A box that ends without a click on one of these buttons gives index -1 and answers Cancel,
    // even if it offered no such button.
    return clicked >= 0 ? choices.at(clicked).result : DialogResult::Cancel;
}

QString WindowsStyleDialogs::inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                      const QString &defaultText, InputMasking masking)
{
    InputBoxDialog dialog(parent, withLineBreaks(prompt), title, defaultText, masking);
    // Cancelling returns a null string, which a caller testing just isEmpty() cannot tell from an
    // accepted empty field.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.text();
}
