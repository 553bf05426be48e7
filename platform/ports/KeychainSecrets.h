#pragma once

#include "Secrets.h"

#include <QObject>
#include <QTimer>

namespace QKeychain {
class Job;
}

// The Secret Service of the desktop (gnome-keyring, KWallet) through qtkeychain.
class KeychainSecrets : public QObject, public Secrets {
    Q_OBJECT
public:
    KeychainSecrets();

    void readPassword(const QString &account, std::function<void(QString)> done) override;
    void writePassword(const QString &account, const QString &password, std::function<void(bool)> done) override;

private:
    void run(QKeychain::Job *job);

    // The secret store's library answers through the GLib main loop, which her event loop does not run: while a
    // request is out, the loop is given a turn now and then.
    QTimer m_glibTurns;
    int m_outstanding = 0;
};
