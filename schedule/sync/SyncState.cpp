/*
 * Turns the sync's memory into compact JSON and back. load begins with an empty state and fills in
 * what it finds, so absent keys stay empty; toJson writes the same keys, and the two must change
 * together. save takes finished JSON instead of a state, so toJson has to be called before it.
 * Byte arrays pass through UTF-8 strings, as JSON has no byte type.
 */
#include "SyncState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The form must match the one load parses, or the days would be dropped on reading: 5 March 2024
// is 20240305.
QString dateKey(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// A missing or non-string value gives an empty array.
QByteArray bytes(const QJsonValue &value)
{
    return value.toString().toUtf8();
}

} // namespace

QString SyncState::path(const QString &programDirectory)
{
    return programDirectory + QStringLiteral("DAY_SYNC.DAT");
}

SyncState SyncState::load(const QString &programDirectory)
{
    SyncState state;
    QFile file(path(programDirectory));
    if (!file.open(QIODevice::ReadOnly))
        return state;
    // Damaged JSON parses to a null document, whose object is empty, so the lookups below find
    // nothing.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    state.account = root.value(u"account").toString();
    state.collection = root.value(u"collection").toString();
    state.syncToken = bytes(root.value(u"syncToken"));
    const QJsonObject days = root.value(u"days").toObject();
    for (auto it = days.begin(); it != days.end(); ++it) {
        const QDate date = QDate::fromString(it.key(), QStringLiteral("yyyyMMdd"));
        const QJsonObject day = it.value().toObject();
        // A key that is no date is skipped alone; the other days still load.
        if (date.isValid())
            state.days.insert(
                date, { day.value(u"href").toString(), bytes(day.value(u"etag")), bytes(day.value(u"fingerprint")) });
    }
    const QJsonObject others = root.value(u"others").toObject();
    for (auto it = others.begin(); it != others.end(); ++it) {
        const QJsonObject event = it.value().toObject();
        state.others.insert(it.key(), { bytes(event.value(u"etag")), bytes(event.value(u"data")) });
    }
    for (const QJsonValue &key : root.value(u"reminded").toArray())
        state.reminded.append(key.toString());
    return state;
}

QByteArray SyncState::toJson() const
{
    QJsonObject root;
    root.insert(u"account", account);
    root.insert(u"collection", collection);
    root.insert(u"syncToken", text(syncToken));
    QJsonObject dayObjects;
    // The maps iterate in key order, so equal states give equal text.
    for (auto it = days.begin(); it != days.end(); ++it)
        dayObjects.insert(dateKey(it.key()),
                          QJsonObject { { QStringLiteral("href"), it->href },
                                        { QStringLiteral("etag"), text(it->etag) },
                                        { QStringLiteral("fingerprint"), text(it->fingerprint) } });
    root.insert(u"days", dayObjects);
    QJsonObject otherObjects;
    for (auto it = others.begin(); it != others.end(); ++it)
        otherObjects.insert(
            it.key(),
            QJsonObject { { QStringLiteral("etag"), text(it->etag) }, { QStringLiteral("data"), text(it->data) } });
    root.insert(u"others", otherObjects);
    root.insert(u"reminded", QJsonArray::fromStringList(reminded));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

SaveResult SyncState::save(const QString &programDirectory, FileSaver &saver, const QByteArray &json)
{
    return saver.replaceFile(path(programDirectory), json, NewFileMode::Private);
}
