#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

enum class InstanceRequest { Show, Quit };

// Where the files that keep one instance per data folder live ("lock", "socket"): in $XDG_RUNTIME_DIR when there is
// one, named after the data folder, so that they can be made whatever the data folder allows; else in the data
// folder itself.
QString instanceFilePath(const QString &dataFolder, const QString &extension);

// How a later start reaches the running instance: a local socket only this user can open, named after the data
// folder, so that instances with folders of their own (tests, portable copies) never answer for each other.
// Plain Unix sockets: the request is one line and its answer another, which needs no network library at start.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &dataFolder);
    ~InstanceChannel() override;

    // The socket, at instanceFilePath(dataFolder, "socket").
    const QString &path() const { return m_path; }

    // By the running instance, which holds the single-instance lock: any socket left behind is replaced.
    bool listen();
    // By a later start: true once the running instance has taken the request; false when none answers within a few
    // seconds.
    bool send(InstanceRequest request) const;

signals:
    void showRequested();
    void quitRequested();

private:
    void acceptRequests();
    void answer(const QByteArray &line);

    QString m_path;
    int m_listening = -1;
    QSocketNotifier *m_notifier = nullptr;
};
