#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

enum class InstanceRequest { Show, Quit };

// How a later start reaches the running instance: a local socket only this user can open, named after the data
// folder, so that instances with folders of their own (tests, portable copies) never answer for each other.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &dataFolder);

    // The socket: in $XDG_RUNTIME_DIR when there is one, else in the data folder.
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
    void answer();

    QString m_path;
    QLocalServer *m_server = nullptr;
};
