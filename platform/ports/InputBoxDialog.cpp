/*
 * Puts a prompt, two buttons and one text field into a dialog and leaves the outcome to QDialog's
 * accept and reject. text() reads the field after either button, so a caller has to check the
 * dialog's result first.
 */
#include "InputBoxDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InputBoxDialog::InputBoxDialog(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText,
                               InputMasking masking)
    : QDialog(parent)
    , m_text(new QLineEdit(defaultText, this))
{
    setWindowTitle(title);

    auto *promptLabel = new QLabel(prompt, this);
    // Otherwise QLabel would render a prompt that looks like HTML as rich text.
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setWordWrap(true);
    promptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    promptLabel->setMinimumWidth(240);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (masking == InputMasking::Masked)
        m_text->setEchoMode(QLineEdit::Password);
    // With the default selected, the first key typed replaces it.
    m_text->selectAll();

    auto *layout = new QGridLayout(this);
    layout->addWidget(promptLabel, 0, 0, 3, 1);
    layout->addWidget(ok, 0, 1);
    layout->addWidget(cancel, 1, 1);
    // Row 2 holds no button and takes the spare height, which keeps both buttons at the top.
    layout->setRowStretch(2, 1);
    layout->addWidget(m_text, 3, 0, 1, 2);
    m_text->setFocus();
}

QString InputBoxDialog::text() const
{
    return m_text->text();
}
