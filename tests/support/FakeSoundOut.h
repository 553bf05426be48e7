#pragma once

#include "platform/ports/SoundOut.h"

#include <QStringList>

#include <functional>
#include <vector>

struct SoundPlay {
    QString path;
    Playback mode;
    MissingFile missing;
};

// Records every play and answers with the scripted result (true unless told otherwise).
class FakeSoundOut final : public SoundOut {
public:
    bool play(const QString &path, Playback mode, MissingFile missing = MissingFile::PlayDefault) override
    {
        m_plays.push_back({ path, mode, missing });
        if (mode == Playback::Sync && m_duringSyncPlay)
            m_duringSyncPlay(m_plays.back());
        return m_result;
    }
    void stop() override { ++m_stops; }

    void setResult(bool result) { m_result = result; }
    // What timers do while a synchronous sound plays: the real output runs them in its nested event loop.
    void setDuringSyncPlay(std::function<void(const SoundPlay &)> action) { m_duringSyncPlay = std::move(action); }
    const std::vector<SoundPlay> &plays() const { return m_plays; }
    // The paths played, in order, for comparing with a list of voice files.
    QStringList playedPaths() const;
    int stops() const { return m_stops; }
    void clear() { m_plays.clear(); }

private:
    std::vector<SoundPlay> m_plays;
    std::function<void(const SoundPlay &)> m_duringSyncPlay;
    bool m_result = true;
    int m_stops = 0;
};
