/*
 * Splits the bytes of a settings file into lines and answers which keys they set and which lines a
 * rewrite dropped. The key queries and the comparison all go through linesOf, so a change from
 * CRLF to LF never counts as a difference.
 */
#include "SettingsLines.h"

#include "platform/text/Cp932.h"

#include <QHash>

namespace {

template<typename Wanted> QList<SettingKey> keysWhere(const QByteArray &bytes, Wanted wanted)
{
    QList<SettingKey> keys;
    QString section;
    for (const QByteArray &line : linesOf(bytes)) {
        const QString text = Cp932::decode(line).trimmed();
        if (text.startsWith(u'[') && text.endsWith(u']')) {
            section = text.mid(1, text.size() - 2).trimmed();
        } else if (const qsizetype equals = text.indexOf(u'='); equals > 0 && !text.startsWith(u';') && wanted(line)) {
            const SettingKey key { section, text.first(equals).trimmed() };
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

} // namespace

QList<SettingKey> keysOf(const QByteArray &bytes)
{
    return keysWhere(bytes, [](const QByteArray &) { return true; });
}

QList<SettingKey> keysOn(const QByteArray &bytes, const QList<QByteArray> &lines)
{
    // The comparison is byte for byte, so the given lines must come without line ends, as linesOf
    // returns them.
    return keysWhere(bytes, [&](const QByteArray &line) { return lines.contains(line); });
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty piece: "a\r\nb\r\n" gives "a" and "b". Just one is dropped,
    // so a blank last line stays.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QList<QByteArray> linesLost(const QByteArray &before, const QByteArray &after)
{
    QHash<QByteArray, int> kept;
    for (const QByteArray &line : linesOf(after))
        ++kept[line];
    QList<QByteArray> lost;
    for (const QByteArray &line : linesOf(before)) {
        // Each kept copy pays for one earlier copy: a, a, b before and a after lose a and b. Order
        // plays no part.
        if (kept.value(line) > 0)
            --kept[line];
        else
            lost.append(line);
    }
    return lost;
}
