/*
 * Takes a lock file in a temporary folder a second time while its holder lives, after the holder
 * is gone and after a forked child died with it, to pin down when acquire() grants the lock.
 */
#include "platform/ports/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString lockPathIn(const QTemporaryDir &dir)
{
    return dir.filePath(u"TAVISUP.INI.lock"_qs);
}

} // namespace

TEST(SingleInstance, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        SingleInstance first(lockPathIn(dir));
        ASSERT_TRUE(first.acquire());
        // Asking again through the object that holds the lock succeeds.
        EXPECT_TRUE(first.acquire());
        SingleInstance second(lockPathIn(dir));
        EXPECT_FALSE(second.acquire());
    }
    SingleInstance afterTheFirstEnded(lockPathIn(dir));
    EXPECT_TRUE(afterTheFirstEnded.acquire());
}

TEST(SingleInstance, TakesOverTheLockOfAProcessThatDied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Dies holding the lock, as a crashed instance would.
        SingleInstance lock(lockPathIn(dir));
        // _exit runs no destructors, so the lock file stays behind; the exit code carries the
        // result to the parent.
        _exit(lock.acquire() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Without a leftover file there would be nothing to take over below.
    ASSERT_TRUE(QFile::exists(lockPathIn(dir)));

    SingleInstance instance(lockPathIn(dir));
    EXPECT_TRUE(instance.acquire());
}

TEST(SingleInstance, ALockThatCannotBeWrittenDoesNotKeepTheProgramFromStarting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance instance(dir.filePath(u"missing folder/TAVISUP.INI.lock"_qs));
    EXPECT_TRUE(instance.acquire());
}
