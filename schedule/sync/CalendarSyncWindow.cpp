/*
 * Lets the user enter the server's URL, user name and password, try them out, and save them with
 * OK. The fields start from the account in use, and both the test and OK read them through
 * enteredAccount(). A test leaves the account in use unchanged: a certificate accepted on the way
 * is held by the window and takes effect outside it only with OK. The shortcut and the box for
 * sync messages are supplied here as well.
 */
#include "CalendarSyncWindow.h"

#include "CalendarSync.h"
#include "FailureText.h"
#include "SyncTexts.h"
#include "platform/ports/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CalendarSyncWindow::CalendarSyncWindow(CalendarSync &sync, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_sync(sync)
    , m_dialogs(dialogs)
    , m_acceptedCertificate(sync.account().acceptedCertificate)
{
    setWindowTitle(SyncTexts::windowTitle);
    // Closing deletes the dialog, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(SyncTexts::explanation, this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto *form = new QFormLayout;
    m_url = new QLineEdit(sync.account().url.toString(), this);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setMinimumWidth(360);
    m_user = new QLineEdit(sync.account().user, this);
    m_user->setObjectName(QStringLiteral("user"));
    m_password = new QLineEdit(sync.account().password, this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(SyncTexts::urlLabel, m_url);
    form->addRow(SyncTexts::userLabel, m_user);
    form->addRow(SyncTexts::passwordLabel, m_password);
    layout->addLayout(form);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    // Lets her select and copy a failure message.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    auto *buttons = new QDialogButtonBox(this);
    m_test = buttons->addButton(SyncTexts::testButton, QDialogButtonBox::ActionRole);
    m_test->setObjectName(QStringLiteral("test"));
    QPushButton *ok = buttons->addButton(SyncTexts::okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(SyncTexts::cancelButton, QDialogButtonBox::RejectRole);
    // Return means OK wherever the focus went, also after the test button gave it up while it waited.
    for (QAbstractButton *button : buttons->buttons())
        static_cast<QPushButton *>(button)->setAutoDefault(false);
    ok->setDefault(true);
    connect(m_test, &QPushButton::clicked, this, &CalendarSyncWindow::testClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CalendarAccount CalendarSyncWindow::enteredAccount() const
{
    CalendarAccount account;
    account.url = QUrl(m_url->text().trimmed());
    account.user = m_user->text().trimmed();
    // Not trimmed like the other fields, since spaces can be part of a password.
    account.password = m_password->text();
    account.acceptedCertificate = m_acceptedCertificate;
    return account;
}

void CalendarSyncWindow::testClicked()
{
    m_status->setText(SyncTexts::testing);
    // A second test would replace the server object of the one still running, so the button stays
    // off until the answer.
    m_test->setEnabled(false);
    // The sync owns the test server, so the answer may come after this window is gone; the
    // QPointer is null then and the answer is dropped.
    QPointer<CalendarSyncWindow> self(this);
    m_sync.testConnection(enteredAccount(), [self](QUrl collection, ServerError error) {
        if (self)
            self->tested(error, collection);
    });
}

void CalendarSyncWindow::tested(const ServerError &error, const QUrl &collection)
{
    m_test->setEnabled(true);
    // Asks only about a certificate that differs from the one already accepted. Without that
    // comparison, a server still failing with the same certificate after a Yes would bring up the
    // question again and again; so it ends in the failure text below.
    if (error.kind == ServerError::Kind::Certificate && !error.certificate.isEmpty()
        && error.certificate != m_acceptedCertificate) {
        using namespace MessageBoxStyle;
        // The bytes A1 B2 become "A1:B2".
        const QString fingerprint = QString::fromLatin1(error.certificate.toHex(':')).toUpper();
        if (m_dialogs.messageBox(this, SyncTexts::acceptCertificate.arg(fingerprint),
                                 YesNo | IconExclamation | DefButton2, SyncTexts::acceptCertificateTitle)
            == DialogResult::Yes) {
            m_acceptedCertificate = error.certificate;
            // Tests again, now with the accepted certificate in enteredAccount(). After a No,
            // control falls through and the certificate failure is shown as the status.
            return testClicked();
        }
    }
    if (!error.ok()) {
        m_status->setText(failureText(error));
        return;
    }
    // A server's root or principal URL becomes the calendar it leads to.
    m_url->setText(collection.toString());
    m_status->setText(SyncTexts::connected.arg(collection.toString()));
}

void CalendarSyncWindow::accept()
{
    // Saves what the fields hold now; a successful test is not required.
    m_sync.changeAccount(enteredAccount());
    QDialog::accept();
}

QKeySequence calendarSyncShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

void showSyncMessage(QWidget *parent, const QString &message)
{
    auto *box = new QMessageBox(QMessageBox::Information, SyncTexts::windowTitle, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without blocking, so the code that reports a message carries on at once. Each message
    // gets its own box, which deletes itself when closed.
    box->setModal(false);
    box->show();
}
