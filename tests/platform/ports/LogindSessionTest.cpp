/*
 * Runs a session-ending request against a mock of logind on a private D-Bus daemon. initTestCase
 * starts the daemon, reads its address and publishes the mock under logind's name, so it must
 * succeed before the other tests mean anything. The tests then talk to the mock over a second
 * connection, "client", and compare both the returned result and the calls that arrived. One mock
 * serves all of them, so its state is set again for each data row.
 */
#include "platform/ports/LogindSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QProcess>
#include <QTest>

// Lets the enum be a column type in the QtTest data table below.
Q_DECLARE_METATYPE(SessionEnd)

namespace {

const QString login1Service = u"org.freedesktop.login1"_qs;

} // namespace

// Stands in for systemd-logind's manager object: records the calls, and refuses them when told to.
class MockLogin1 : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    QStringList calls;
    bool refuse = false;

public slots:
    void PowerOff(bool interactive) { answer(u"PowerOff"_qs, interactive); }
    void Reboot(bool interactive) { answer(u"Reboot"_qs, interactive); }

private:
    // Records the call before refusing it, so a refused request still appears in the list:
    // PowerOff(true) leaves "PowerOff(interactive)". The error reply takes the place of the empty
    // reply a void slot would send.
    void answer(const QString &method, bool interactive)
    {
        calls.append(method + (interactive ? u"(interactive)"_qs : u"(quiet)"_qs));
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, u"Interactive authentication required."_qs);
    }
};

class LogindSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A private bus of our own, so nothing reaches the real logind.
        m_daemon.start(u"dbus-daemon"_qs, { u"--session"_qs, u"--nofork"_qs, u"--print-address"_qs });
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon is missing");
        // The daemon prints its address once it is listening; the connections below need that
        // line.
        QVERIFY(m_daemon.waitForReadyRead(10'000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());

        QDBusConnection service = QDBusConnection::connectToBus(m_address, u"login1"_qs);
        QVERIFY(service.isConnected());
        QVERIFY(service.registerObject(u"/org/freedesktop/login1"_qs, &m_login1, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(login1Service));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(u"login1"_qs);
        QDBusConnection::disconnectFromBus(u"client"_qs);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void asksLogindInteractively_data()
    {
        QTest::addColumn<SessionEnd>("how");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("power off") << SessionEnd::PowerOff << false << u"PowerOff(interactive)"_qs << true;
        QTest::newRow("reboot") << SessionEnd::Reboot << false << u"Reboot(interactive)"_qs << true;
        QTest::newRow("refused") << SessionEnd::PowerOff << true << u"PowerOff(interactive)"_qs << false;
    }

    void asksLogindInteractively()
    {
        QFETCH(SessionEnd, how);
        QFETCH(bool, refuse);
        QFETCH(QString, call);
        QFETCH(bool, agreed);
        m_login1.calls.clear();
        m_login1.refuse = refuse;
        LogindSession session(QDBusConnection::connectToBus(m_address, u"client"_qs));
        QCOMPARE(session.end(how), agreed);
        // Comparing the whole list also catches a repeated call or a "(quiet)" one.
        QCOMPARE(m_login1.calls, QStringList { call });
    }

    void failsWithoutLogind()
    {
        // Qt hands back the connection already open under this name, which is the one that owns
        // the service and can therefore give it up.
        QDBusConnection service = QDBusConnection::connectToBus(m_address, u"login1"_qs);
        QVERIFY(service.unregisterService(login1Service));
        LogindSession session(QDBusConnection::connectToBus(m_address, u"client"_qs));
        QVERIFY(!session.end(SessionEnd::Reboot));
        // Puts the name back for whatever runs next on the same bus.
        QVERIFY(service.registerService(login1Service));
    }

    void failsWithoutABus()
    {
        // No socket exists at this path, so the session gets a connection that never opened.
        LogindSession session(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_qs, u"nobus"_qs));
        QVERIFY(!session.end(SessionEnd::PowerOff));
        QDBusConnection::disconnectFromBus(u"nobus"_qs);
    }

private:
    QProcess m_daemon;
    QString m_address;
    MockLogin1 m_login1;
};

QTEST_GUILESS_MAIN(LogindSessionTest)
#include "LogindSessionTest.moc"
