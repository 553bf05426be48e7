/*
 * Turns raw inotify events on the program directory and its day folder into one settled report per
 * file. The notifier calls readEvents, which sorts events by watch and passes names through
 * herFileName to touched; that notes the time in m_pending and starts m_settle, whose time-out
 * lets reportSettled emit what has been quiet long enough. The day folder has a watch of its own,
 * since inotify does not look into subfolders, and that watch comes and goes with the folder.
 */
#include "DataFolderWatch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

// Every change of an entry's contents or of the entry itself: written in place, closed after writing, created,
// deleted, renamed in or out.
constexpr uint32_t watchedEvents
    = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;

qint64 monotonicNow()
{
    return QDeadlineTimer::current().deadline();
}

// Expects the name in upper case: eight digits and ".DAY" make the 12 characters. The digits are
// not checked as a date, so "99999999.DAY" passes.
bool isDayFileName(const QString &upper)
{
    if (upper.size() != 12 || !upper.endsWith(QStringLiteral(".DAY")))
        return false;
    for (qsizetype i = 0; i < 8; ++i) {
        if (!upper.at(i).isDigit())
            return false;
    }
    return true;
}

} // namespace

DataFolderWatch::DataFolderWatch(QString programDirectory)
    : m_programDirectory(std::move(programDirectory))
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &DataFolderWatch::reportSettled);
    // Non-blocking is a must: readEvents reads until nothing is left and would otherwise hang the
    // event loop. If this fails, the object stays without a notifier and reports nothing.
    m_descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0)
        return;
    m_folderWatch = ::inotify_add_watch(m_descriptor, QFile::encodeName(m_programDirectory).constData(), watchedEvents);
    // Listed after the folder's own watch is set, so a day folder created in between still sends
    // an event.
    for (const QString &entry : QDir(m_programDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        watchDayFolder(entry);
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DataFolderWatch::readEvents);
}

DataFolderWatch::~DataFolderWatch()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QString DataFolderWatch::herFileName(const QString &folder, const QString &name)
{
    // Spellings that differ only in case give one name, and so one entry in m_pending:
    // "20240420.day" in "Day" becomes "DAY/20240420.DAY".
    const QString upper = name.toUpper();
    if (folder.isEmpty()) {
        static const QStringList names { QStringLiteral("TAVISUP.INI"), QStringLiteral("DAY_MARK.DAT"),
                                         QStringLiteral("PST1.INI"),    QStringLiteral("PST2.INI"),
                                         QStringLiteral("PST3.INI"),    QStringLiteral("PST4.INI"),
                                         QStringLiteral("PST5.INI") };
        return names.contains(upper) ? upper : QString();
    }
    if (folder.compare(u"DAY", Qt::CaseInsensitive) == 0 && isDayFileName(upper))
        return QStringLiteral("DAY/") + upper;
    return {};
}

void DataFolderWatch::watchDayFolder(const QString &name)
{
    if (m_dayWatch >= 0 || name.compare(u"DAY", Qt::CaseInsensitive) != 0)
        return;
    // The name is appended directly, so m_programDirectory has to end with "/". The two SELF
    // events tell readEvents that this watch no longer stands for the day folder.
    m_dayWatch = ::inotify_add_watch(m_descriptor, QFile::encodeName(m_programDirectory + name).constData(),
                                     watchedEvents | IN_DELETE_SELF | IN_MOVE_SELF);
}

// A day folder that arrives may have been filled before its watch was set: the day files in it count as touched.
void DataFolderWatch::dayFolderArrived(const QString &name)
{
    watchDayFolder(name);
    if (m_dayWatch < 0)
        return;
    for (const QString &entry : QDir(m_programDirectory + name).entryList(QDir::Files))
        touched(herFileName(QStringLiteral("DAY"), entry));
}

void DataFolderWatch::readEvents()
{
    alignas(inotify_event) std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer.data(), buffer.size());
        // With the queue empty, read fails with EAGAIN; this is the normal way out of the loop.
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // event.len counts the NUL padding after the name too; decodeName stops at the first
            // NUL, while the step to the next event needs the full length.
            const QString name = event.len ? QFile::decodeName(buffer.data() + at + sizeof event) : QString();
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.wd == m_dayWatch && (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))) {
                // Cleared so that watchDayFolder, which does nothing while a day watch is held,
                // can take up a new day folder.
                m_dayWatch = -1;
            } else if (event.wd == m_folderWatch && (event.mask & IN_ISDIR)) {
                dayFolderArrived(name);
            } else if (event.wd == m_folderWatch) {
                touched(herFileName({}, name));
            } else if (event.wd == m_dayWatch) {
                touched(herFileName(QStringLiteral("DAY"), name));
            }
        }
    }
}

void DataFolderWatch::touched(const QString &name)
{
    if (name.isEmpty())
        return;
    // Replaces the earlier time, so each further event puts off the report of this file.
    m_pending.insert(name, monotonicNow());
    // A running timer is not restarted, so a file written without pause cannot hold up the others.
    // Touched at 0 and again at 200 ms, a file is due at 500: the timer fires at 300, finds it not
    // due and is set for another 200 ms.
    if (!m_settle.isActive())
        m_settle.start(settleMilliseconds);
}

void DataFolderWatch::reportSettled()
{
    const qint64 now = monotonicNow();
    qint64 nextDue = -1;
    QStringList settled;
    for (auto entry = m_pending.begin(); entry != m_pending.end();) {
        const qint64 due = entry.value() + settleMilliseconds;
        if (due <= now) {
            settled << entry.key();
            entry = m_pending.erase(entry);
            continue;
        }
        nextDue = nextDue < 0 ? due : std::min(nextDue, due);
        ++entry;
    }
    if (nextDue >= 0)
        m_settle.start(static_cast<int>(nextDue - now));
    // QHash has no fixed order, so sorting makes the reports' order predictable. They go out after
    // the walk, so no slot runs while m_pending is being iterated.
    settled.sort();
    for (const QString &name : settled)
        emit fileChanged(name);
}
