#pragma once

#include "Secrets.h"

#include <QObject>

// The Secret Service of the desktop (gnome-keyring, KWallet) through qtkeychain.
class KeychainSecrets : public QObject, public Secrets {
    Q_OBJECT
public:
    void readPassword(const QString &account, std::function<void(QString)> done) override;
    void writePassword(const QString &account, const QString &password, std::function<void(bool)> done) override;
};
