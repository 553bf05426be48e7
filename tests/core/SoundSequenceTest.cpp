// One synchronous sequence at a time: what timers start while she speaks or waits follows her, in order.
#include "core/SoundSequence.h"

#include "tests/support/TestContext.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

TEST(SoundSequence, WhatComesDueWhileSheSpeaksFollowsInOrder)
{
    TestContext t;
    QStringList log;
    bool firstPlay = true;
    // During her first word a chime starts, a notice comes due and an alarm wants to play its own sound.
    t.fakes.sound->setDuringSyncPlay([&](const SoundPlay &) {
        if (!std::exchange(firstPlay, false))
            return;
        t.context.platform.sound->play(t.directory.path() + QStringLiteral("TIME.WAV"), Playback::Async);
        t.sequence.afterSequence([&] { log << QStringLiteral("notice"); });
        t.sequence.afterSequence([&] { t.voice.playVoice(QStringLiteral("T-N.WAV")); });
    });

    t.voice.playVoice(QStringLiteral("HAIT.WAV"));
    t.voice.playVoice(QStringLiteral("WAKARI.WAV"));
    EXPECT_EQ(t.playedVoices(), (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV") }));
    EXPECT_TRUE(log.isEmpty());

    // The queue runs once the handler that spoke has returned to the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.playedVoices(),
              (QStringList { QStringLiteral("HAIT.WAV"), QStringLiteral("WAKARI.WAV"), QStringLiteral("TIME.WAV"),
                             QStringLiteral("T-N.WAV") }));
    EXPECT_EQ(log, QStringList { QStringLiteral("notice") });
    EXPECT_EQ(t.fakes.sound->plays()[2].mode, Playback::Async);
}

TEST(SoundSequence, AWaitHoldsTheSequenceAndAGoneOwnerDropsItsJob)
{
    TestContext t;
    QStringList log;
    auto note = std::make_unique<QObject>();
    // Timers firing inside the wait.
    QTimer::singleShot(0, [&] {
        t.sequence.afterSequence(note.get(), [&] { log << QStringLiteral("bell of a closed note"); });
        t.sequence.afterSequence([&] { log << QStringLiteral("chime"); });
        log << QStringLiteral("in the wait");
    });
    t.waiter.waitSeconds(0.5);
    note.reset();
    EXPECT_EQ(log, QStringList { QStringLiteral("in the wait") });
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList { QStringLiteral("in the wait"), QStringLiteral("chime") }));

    // With nothing playing a job runs at once.
    t.sequence.afterSequence([&] { log << QStringLiteral("at once"); });
    EXPECT_EQ(log.last(), QStringLiteral("at once"));
}
