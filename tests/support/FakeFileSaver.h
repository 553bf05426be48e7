#pragma once

#include "platform/ports/AtomicFileSaver.h"

#include <QFileInfo>
#include <QStringList>

// Saves for real, so the files a test reads back are on disk, until a failure is scripted: then the next save of a
// file with that name (any folder, any case) fails with the given error and leaves the disk alone, as the real
// saver does when the disk is full or the file is protected.
class FakeFileSaver final : public FileSaver {
public:
    SaveResult replaceFile(const QString &path, const QByteArray &bytes, NewFileMode mode) override
    {
        m_attempts.append(path);
        const QString name = QFileInfo(path).fileName();
        if (m_failureError != 0 && name.compare(m_failingName, Qt::CaseInsensitive) == 0) {
            const int error = m_failureError;
            if (!m_failAlways)
                m_failureError = 0;
            return { error };
        }
        return m_real.replaceFile(path, bytes, mode);
    }

    enum class Times { Once, Always };
    void failSave(const QString &fileName, int error, Times times = Times::Once)
    {
        m_failingName = fileName;
        m_failureError = error;
        m_failAlways = times == Times::Always;
    }
    void stopFailing() { m_failureError = 0; }

    // Every path a save was asked for, failed or not.
    const QStringList &attempts() const { return m_attempts; }
    void clearAttempts() { m_attempts.clear(); }

private:
    AtomicFileSaver m_real;
    QString m_failingName;
    int m_failureError = 0;
    bool m_failAlways = false;
    QStringList m_attempts;
};
