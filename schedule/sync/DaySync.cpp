/*
 * Keeps the day folder and a calendar collection in step through a chain of callbacks: syncNow
 * finds the collection, lists its changes, fetches them one by one, then pushes local changes one
 * by one, and ends in finish or fail. m_state holds what both sides last agreed on: an href, an
 * ETag and a content fingerprint for a day, and the raw data of other people's events. A local
 * change is a fingerprint that differs from the agreed one. m_running keeps a second chain from
 * starting, so each path through the callbacks has to reach finish or fail.
 */
#include "DaySync.h"

#include "FailureText.h"
#include "SyncTexts.h"

namespace {

// The password is left out, so entering a new one keeps the agreed state. No URL gives an empty
// key.
QString accountKey(const CalendarAccount &account)
{
    return account.url.isEmpty() ? QString() : account.url.toString() + u' ' + account.user;
}

// Her events keep the name she gave them; an event of hers another client named otherwise is fetched each time
// its listing changes, as anyone else's is.
std::optional<QDate> dateOfHref(const QString &href)
{
    // The last path segment is the name: "cal/tavisu-day-20240305.ics" gives 5 March 2024.
    QString name = href.section(u'/', -1);
    if (!name.endsWith(QStringLiteral(".ics")))
        return std::nullopt;
    name.chop(4);
    return DayEvent::dateOfUid(name);
}

} // namespace

// The directory is moved into its member first, and m_local and m_state are built from that
// member, so the declaration order in the class matters. The timers are only set up here; start
// sets them going.
DaySync::DaySync(QString programDirectory, FileSaver &saver, CalendarServer &server)
    : m_programDirectory(std::move(programDirectory))
    , m_saver(saver)
    , m_server(server)
    , m_local(m_programDirectory, saver)
    , m_state(SyncState::load(m_programDirectory))
    , m_savedState(m_state.toJson())
{
    m_localLook.setInterval(localLookMs);
    connect(&m_localLook, &QTimer::timeout, this, &DaySync::lookAtLocalDays);
    m_serverLook.setInterval(serverLookMs);
    connect(&m_serverLook, &QTimer::timeout, this, &DaySync::syncNow);
    m_retry.setSingleShot(true);
    m_retry.setInterval(firstRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &DaySync::syncNow);
}

void DaySync::start(const CalendarAccount &account)
{
    m_account = account;
    m_server.setAccount(account);
    if (m_state.account != accountKey(account)) {
        // Another server or user, or none: nothing agreed with the old one holds for the new one, and the old
        // one's events are no longer shown.
        const bool hadOthers = !m_state.others.isEmpty();
        // The state is replaced whole, the keys of reminders already given included. The cached
        // spans belong to the old events and go with them.
        m_state = SyncState();
        m_spans.clear();
        m_state.account = accountKey(account);
        saveState();
        if (hadOthers)
            emit othersChanged();
    }
    if (account.url.isEmpty()) {
        m_localLook.stop();
        m_serverLook.stop();
        m_retry.stop();
        return;
    }
    m_localLook.start();
    m_serverLook.start();
    syncNow();
}

// Calls that come during a sync are folded into one more sync, which finish starts. A pending
// retry is dropped, as this sync takes its place.
void DaySync::syncNow()
{
    if (m_account.url.isEmpty())
        return;
    if (m_running) {
        m_again = true;
        return;
    }
    m_running = true;
    m_again = false;
    m_retry.stop();
    // Cleared for each sync, so a date gets one conflict retry per sync. m_conflictTold stays, so
    // a date's both-sides message is given once while this object lives.
    m_conflictRetried.clear();
    begin();
}

void DaySync::begin()
{
    if (m_state.collection.isEmpty())
        m_server.discover([this](QUrl collection, ServerError error) { discovered(collection, error); });
    else
        discovered(QUrl(m_state.collection), {});
}

void DaySync::discovered(const QUrl &collection, const ServerError &error)
{
    if (!error.ok())
        return fail(error);
    // A sync token is only good for the collection that issued it. After fail has forgotten the
    // collection, the stored name is empty, so even the same URL found again drops the token.
    if (m_state.collection != collection.toString()) {
        m_state.collection = collection.toString();
        m_state.syncToken.clear();
    }
    m_server.listChanges(collection, m_state.syncToken,
                         [this](CollectionChanges changes, ServerError error) { changesListed(changes, error); });
}

void DaySync::changesListed(const CollectionChanges &changes, const ServerError &error)
{
    if (!error.ok())
        return fail(error);
    QStringList removed = changes.removed;
    // A full listing names what is there, not what is gone, so removals are worked out from the
    // hrefs known here but not listed. A day without an ETag is passed over, as it has not been
    // confirmed by the server. They are gathered first because takeRemoval changes the containers
    // walked here.
    if (changes.fullListing) {
        QSet<QString> present;
        for (const RemoteItem &item : changes.changed)
            present.insert(item.href);
        for (const SyncState::Day &day : std::as_const(m_state.days)) {
            if (!day.etag.isEmpty() && !present.contains(day.href))
                removed.append(day.href);
        }
        for (auto it = m_state.others.cbegin(); it != m_state.others.cend(); ++it) {
            if (!present.contains(it.key()))
                removed.append(it.key());
        }
    }
    for (const QString &href : std::as_const(removed))
        takeRemoval(href);

    m_toFetch.clear();
    for (const RemoteItem &item : changes.changed) {
        const std::optional<QDate> date = dateOfHref(item.href);
        // An item whose ETag is already known is not fetched. That keeps her own pushes from
        // coming back: a day pushed and stored with the ETag "a1" is skipped when it is listed
        // with "a1".
        const QByteArray known = date ? m_state.days.value(*date).etag : m_state.others.value(item.href).etag;
        if (known.isEmpty() || known != item.etag)
            m_toFetch.append(item);
    }
    // Held apart until everything is fetched. If a fetch fails, the old token stays and the next
    // sync asks for the same changes again; those already taken are skipped by their ETags.
    m_nextToken = changes.syncToken;
    fetchNext();
}

void DaySync::fetchNext()
{
    if (m_toFetch.isEmpty()) {
        m_state.syncToken = m_nextToken;
        // Worked out after the last fetch, so that merges written on the way are pushed in the
        // same sync.
        m_toPush = datesToPush();
        return pushNext();
    }
    const QString href = m_toFetch.takeFirst().href;
    m_server.get(
        href, [this, href](QByteArray data, QByteArray etag, ServerError error) { fetched(href, data, etag, error); });
}

void DaySync::fetched(const QString &href, const QByteArray &data, const QByteArray &etag, const ServerError &error)
{
    // The item was listed but is gone by the time it is fetched, so it is treated as a removal and
    // the sync goes on.
    if (error.kind == ServerError::Kind::NotFound) {
        takeRemoval(href);
        return fetchNext();
    }
    if (!error.ok())
        return fail(error);
    takeRemote(href, data, etag);
    fetchNext();
}

// What decodes as one of her days goes to takeRemoteDay; other calendar data is kept as it came
// and read when it is shown. The cached span is dropped because it was worked out from the old
// data.
void DaySync::takeRemote(const QString &href, const QByteArray &data, const QByteArray &etag)
{
    if (const std::optional<DayEntry> day = DayEvent::decode(data))
        return takeRemoteDay(href, *day, etag);
    if (!data.contains("BEGIN:VCALENDAR")) {
        // Remembered with its ETag so that it is not fetched again until it changes.
        m_state.others.insert(href, { etag, {} });
        m_spans.remove(href);
        if (!m_failureTold.contains(ServerError::Kind::Malformed)) {
            m_failureTold.insert(ServerError::Kind::Malformed);
            tell(SyncTexts::malformed);
        }
        return;
    }
    m_state.others.insert(href, { etag, data });
    m_spans.remove(href);
    m_othersChanged = true;
}

// Compares three fingerprints: local, remote and last agreed. Equal sides need only the new ETag
// and fingerprint. After a merge the remote fingerprint is recorded, not the merge's, so
// datesToPush sees the day as changed and sends it with the ETag just stored.
void DaySync::takeRemoteDay(const QString &href, const DayEntry &remote, const QByteArray &etag)
{
    const std::optional<DayEntry> local = m_local.read(remote.date);
    const QByteArray localPrint = LocalDays::fingerprint(local);
    const QByteArray remotePrint = LocalDays::fingerprint(remote);
    SyncState::Day &agreed = m_state.days[remote.date];
    // Has to be known before the agreed fingerprint is replaced below. A date not seen before
    // starts with an empty agreed fingerprint.
    const bool localChanged = localPrint != agreed.fingerprint;
    agreed.href = href;
    agreed.etag = etag;

    if (localPrint == remotePrint) {
        agreed.fingerprint = remotePrint;
    } else if (!local || !localChanged) {
        // Deleted here but changed there: the change is kept, nothing is lost.
        if (writeLocal(remote))
            agreed.fingerprint = remotePrint;
    } else {
        // Changed on both sides: the merge goes back to the server with the next push.
        if (writeLocal(merged(*local, remote)))
            agreed.fingerprint = remotePrint;
        if (!m_conflictTold.contains(remote.date)) {
            m_conflictTold.insert(remote.date);
            tell(SyncTexts::conflict.arg(remote.date.year()).arg(remote.date.month()).arg(remote.date.day()));
        }
    }
}

// Other people's events are looked up by href directly, her days by a search, since they are keyed
// by date. When her text has changed, erasing the entry also drops its ETag, so pushNext sends the
// day without one. An unknown href does nothing.
void DaySync::takeRemoval(const QString &href)
{
    if (m_state.others.remove(href) > 0) {
        m_othersChanged = true;
        return;
    }
    for (auto it = m_state.days.begin(); it != m_state.days.end(); ++it) {
        if (it->href != href)
            continue;
        const QDate date = it.key();
        const bool localChanged = LocalDays::fingerprint(m_local.read(date)) != it->fingerprint;
        // Deleted there and unchanged here: deleted here too. Changed here: it goes back as a new event.
        if (!localChanged)
            m_local.remove(date);
        m_state.days.erase(it);
        return;
    }
}

// The newer side gives the codes, the mark and the upper text; the older text follows below the
// separator. With "A" changed here at 10:00 and "B" there at 09:00, "A" comes first. On equal
// times the remote side counts as newer.
DayEntry DaySync::merged(const DayEntry &local, const DayEntry &remote) const
{
    const bool localNewer = local.modified > remote.modified;
    DayEntry result = localNewer ? local : remote;
    const DayEntry &older = localNewer ? remote : local;
    result.day.text += u'\n' + SyncTexts::separator + u'\n' + older.day.text;
    return result;
}

bool DaySync::writeLocal(const DayEntry &entry)
{
    const SaveResult saved = m_local.write(entry);
    if (!saved.ok())
        tell(SyncTexts::saveFailed.arg(entry.date.year()).arg(entry.date.month()).arg(entry.date.day()));
    return saved.ok();
}

// Looks at the agreed dates as well as the local ones: a day deleted here is found only among the
// former, a new day only among the latter. The set has no order, so sorting makes the pushes go
// from the earliest date on.
QList<QDate> DaySync::datesToPush()
{
    QSet<QDate> dates(m_state.days.keyBegin(), m_state.days.keyEnd());
    for (const QDate &date : m_local.datesWithText())
        dates.insert(date);
    QList<QDate> changed;
    for (const QDate &date : std::as_const(dates)) {
        if (LocalDays::fingerprint(m_local.read(date)) != m_state.days.value(date).fingerprint)
            changed.append(date);
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

// The known href comes first, so that an event stored under another name is updated in place. A
// new name is resolved against the collection, which replaces whatever follows its last slash, so
// the collection URL needs to end in one.
QString DaySync::hrefOf(QDate date) const
{
    const QString known = m_state.days.value(date).href;
    return known.isEmpty() ? QUrl(m_state.collection).resolved(QUrl(DayEvent::resourceName(date))).toString() : known;
}

// Handles one date per request; the callbacks call it again until the list is empty. The day is
// read afresh here, so an edit made since the list was built is sent too.
void DaySync::pushNext()
{
    if (m_toPush.isEmpty())
        return finish();
    const QDate date = m_toPush.takeFirst();
    const std::optional<DayEntry> local = m_local.read(date);
    const SyncState::Day agreed = m_state.days.value(date);
    if (!local) {
        if (agreed.etag.isEmpty()) {
            m_state.days.remove(date);
            return pushNext();
        }
        m_server.remove(agreed.href, agreed.etag, [this, date](ServerError error) { removedOnServer(date, error); });
        return;
    }
    // Taken from the same reading that is encoded and carried along to pushed. If she edits the
    // day while the request is on its way, the agreed fingerprint is still that of the text sent,
    // and the next look finds the edit.
    const QByteArray fingerprint = LocalDays::fingerprint(local);
    m_server.put(
        hrefOf(date), DayEvent::encode(*local), agreed.etag,
        [this, date, fingerprint](QByteArray etag, ServerError error) { pushed(date, fingerprint, etag, error); });
}

void DaySync::pushed(QDate date, const QByteArray &fingerprint, const QByteArray &etag, const ServerError &error)
{
    // A second conflict for the same date in one sync goes on to fail instead of circling between
    // get and put.
    if (error.kind == ServerError::Kind::Conflict && !m_conflictRetried.contains(date)) {
        // Changed on the server since it was read: read it, merge, and send the merge, once per sync.
        m_conflictRetried.insert(date);
        const QString href = hrefOf(date);
        // With the event gone from the server, the agreed entry is dropped and the day goes out as
        // a new one. Otherwise takeRemote stores the fresh ETag, which the repeated put needs.
        m_server.get(href, [this, href, date](QByteArray data, QByteArray etag, ServerError error) {
            if (!error.ok() && error.kind != ServerError::Kind::NotFound)
                return fail(error);
            if (error.ok())
                takeRemote(href, data, etag);
            else
                m_state.days.remove(date);
            // Put at the front so that it is sent at once; pushNext reads the merged text from the
            // day folder.
            m_toPush.prepend(date);
            pushNext();
        });
        return;
    }
    if (!error.ok())
        return fail(error);
    SyncState::Day &agreed = m_state.days[date];
    agreed.href = hrefOf(date);
    agreed.etag = etag;
    agreed.fingerprint = fingerprint;
    // A server that names no ETag for a write is asked for it with the next listing.
    if (etag.isEmpty())
        m_state.syncToken.clear();
    pushNext();
}

void DaySync::removedOnServer(QDate date, const ServerError &error)
{
    if (error.kind == ServerError::Kind::Conflict && !m_conflictRetried.contains(date)) {
        m_conflictRetried.insert(date);
        // Changed there after it was deleted here: the change comes back as her day.
        const QString href = hrefOf(date);
        m_server.get(href, [this, href](QByteArray data, QByteArray etag, ServerError error) {
            if (!error.ok())
                return fail(error);
            // There is no local day at this point unless she has written one again, so
            // takeRemoteDay writes the server's version back. The date is not queued again.
            takeRemote(href, data, etag);
            pushNext();
        });
        return;
    }
    if (!error.ok())
        return fail(error);
    m_state.days.remove(date);
    pushNext();
}

// A success resets what failures left behind: the delay goes back to its first value and each kind
// of failure may be told again. m_running is cleared before the signal, so listeners see the sync
// as ended.
void DaySync::finish()
{
    saveState();
    tellOthersChanged();
    m_running = false;
    m_failureTold.clear();
    m_retry.setInterval(firstRetryMs);
    emit synced();
    if (m_again)
        syncNow();
}

// What was agreed before the failure is saved, so the next try does not repeat it. A sync asked
// for meanwhile is not started here; the retry takes care of it.
void DaySync::fail(const ServerError &error)
{
    saveState();
    tellOthersChanged();
    m_running = false;
    if (!m_failureTold.contains(error.kind)) {
        m_failureTold.insert(error.kind);
        tell(failureText(error));
    }
    // A collection that is gone is looked for again.
    if (error.kind == ServerError::Kind::NotFound)
        m_state.collection.clear();
    m_retry.start();
    m_retry.setInterval(std::min(m_retry.interval() * 2, lastRetryMs));
    emit synced();
}

void DaySync::lookAtLocalDays()
{
    // While a retry is pending, local edits wait for it; otherwise a server that cannot be reached
    // would be asked every two seconds. The day folder is read last, after the cheap checks.
    if (!m_running && !m_retry.isActive() && !datesToPush().isEmpty())
        syncNow();
}

// Saved at once, so that a restart right after a reminder does not give it again.
void DaySync::markReminded(const QString &key)
{
    m_state.reminded.append(key);
    // Reminders of long ago are of no use: the last few hundred are enough to never remind twice.
    while (m_state.reminded.size() > 500)
        m_state.reminded.removeFirst();
    saveState();
}

QList<Occurrence> DaySync::othersOn(QDate date) const
{
    return othersBetween(date, date);
}

// Both days are included. The span of an event is worked out at the first look and cached, so that
// events which cannot fall in the range are not parsed and expanded each time.
QList<Occurrence> DaySync::othersBetween(QDate from, QDate to) const
{
    QList<Occurrence> found;
    for (auto it = m_state.others.cbegin(); it != m_state.others.cend(); ++it) {
        auto span = m_spans.find(it.key());
        if (span == m_spans.end())
            span = m_spans.insert(it.key(), spanOf(it->data));
        if (span->mayFall(from, to))
            found += occurrencesBetween(it->data, from, to);
    }
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) { return a.start < b.start; });
    return found;
}

void DaySync::tell(const QString &message)
{
    emit told(message);
}

// Once a sync, not once an event: the notice and the reminders look at all of them again.
void DaySync::tellOthersChanged()
{
    if (std::exchange(m_othersChanged, false))
        emit othersChanged();
}

// The state is written only when it changed, not at every look at the server.
void DaySync::saveState()
{
    const QByteArray bytes = m_state.toJson();
    if (bytes == m_savedState)
        return;
    // The remembered bytes move on only after a successful write, so a failed one is tried again
    // at the next call.
    if (SyncState::save(m_programDirectory, m_saver, bytes).ok())
        m_savedState = bytes;
}
