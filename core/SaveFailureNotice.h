#pragma once

#include "platform/ports/FileSaver.h"

#include <QDateTime>
#include <QString>

#include <vector>

class Clock;
class Dialogs;
class QWidget;

// What the user is told when a file could not be saved: which file, and why, in her words.
namespace SaveFailureNotice {

QString text(const QString &path, const SaveResult &result);
// The message box: title "注意", an OK button, the exclamation icon.
void show(Dialogs &dialogs, QWidget *parent, const QString &path, const SaveResult &result);
// One line for standard error, for when no window may wait for the user (the desktop session is ending).
QString logLine(const QString &path, const SaveResult &result);

} // namespace SaveFailureNotice

// Tells the user of every save her action asked for that failed, in a message box or, when no window may wait for
// her, on standard error. The same file failing again for the same reason within a minute of being told is not
// told again, so that a run of saves on a full disk gives one box rather than one per change.
class SaveFailureTeller {
public:
    enum class Where { Screen, StandardError };

    SaveFailureTeller(Dialogs &dialogs, const Clock &clock);
    void tell(QWidget *parent, const QString &path, const SaveResult &result, Where where);

private:
    struct Told {
        QString path;
        int error;
        QDateTime at;
    };

    Dialogs &m_dialogs;
    const Clock &m_clock;
    std::vector<Told> m_told;
};
