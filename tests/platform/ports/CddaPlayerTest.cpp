/*
 * Plays a small disc image, made by the fixture, into an output that only collects samples, and
 * compares what is heard with the image sample by sample. The player fills the queue when it is
 * fed, and the test takes sectors out of it, so time passes only as far as a test lets it.
 * Positions are in milliseconds and follow from the sectors heard, 75 to a second. The last test
 * covers commands that must be refused and the mode they leave behind.
 */
#include "platform/ports/CddaPlayer.h"
#include "tests/platform/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// One sector is 588 stereo frames of two 16-bit samples: 588 * 4 = 2352 bytes.
constexpr int sectorBytes = 2352;
// Counts single samples, left and right together: 1176 to a sector, or 588 for each channel.
constexpr int samplesPerSector = sectorBytes / 2;

// Takes what the player streams; "playing" a part of it empties the queue as a sound device would.
class MemoryPcmOutput final : public PcmOutput {
public:
    bool open() override { return m_openAnswer; }
    void close() override { }
    void queue(const std::int16_t *samples, std::size_t bytes) override
    {
        // The size comes in bytes while the pointer steps in 16-bit samples, hence the division by
        // two.
        m_queued.insert(m_queued.end(), samples, samples + bytes / 2);
    }
    std::size_t queuedBytes() override { return m_queued.size() * 2; }
    void clear() override { m_queued.clear(); }
    void setPaused(bool paused) override { m_paused = paused; }

    // Plays up to `sectors` sectors and returns what was heard.
    std::vector<std::int16_t> play(int sectors)
    {
        // Near the end less may be queued than is asked for; the caller then gets a shorter piece.
        const auto count = std::min(m_queued.size(), static_cast<std::size_t>(sectors) * samplesPerSector);
        std::vector<std::int16_t> heard(m_queued.begin(), m_queued.begin() + static_cast<std::ptrdiff_t>(count));
        m_queued.erase(m_queued.begin(), m_queued.begin() + static_cast<std::ptrdiff_t>(count));
        return heard;
    }
    bool paused() const { return m_paused; }
    void setOpenAnswer(bool answer) { m_openAnswer = answer; }

private:
    std::vector<std::int16_t> m_queued;
    bool m_paused = false;
    bool m_openAnswer = true;
};

// An audio disc image: track 1 of 150 sectors (2 s) and track 2 of 300 sectors (4 s), each a tone of its own.
class CddaPlayerTest : public ::testing::Test {
protected:
    // Must agree with the cue sheet written below: the second track starts at 00:02:00, and 2 s *
    // 75 = 150 sectors.
    static constexpr int track2Start = 150;
    static constexpr int discSectors = 450;

    void SetUp() override
    {
        for (int sector = 0; sector < discSectors; ++sector) {
            const double frequency = sector < track2Start ? 440.0 : 660.0;
            for (int frame = 0; frame < samplesPerSector / 2; ++frame) {
                // The frame number counts from the start of the disc, not of the track, so the
                // tone runs on smoothly from sector to sector.
                const int n = sector * samplesPerSector / 2 + frame;
                const auto value
                    = static_cast<std::int16_t>(9000 * std::sin(2 * std::numbers::pi * frequency * n / 44100));
                m_samples.push_back(value);
                // The right channel is the left one negated, so an offset of a single sample or
                // exchanged channels would show in a comparison.
                m_samples.push_back(static_cast<std::int16_t>(-value));
            }
        }
        // Whatever the FILE line says, the image is read from the .bin named like the .cue.
        QFile bin(m_directory.filePath(QStringLiteral("disc.bin")));
        ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
        bin.write(reinterpret_cast<const char *>(m_samples.data()), static_cast<qint64>(m_samples.size() * 2));
        QFile cue(cuePath());
        ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
        cue.write("FILE \"other.bin\" BINARY\n"
                  "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                  "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n");
    }

    QString cuePath() const { return m_directory.filePath(QStringLiteral("disc.cue")); }

    // The player owns the output; `m_output` only points to it and is valid as long as the
    // returned player lives. The device type has to be set before Open, which checks it.
    std::unique_ptr<CddaPlayer> openPlayer()
    {
        auto output = std::make_unique<MemoryPcmOutput>();
        m_output = output.get();
        auto player = std::make_unique<CddaPlayer>(cuePath(), std::move(output));
        player->setDeviceType(QStringLiteral("CDAudio"));
        EXPECT_EQ(player->execute(CdCommand::Open), QString());
        return player;
    }

    // The samples the image holds for these sectors, as the expected result for `listen`.
    std::vector<std::int16_t> disc(int firstSector, int sectors) const
    {
        const auto begin = m_samples.begin() + static_cast<std::ptrdiff_t>(firstSector) * samplesPerSector;
        return { begin, begin + static_cast<std::ptrdiff_t>(sectors) * samplesPerSector };
    }

    // Lets the device play `sectors` sectors, feeding as the timer would.
    std::vector<std::int16_t> listen(CddaPlayer &player, int sectors)
    {
        std::vector<std::int16_t> heard;
        // Feeds before every ten sectors, so the queue is topped up as it drains. For 25 sectors
        // the pieces are 10, 10 and 5; past the end of the disc they come back short or empty.
        for (int i = 0; i < sectors; i += 10) {
            player.feed();
            const std::vector<std::int16_t> part = m_output->play(std::min(10, sectors - i));
            heard.insert(heard.end(), part.begin(), part.end());
        }
        return heard;
    }

    QTemporaryDir m_directory;
    std::vector<std::int16_t> m_samples;
    MemoryPcmOutput *m_output = nullptr;
};

} // namespace

TEST_F(CddaPlayerTest, PlaysTheDiscFromItsStartAcrossTracksToTheEnd)
{
    auto player = openPlayer();
    EXPECT_EQ(player->mode(), CdMode::Stopped);
    EXPECT_EQ(player->start(), 0);
    ASSERT_EQ(player->execute(CdCommand::Play), QString());
    EXPECT_EQ(player->mode(), CdMode::Playing);
    // 200 sectors cross the border at 150, so a gap or a repeat between the tracks would show
    // here.
    EXPECT_EQ(listen(*player, 200), disc(0, 200));
    // 200 * 1000 / 75 gives 2666 ms in whole numbers.
    EXPECT_EQ(player->position(), 200 * 1000 / 75);
    // Asks for 260 sectors where only 250 are left: the player must stop at the end and not fill
    // up with silence.
    EXPECT_EQ(listen(*player, 260), disc(200, 250));
    // With the disc used up and the queue empty, one more feed leaves the player stopped and back
    // at the start.
    player->feed();
    EXPECT_EQ(player->mode(), CdMode::Stopped);
    EXPECT_EQ(player->position(), 0);
}

TEST_F(CddaPlayerTest, PauseStopSeekAndTrackSteps)
{
    auto player = openPlayer();
    player->execute(CdCommand::Play);
    listen(*player, 40);
    player->execute(CdCommand::Pause);
    EXPECT_EQ(player->mode(), CdMode::Paused);
    EXPECT_TRUE(m_output->paused());
    player->execute(CdCommand::Play);
    // Resuming goes on with sector 40 exactly: what was queued at the pause is neither lost nor
    // heard twice.
    EXPECT_EQ(listen(*player, 10), disc(40, 10));

    player->execute(CdCommand::Next);
    // Audio of the first track was still queued when Next came. It has to be thrown away, or it
    // would be heard first.
    EXPECT_EQ(listen(*player, 10), disc(track2Start, 10));
    // Well into a track, Prev goes to its start; near its start, to the previous track.
    listen(*player, 200);
    player->execute(CdCommand::Prev);
    EXPECT_EQ(listen(*player, 10), disc(track2Start, 10));
    // Only ten sectors of the second track have been heard since the last step, so this Prev goes
    // on to the first track.
    player->execute(CdCommand::Prev);
    EXPECT_EQ(listen(*player, 10), disc(0, 10));
    // There is no track before the first, so its start is played again.
    player->execute(CdCommand::Prev);
    EXPECT_EQ(listen(*player, 10), disc(0, 10));

    player->execute(CdCommand::Stop);
    EXPECT_EQ(player->mode(), CdMode::Stopped);
    // The position counts the ten sectors heard, 133 ms, not the further ones that were already
    // queued.
    EXPECT_EQ(player->position(), 10 * 1000 / 75);
    EXPECT_EQ(m_output->queuedBytes(), 0u);
    player->setTo(3000);
    player->execute(CdCommand::Seek);
    EXPECT_EQ(player->position(), 3000);
    player->execute(CdCommand::Play);
    // 3000 ms * 75 / 1000 = sector 225, in the middle of the second track.
    EXPECT_EQ(listen(*player, 10), disc(225, 10));
    // The second track is the last one, so Next has nowhere further to go and playing starts again
    // at sector 150.
    player->execute(CdCommand::Next);
    player->execute(CdCommand::Next);
    EXPECT_EQ(listen(*player, 10), disc(track2Start, 10));
}

TEST_F(CddaPlayerTest, CommandsThatCannotRunSayWhy)
{
    auto output = std::make_unique<MemoryPcmOutput>();
    // Kept because the output moves into the player; it stays valid while `player` exists.
    MemoryPcmOutput *pcm = output.get();
    CddaPlayer player(cuePath(), std::move(output));
    // Play before Open must give an error text; an empty string means success.
    EXPECT_FALSE(player.execute(CdCommand::Play).isEmpty());
    player.setDeviceType(QStringLiteral("WaveAudio"));
    EXPECT_FALSE(player.execute(CdCommand::Open).isEmpty());
    EXPECT_EQ(player.mode(), CdMode::NotOpen);

    CddaPlayer missing(m_directory.filePath(QStringLiteral("none.cue")), std::make_unique<MemoryPcmOutput>());
    missing.setDeviceType(QStringLiteral("CDAudio"));
    EXPECT_FALSE(missing.execute(CdCommand::Open).isEmpty());
    EXPECT_EQ(missing.mode(), CdMode::NotOpen);

    // The same player can be opened after a refused attempt, and the device type is accepted in
    // lower case.
    player.setDeviceType(QStringLiteral("cdaudio"));
    ASSERT_EQ(player.execute(CdCommand::Open), QString());
    // Now the disc is open but the sound device refuses, so Play must report it and the mode must
    // not claim to be playing.
    pcm->setOpenAnswer(false);
    EXPECT_FALSE(player.execute(CdCommand::Play).isEmpty());
    EXPECT_EQ(player.mode(), CdMode::Stopped);
    player.execute(CdCommand::Eject);
    EXPECT_EQ(player.mode(), CdMode::NoMedium);
    player.execute(CdCommand::Close);
    EXPECT_EQ(player.mode(), CdMode::NotOpen);
}
