// The X server goes away under her (it crashed, or the session was torn down from below): she ends, and her exit
// save has run first, with her window where it was last.
#include "Desktop.h"
#include "ProgramFiles.h"
#include "ProgramRun.h"
#include "UserSteps.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace ProgramFiles;
using UserSteps::mainTitle;

namespace {

// An X server of the test's own, which it can kill; $DISPLAY names it while the object lives.
class OwnServer {
public:
    OwnServer()
        : m_previous(qgetenv("DISPLAY"))
    {
        m_server.start(u"Xvfb"_qs,
                       { u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs, u"1280x1024x24"_qs, u"-nolisten"_qs,
                         u"tcp"_qs, u"-noreset"_qs });
        if (!m_server.waitForReadyRead(20000))
            return;
        m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
        qputenv("DISPLAY", m_display.toLocal8Bit());
    }
    ~OwnServer()
    {
        kill();
        qputenv("DISPLAY", m_previous);
    }
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    bool started() const { return !m_display.isEmpty(); }
    void kill()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private:
    QByteArray m_previous;
    QProcess m_server;
    QString m_display;
};

TEST(DisplayLoss, TheExitSaveRunsWithHerLastPosition)
{
    const QTemporaryDir scratch;
    const QString program = scratch.filePath(u"program/"_qs);
    ASSERT_TRUE(copyBuiltProgramDirectory(program));
    OwnServer server;
    ASSERT_TRUE(server.started());

    ProgramRun run(program);
    ASSERT_TRUE(run.waitForWindow(mainTitle.toString(), 30s)) << run.describe();
    // Her greeting is over; then she is put elsewhere.
    QThread::sleep(6);
    ASSERT_EQ(QProcess::execute(u"xdotool"_qs,
                                { u"search"_qs, u"--name"_qs, u"^Tavisu$"_qs, u"windowmove"_qs, u"300"_qs, u"200"_qs }),
              0);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Desktop::viewableWindow(mainTitle).value_or(QRect()).topLeft() != QPoint(300, 200)
           && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    ASSERT_EQ(Desktop::viewableWindow(mainTitle).value_or(QRect()).topLeft(), QPoint(300, 200));

    server.kill();
    EXPECT_TRUE(run.waitForExit(30s).has_value()) << run.describe();
    const QByteArray settings = contentOf(program + settingsName);
    EXPECT_TRUE(settings.contains("[Sample_FormPos]\r\nFormLeft=4500\r\nFormTop=3000\r\n")) << settings.constData();
}

} // namespace
