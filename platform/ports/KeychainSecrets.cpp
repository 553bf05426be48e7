/*
 * Stores passwords through asynchronous qtkeychain jobs, under one service name with the account
 * as key. Reading and writing each prepare a job and attach the caller's callback, then run()
 * starts it and keeps GLib's main context turning until the last outstanding job has finished.
 */
#include "KeychainSecrets.h"

#include <glib.h>
#include <qt6keychain/keychain.h>

namespace {
const QString service = QStringLiteral("tavisu-calendar");
constexpr int glibTurnMs = 20;
} // namespace

KeychainSecrets::KeychainSecrets()
{
    m_glibTurns.setInterval(glibTurnMs);
    connect(&m_glibTurns, &QTimer::timeout, this, [] {
        // FALSE means do not block: pending GLib work is drained, then Qt's loop continues.
        while (g_main_context_iteration(nullptr, FALSE)) { }
    });
}

void KeychainSecrets::run(QKeychain::Job *job)
{
    ++m_outstanding;
    m_glibTurns.start();
    connect(job, &QKeychain::Job::finished, this, [this] {
        // Jobs may overlap, so the first of two to finish leaves the timer running for the other.
        if (--m_outstanding == 0)
            m_glibTurns.stop();
    });
    job->start();
}

void KeychainSecrets::readPassword(const QString &account, std::function<void(QString)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(service, this);
    job->setKey(account);
    // A missing entry and a failed read both arrive as an empty string.
    connect(job, &QKeychain::Job::finished, this,
            [job, done = std::move(done)] { done(job->error() == QKeychain::NoError ? job->textData() : QString()); });
    run(job);
}

void KeychainSecrets::writePassword(const QString &account, const QString &password, std::function<void(bool)> done)
{
    QKeychain::Job *job = nullptr;
    // An empty password erases the entry instead of storing an empty one.
    if (password.isEmpty()) {
        auto *erase = new QKeychain::DeletePasswordJob(service, this);
        erase->setKey(account);
        job = erase;
    } else {
        auto *write = new QKeychain::WritePasswordJob(service, this);
        write->setKey(account);
        write->setTextData(password);
        job = write;
    }
    connect(job, &QKeychain::Job::finished, this, [job, password, done = std::move(done)] {
        // Erasing an entry that does not exist counts as success.
        const bool ok
            = job->error() == QKeychain::NoError || (password.isEmpty() && job->error() == QKeychain::EntryNotFound);
        done(ok);
    });
    run(job);
}
