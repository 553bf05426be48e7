/*
 * Joins the server sync, the imported calendar files and the reminders, and holds the account in
 * use. At start the account comes from the settings and its password from the secret store, whose
 * answer sets the sync going. Other people's events from the server and from files are merged into
 * one sorted list, which feeds both the day lines and the reminders. Results of imports and
 * exports, and a password that could not be stored, are reported through told().
 */
#include "CalendarSync.h"

#include "SyncSettings.h"
#include "SyncTexts.h"
#include "core/AppContext.h"
#include "platform/ports/Dialogs.h"
#include "platform/ports/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The reminders' callback reads m_sync and m_imported. The latter is initialised after
// m_reminders, so the callback must not run during construction. m_server is declared before
// m_sync, which uses it, and so outlives it.
CalendarSync::CalendarSync(AppContext &context, CalendarPorts &ports)
    : m_context(context)
    , m_ports(ports)
    , m_server(ports.makeServer())
    , m_sync(std::make_unique<DaySync>(context.programDirectory, *context.platform.files, *m_server))
    , m_reminders(std::make_unique<EventReminders>([this](QDate from, QDate to) { return othersBetween(from, to); },
                                                   *m_sync, *context.platform.clock))
    , m_files(context.programDirectory, *context.platform.files)
    , m_imported(m_files.calendars())
{
    connect(m_sync.get(), &DaySync::told, this, &CalendarSync::told);
    connect(m_sync.get(), &DaySync::othersChanged, this, &CalendarSync::othersChanged);
    connect(m_reminders.get(), &EventReminders::remind, this, &CalendarSync::remind);
}

CalendarSync::~CalendarSync() = default;

QString CalendarSync::secretName(const CalendarAccount &account)
{
    // Reading and writing a password must build the same name; another format here would leave
    // stored passwords unfound. A changed user or URL gets an entry of its own.
    return account.user + u'@' + account.url.toString();
}

CalendarAccount CalendarSync::readAccount() const
{
    CalendarAccount account;
    account.url = QUrl(m_context.settings.read(SyncKeys::url).trimmed());
    account.user = m_context.settings.read(SyncKeys::user);
    account.acceptedCertificate = QByteArray::fromHex(m_context.settings.read(SyncKeys::certificate).toLatin1());
    return account;
}

void CalendarSync::start()
{
    m_reminders->setLeadMinutes(m_context.settings.read(SyncKeys::remind));
    // Started before the URL is checked, because imported files have events to remind of without
    // any server.
    m_reminders->start();
    CalendarAccount account = readAccount();
    if (account.url.isEmpty())
        return;
    // m_account is set only in the answer, so account() stays empty until then. The lambda is
    // mutable because it fills the password into its own copy.
    m_ports.secrets->readPassword(secretName(account), [this, account](QString password) mutable {
        account.password = password;
        m_account = account;
        m_sync->start(account);
    });
}

void CalendarSync::changeAccount(const CalendarAccount &account)
{
    m_context.settings.write(SyncKeys::url, account.url.toString());
    m_context.settings.write(SyncKeys::user, account.user);
    m_context.settings.write(SyncKeys::certificate, QString::fromLatin1(account.acceptedCertificate.toHex()));
    m_account = account;
    // Also called with an empty URL, so the sync learns that the account was cleared; only the
    // secret store is skipped then.
    m_sync->start(account);
    if (account.url.isEmpty())
        return;
    m_ports.secrets->writePassword(secretName(account), account.password, [this, account](bool stored) {
        // The sync already runs with the password in memory, so a failed store is only reported,
        // and only when there was a password to keep.
        if (!stored && !account.password.isEmpty())
            emit told(SyncTexts::noSecretStore);
    });
}

void CalendarSync::testConnection(const CalendarAccount &account, std::function<void(QUrl, ServerError)> done)
{
    // A separate server object leaves the running sync's account alone. As a member it lives on
    // while the answer is awaited; the next test replaces it.
    m_testServer = m_ports.makeServer();
    m_testServer->setAccount(account);
    m_testServer->discover(std::move(done));
}

QList<Occurrence> CalendarSync::othersBetween(QDate from, QDate to) const
{
    QList<Occurrence> found = m_sync->othersBetween(from, to);
    for (const QByteArray &calendar : m_imported)
        found += occurrencesBetween(calendar, from, to);
    // Stable, so events with the same start keep their order, the server's before the imported
    // ones.
    std::stable_sort(found.begin(), found.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.start < b.start; });
    return found;
}

QStringList CalendarSync::linesOn(QDate date) const
{
    QStringList lines;
    for (const Occurrence &occurrence : othersBetween(date, date))
        lines.append(occurrence.line());
    return lines;
}

void CalendarSync::importFile(const QString &path)
{
    switch (m_files.importFile(path)) {
    case IcsFiles::Imported::Yes:
        // Reloaded before anyone is notified, since listeners ask for the events again and would
        // otherwise get the old list.
        m_imported = m_files.calendars();
        m_reminders->eventsChanged();
        emit othersChanged();
        emit told(SyncTexts::imported.arg(QFileInfo(path).fileName()));
        return;
    case IcsFiles::Imported::Unreadable:
        emit told(SyncTexts::importUnreadable.arg(QFileInfo(path).fileName()));
        return;
    case IcsFiles::Imported::NotACalendar:
        emit told(SyncTexts::importNotACalendar.arg(QFileInfo(path).fileName()));
        return;
    case IcsFiles::Imported::SaveFailed:
        emit told(SyncTexts::importSaveFailed.arg(QFileInfo(path).fileName()));
        return;
    }
}

void CalendarSync::exportTo(const QString &path)
{
    LocalDays days(m_context.programDirectory, *m_context.platform.files);
    QList<DayEntry> entries;
    QList<QDate> dates = days.datesWithText();
    std::sort(dates.begin(), dates.end());
    for (const QDate &date : std::as_const(dates)) {
        // A day that cannot be read is left out, and the message counts what was encoded: 12 dates
        // with one unreadable report 11.
        if (const std::optional<DayEntry> entry = days.read(date))
            entries.append(*entry);
    }
    const SaveResult saved
        = m_context.platform.files->replaceFile(path, DayEvent::encodeAll(entries), NewFileMode::Shared);
    // The path goes in last, so that a "%1" within it is not taken for a placeholder by a later
    // arg().
    emit told(saved.ok() ? SyncTexts::exported.arg(entries.size()).arg(path) : SyncTexts::exportFailed.arg(path));
}

void CalendarSync::askImport(Dialogs &dialogs, QWidget *parent)
{
    const QString path = dialogs.inputBox(parent, SyncTexts::importPrompt, SyncTexts::importTitle);
    // A blank answer does nothing.
    if (!path.trimmed().isEmpty())
        importFile(QDir::cleanPath(path.trimmed()));
}

void CalendarSync::askExport(Dialogs &dialogs, QWidget *parent)
{
    const QString suggested
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/tavisu-schedule.ics");
    const QString path = dialogs.inputBox(parent, SyncTexts::exportPrompt, SyncTexts::exportTitle, suggested);
    if (!path.trimmed().isEmpty())
        exportTo(QDir::cleanPath(path.trimmed()));
}
