/*
 * Keeps passwords in a public hash keyed by account and runs each callback before the call
 * returns.
 */
#pragma once

#include "platform/ports/Secrets.h"

#include <QHash>

// A secret store in memory that answers at once.
class FakeSecrets : public Secrets {
public:
    void readPassword(const QString &account, std::function<void(QString)> done) override
    {
        done(passwords.value(account));
    }
    void writePassword(const QString &account, const QString &password, std::function<void(bool)> done) override
    {
        // An empty password deletes the entry, so a later read yields an empty string.
        if (password.isEmpty())
            passwords.remove(account);
        else
            passwords.insert(account, password);
        done(true);
    }

    QHash<QString, QString> passwords;
};
