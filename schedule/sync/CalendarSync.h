#pragma once

#include "DaySync.h"
#include "EventReminders.h"
#include "IcsFiles.h"
#include "platform/ports/CalendarPorts.h"

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;

// Her calendar on a server, as the program uses it: the account from the settings and the secret store, the sync,
// everyone else's events by day and the reminders of them.
class Dialogs;
class QWidget;

class CalendarSync : public QObject {
    Q_OBJECT
public:
    CalendarSync(AppContext &context, CalendarPorts &ports);
    ~CalendarSync() override;

    // Reads the account (the password from the secret store) and starts syncing; with no URL nothing happens.
    void start();
    const CalendarAccount &account() const { return m_account; }
    // Keeps a new account (the password in the secret store only) and syncs with it from now on.
    void changeAccount(const CalendarAccount &account);
    // Asks the server of `account` for its calendar; answers the collection found or the failure.
    void testConnection(const CalendarAccount &account, std::function<void(QUrl, ServerError)> done);

    // Everyone else's events from the server and from imported files.
    QList<Occurrence> othersBetween(QDate from, QDate to) const;
    // Everyone else's events of the day, "10:30 会議" one a line.
    QStringList linesOn(QDate date) const;

    // "ｲﾝﾎﾟｰﾄ": the events of an .ics file join everyone else's; says how it went.
    void importFile(const QString &path);
    // "ｴｸｽﾎﾟｰﾄ": her day texts as one .ics file; says how it went.
    void exportTo(const QString &path);
    // The same, asking for the file's name first.
    void askImport(Dialogs &dialogs, QWidget *parent);
    void askExport(Dialogs &dialogs, QWidget *parent);
    DaySync &sync() { return *m_sync; }
    EventReminders &reminders() { return *m_reminders; }

signals:
    void told(const QString &message);
    void othersChanged();
    void remind(const Occurrence &occurrence);

private:
    static QString secretName(const CalendarAccount &account);
    CalendarAccount readAccount() const;

    AppContext &m_context;
    CalendarPorts &m_ports;
    std::unique_ptr<CalendarServer> m_server;
    std::unique_ptr<CalendarServer> m_testServer;
    std::unique_ptr<DaySync> m_sync;
    std::unique_ptr<EventReminders> m_reminders;
    IcsFiles m_files;
    QList<QByteArray> m_imported;
    CalendarAccount m_account;
};
