/*
 * Kills a process that keeps rewriting the profile file, then reads what it left, forty times
 * over. Each commit gives all keys the same generation number. A file mixing two commits would
 * therefore show two different values.
 */
#include "ProfileFixture.h"
#include "tests/platform/QtPrinters.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int keyCount = 200;

QString keyName(int n)
{
    return u"KEY%1"_qs.arg(n);
}

[[noreturn]] void writeGenerationsForever(const QString &path)
{
    AtomicFileSaver saver;
    for (int generation = 1;; ++generation) {
        Profile::Editor editor(path);
        for (int n = 0; n < keyCount; ++n)
            editor.write(u"pach"_qs, keyName(n), QString::number(generation));
        editor.commit(saver, NewFileMode::Shared);
    }
}

// A writer killed at any moment leaves a file that holds one whole generation: the old file or the new one.
TEST_F(ProfileFile, KillDuringWriteLeavesOldOrNewFile)
{
    // The fixed seed asks for the same delays in each run; how far the writer gets in them still
    // varies.
    std::mt19937 random(1993);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int sawFile = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            writeGenerationsForever(path());
        // Kill only once the first generation is there: slow (sanitizer) builds take long for it.
        for (int waited = 0; !QFile::exists(path()) && waited < 10000; ++waited)
            usleep(1000);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const QByteArray content = bytes();
        // bytes() is empty for a missing file as well as for an empty one; a kill before the first
        // commit may leave the former but not the latter.
        if (content.isEmpty()) {
            ASSERT_FALSE(QFile::exists(path())) << "round " << round << ": empty file";
            continue;
        }
        ++sawFile;
        const ProfileDocument document = ProfileDocument::fromBytes(content);
        const std::optional<QString> first = document.value(u"pach"_qs, keyName(0), 50);
        ASSERT_TRUE(first.has_value()) << "round " << round;
        for (int n = 1; n < keyCount; ++n)
            ASSERT_EQ(document.value(u"pach"_qs, keyName(n), 50), first) << "round " << round << " key " << n;
    }
    // Rounds without a file are skipped above, so at least one has to have been checked.
    EXPECT_GT(sawFile, 0);
}

} // namespace
