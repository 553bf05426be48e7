/*
 * Checks the socket through which a later start asks the running instance to show itself or quit.
 * Channels built with the same data folder share a path: one listens and emits signals, the other
 * sends and learns whether the request was taken. As sending blocks and the listener needs its
 * event loop, the sender runs in a second thread, or in a child process when it must be another
 * user. Signal spies count what really arrived.
 */
#include "platform/ports/InstanceChannel.h"

#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The later start blocks while it waits for the answer, so it runs beside the event loop of the running one.
bool sendWhileListening(const InstanceChannel &channel, InstanceRequest request)
{
    // Both threads use this flag while running, so it is atomic. The plain bool below is written
    // before it and read only after the join.
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread sender([&] {
        taken = channel.send(request);
        done = true;
    });
    // The deadline ends only the event processing; the join still waits until send has returned.
    const QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
    return taken;
}

} // namespace

TEST(InstanceChannel, ALaterStartReachesTheRunningInstance)
{
    const QTemporaryDir runtime;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    InstanceChannel running(u"/home/someone/.local/share/tavisu/"_qs);
    ASSERT_TRUE(running.listen());
    // Both signals are watched, so that each request is also shown not to trigger the other.
    QSignalSpy shown(&running, &InstanceChannel::showRequested);
    QSignalSpy quit(&running, &InstanceChannel::quitRequested);

    const InstanceChannel later(u"/home/someone/.local/share/tavisu/"_qs);
    EXPECT_TRUE(later.path().startsWith(runtime.path()));
    EXPECT_TRUE(sendWhileListening(later, InstanceRequest::Show));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(quit.size(), 0);
    EXPECT_TRUE(sendWhileListening(later, InstanceRequest::Quit));
    EXPECT_EQ(quit.size(), 1);
    EXPECT_EQ(shown.size(), 1);

    // Another data folder is another instance.
    EXPECT_NE(InstanceChannel(u"/tmp/portable/"_qs).path(), later.path());
}

TEST(InstanceChannel, NoRunningInstanceTakesNothing)
{
    const QTemporaryDir data;
    // With the variable empty, the socket goes into the data folder itself, as the path check
    // below shows.
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QString());
    const InstanceChannel later(data.path() + u'/');
    EXPECT_EQ(later.path(), data.path() + u"/TAVISUP.socket"_qs);
    EXPECT_FALSE(later.send(InstanceRequest::Show));
}

TEST(InstanceChannel, ReplacesASocketLeftBehindWithOneOnlyTheUserMayOpen)
{
    const QTemporaryDir data;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QString());
    InstanceChannel crashed(data.path() + u'/');
    ASSERT_TRUE(crashed.listen());
    // A start after a crash finds the old socket's file with no one listening.
    InstanceChannel running(data.path() + u'/');
    // Listening must succeed although the socket's file already exists at this path.
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &InstanceChannel::showRequested);

    // Clears the owner's and user's read and write bits and expects nothing to remain: mode 0600
    // passes, while 0660 would leave the group's bits.
    EXPECT_EQ(QFileInfo(running.path()).permissions()
                  & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    EXPECT_TRUE(sendWhileListening(InstanceChannel(data.path() + u'/'), InstanceRequest::Show));
    EXPECT_EQ(shown.size(), 1);
}

TEST(InstanceChannel, RefusesAnotherUsersRequestEvenThroughAnOpenSocket)
{
    // Only root may switch the child to another user id.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to send as another user";
    const QTemporaryDir data;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QString());
    InstanceChannel running(data.path() + u'/');
    ASSERT_TRUE(running.listen());
    QSignalSpy quit(&running, &InstanceChannel::quitRequested);
    // The socket's file and its folder opened to everyone, as a careless umask or a shared folder could leave them.
    ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), 0755), 0);
    // The folder's mode lets the other user reach the socket and this one lets it connect. Without
    // both, the file system would refuse first and the channel's own check would not be tested.
    ASSERT_EQ(::chmod(QFile::encodeName(running.path()).constData(), 0666), 0);

    // A child process, because setuid changes the user of a whole process and the test must keep
    // its own.
    const pid_t sender = ::fork();
    ASSERT_GE(sender, 0);
    if (sender == 0) {
        // Exit code 0 means the request was taken. The child leaves by _exit, so it neither runs
        // the remaining tests nor removes the parent's temporary folder.
        const bool taken = ::setuid(65534) == 0 && InstanceChannel(data.path() + u'/').send(InstanceRequest::Quit);
        ::_exit(taken ? 0 : 1);
    }
    int status = 0;
    const QDeadlineTimer deadline(10000);
    // WNOHANG keeps the listener's events running while the child waits for its answer. If time
    // runs out, status is still 0, which reads as exit code 0 and fails the check for 1.
    while (::waitpid(sender, &status, WNOHANG) == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(quit.size(), 0);
    // She still answers her own user.
    EXPECT_TRUE(sendWhileListening(InstanceChannel(data.path() + u'/'), InstanceRequest::Quit));
    EXPECT_EQ(quit.size(), 1);
}
