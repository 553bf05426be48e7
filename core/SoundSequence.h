#pragma once

#include "platform/ports/SoundOut.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

// She speaks one synchronous sequence at a time. A synchronous sound and a wait run a nested event loop in which
// timers keep firing; what they would start meanwhile (another sound, a reaction, a notice) must not cut into
// what she is saying. Such work is queued and runs, in the order it came due, once the sequence has ended.
class SoundSequence {
public:
    // Takes over the sound port: `sound` becomes a port over the old one on which a synchronous play holds the
    // sequence and an asynchronous play started during a sequence waits for its end.
    explicit SoundSequence(std::unique_ptr<SoundOut> &sound);
    // Gives the port its old sound back.
    ~SoundSequence();
    SoundSequence(const SoundSequence &) = delete;
    SoundSequence &operator=(const SoundSequence &) = delete;

    // Held for as long as a synchronous sound plays or a wait runs.
    class Hold {
    public:
        explicit Hold(SoundSequence &sequence);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        SoundSequence &m_sequence;
    };

    bool running() const { return m_depth > 0; }

    // Runs `job` at once when no sequence is running, otherwise after it; nothing runs once `owner` is gone.
    void afterSequence(const QObject *owner, std::function<void()> job);
    // The same for a job whose captures live as long as the sequence.
    void afterSequence(std::function<void()> job) { afterSequence(&m_self, std::move(job)); }

private:
    struct Job {
        QPointer<const QObject> owner;
        std::function<void()> run;
    };

    class SequencedSoundOut;

    void release();
    void runQueued();

    std::unique_ptr<SoundOut> &m_port;
    int m_depth = 0;
    std::deque<Job> m_queue;
    // The queue runs from the event loop after the handler that spoke has returned, not between its steps.
    QTimer m_runQueued;
    QObject m_self;
};
