#pragma once

#include "platform/ports/CalendarServer.h"

#include <QDialog>

#include <QKeySequence>

class CalendarSync;
class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// "カレンダー同期": the calendar's URL, the user name and the password, with a connection test. OK keeps them
// (the password in the desktop's secret store) and syncs with them from then on.
class CalendarSyncWindow : public QDialog {
    Q_OBJECT
public:
    CalendarSyncWindow(CalendarSync &sync, Dialogs &dialogs, QWidget *parent = nullptr);

    QLineEdit *urlField() const { return m_url; }
    QLineEdit *userField() const { return m_user; }
    QLineEdit *passwordField() const { return m_password; }
    QPushButton *testButton() const { return m_test; }
    QLabel *status() const { return m_status; }

    void accept() override;

private:
    CalendarAccount enteredAccount() const;
    void testClicked();
    void tested(const ServerError &error, const QUrl &collection);

    CalendarSync &m_sync;
    Dialogs &m_dialogs;
    QByteArray m_acceptedCertificate;
    QLineEdit *m_url = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_test = nullptr;
    QLabel *m_status = nullptr;
};

// The keys that open the window, in the main window and in the calendar window.
QKeySequence calendarSyncShortcut();
// A message of the sync, shown without holding anything up.
void showSyncMessage(QWidget *parent, const QString &message);
