/*
 * Keeps asynchronous sounds from cutting into a running sequence. The constructor wraps the
 * caller's sound port in place; a synchronous play, or any other Hold, raises the depth, and jobs
 * arriving meanwhile queue until the last Hold is gone.
 */
#include "SoundSequence.h"

class SoundSequence::SequencedSoundOut final : public SoundOut {
public:
    SequencedSoundOut(std::unique_ptr<SoundOut> sound, SoundSequence &sequence)
        : m_sound(std::move(sound))
        , m_sequence(sequence)
    {
    }

    bool play(const QString &path, Playback mode, MissingFile missing) override
    {
        if (mode == Playback::Sync) {
            // Lives until play() has returned, so sounds requested meanwhile are queued.
            const Hold hold(m_sequence);
            return m_sound->play(path, mode, missing);
        }
        if (!m_sequence.running())
            return m_sound->play(path, mode, missing);
        // Taken as started: it will be, once she has finished.
        m_sequence.afterSequence([this, path, missing] { m_sound->play(path, Playback::Async, missing); });
        return true;
    }

    void stop() override { m_sound->stop(); }

    std::unique_ptr<SoundOut> takeSound() { return std::move(m_sound); }

private:
    std::unique_ptr<SoundOut> m_sound;
    SoundSequence &m_sequence;
};

SoundSequence::SoundSequence(std::unique_ptr<SoundOut> &sound)
    : m_port(sound)
{
    m_port = std::make_unique<SequencedSoundOut>(std::move(m_port), *this);
    m_runQueued.setSingleShot(true);
    m_runQueued.setInterval(0);
    m_runQueued.callOnTimeout([this] { runQueued(); });
}

SoundSequence::~SoundSequence()
{
    // Gives the port its original sound back; the cast needs the wrapper to be still in the port.
    m_port = static_cast<SequencedSoundOut &>(*m_port).takeSound();
}

SoundSequence::Hold::Hold(SoundSequence &sequence)
    : m_sequence(sequence)
{
    ++m_sequence.m_depth;
}

SoundSequence::Hold::~Hold()
{
    m_sequence.release();
}

void SoundSequence::release()
{
    --m_depth;
    // With nested holds only the outermost release, depth 1 to 0, starts the timer; the jobs then
    // run from the event loop, not inside a destructor.
    if (m_depth == 0 && !m_queue.empty())
        m_runQueued.start();
}

void SoundSequence::afterSequence(const QObject *owner, std::function<void()> job)
{
    // A job also waits behind those already queued, which keeps the order.
    if (!running() && m_queue.empty()) {
        job();
        return;
    }
    m_queue.push_back({ owner, std::move(job) });
}

void SoundSequence::runQueued()
{
    // A job that speaks holds the sequence itself; what comes due during it joins the end of the queue.
    while (!running() && !m_queue.empty()) {
        // Taken off the queue before it runs, since a job may add others.
        const Job job = std::move(m_queue.front());
        m_queue.pop_front();
        if (job.owner)
            job.run();
    }
}
