#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// Tells when another program (a file-sync tool, an editor, another computer through either) has written, created,
// replaced or deleted one of her files in the program directory: "TAVISUP.INI", "PST1.INI" … "PST5.INI",
// "DAY_MARK.DAT" and the day files "DAY/yyyymmdd.DAY". A file is reported once it has been left alone for
// `settleMilliseconds`, so one still being written is not read half-way; the temporary files that sync tools and
// her own saves write under other names are never reported. Her own saves are reported too: readers compare what
// they read with what they show.
class DataFolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int settleMilliseconds = 300;

    explicit DataFolderWatch(QString programDirectory);
    ~DataFolderWatch() override;
    DataFolderWatch(const DataFolderWatch &) = delete;
    DataFolderWatch &operator=(const DataFolderWatch &) = delete;

    // Her file a name stands for, in upper case with "/" between folder and name ("DAY/20240420.DAY"), or the
    // empty string for any other name.
    static QString herFileName(const QString &folder, const QString &name);

signals:
    void fileChanged(const QString &name);

private:
    void watchDayFolder(const QString &name);
    void dayFolderArrived(const QString &name);
    void readEvents();
    void touched(const QString &name);
    void reportSettled();

    QString m_programDirectory;
    int m_descriptor = -1;
    int m_folderWatch = -1;
    int m_dayWatch = -1;
    QSocketNotifier *m_notifier = nullptr;
    // The files touched and when each was touched last, on the monotonic clock.
    QHash<QString, qint64> m_pending;
    QTimer m_settle;
};
