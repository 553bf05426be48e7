#include "CalendarSync.h"

#include "SyncSettings.h"
#include "SyncTexts.h"
#include "core/AppContext.h"
#include "platform/ports/Platform.h"

CalendarSync::CalendarSync(AppContext &context, CalendarPorts &ports)
    : m_context(context)
    , m_ports(ports)
    , m_server(ports.makeServer())
    , m_sync(std::make_unique<DaySync>(context.programDirectory, *context.platform.files, *m_server))
    , m_reminders(std::make_unique<EventReminders>(*m_sync, *context.platform.clock))
{
    connect(m_sync.get(), &DaySync::told, this, &CalendarSync::told);
    connect(m_sync.get(), &DaySync::othersChanged, this, &CalendarSync::othersChanged);
    connect(m_reminders.get(), &EventReminders::remind, this, &CalendarSync::remind);
}

CalendarSync::~CalendarSync() = default;

QString CalendarSync::secretName(const CalendarAccount &account)
{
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
    m_reminders->start();
    CalendarAccount account = readAccount();
    if (account.url.isEmpty())
        return;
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
    m_sync->start(account);
    if (account.url.isEmpty())
        return;
    m_ports.secrets->writePassword(secretName(account), account.password, [this, account](bool stored) {
        if (!stored && !account.password.isEmpty())
            emit told(SyncTexts::noSecretStore);
    });
}

void CalendarSync::testConnection(const CalendarAccount &account, std::function<void(QUrl, ServerError)> done)
{
    m_testServer = m_ports.makeServer();
    m_testServer->setAccount(account);
    m_testServer->discover(std::move(done));
}

QStringList CalendarSync::linesOn(QDate date) const
{
    QStringList lines;
    for (const Occurrence &occurrence : m_sync->othersOn(date))
        lines.append(occurrence.line());
    return lines;
}
