#pragma once

#include <QString>

#include <functional>

// Passwords kept by the desktop's secret store, by account name. A password never reaches a file or the output.
class Secrets {
public:
    virtual ~Secrets() = default;

    // Answers the empty string when the store holds none for `account` or cannot be reached.
    virtual void readPassword(const QString &account, std::function<void(QString password)> done) = 0;
    // An empty password removes the stored one. Answers whether the store took it.
    virtual void writePassword(const QString &account, const QString &password, std::function<void(bool ok)> done) = 0;
};
