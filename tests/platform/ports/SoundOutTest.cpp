/*
 * Writes short tone files with libsndfile, plays them through SdlSoundOut and judges the result
 * mostly by how long play() takes and whether timers fired meanwhile. A synchronous play has to
 * last about as long as its sound while it keeps the event loop turning; an asynchronous one has
 * to return before the event loop runs. The decoder is checked by itself on some of the same
 * files. initTestCase() writes the files once and the tests share them, while each playing test
 * makes its own SdlSoundOut.
 */
#include "platform/ports/SdlSoundOut.h"
#include "platform/ports/SoundDecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int toneAmplitude = 8000;

// Writes a 440 Hz tone with libsndfile in the given WAV sub-format.
void writeTone(const QString &path, int subFormat, int sampleRate, int channels, int milliseconds)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | subFormat;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY2(file, sf_strerror(nullptr));
    // Whole frames, rounded down: 11025 Hz for 400 ms gives 4410. The product is formed first and
    // must fit an int; the largest here, 11025 * 5000, is about 55 million.
    const int frames = sampleRate * milliseconds / 1000;
    std::vector<short> samples;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = std::sin(2.0 * std::numbers::pi * 440.0 * frame / sampleRate) * toneAmplitude;
        // One copy of the value for each channel, interleaved, so a stereo file holds the same
        // tone left and right.
        samples.insert(samples.end(), static_cast<std::size_t>(channels), static_cast<short>(value));
    }
    QCOMPARE(sf_writef_short(file, samples.data(), frames), sf_count_t(frames));
    // Closing completes the header and the last block; before it the file cannot be relied on to
    // decode.
    sf_close(file);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts the timer ticks while it lives: a synchronous play must keep timers running.
class TickCounter {
public:
    TickCounter()
    {
        // The ticks arrive only while the event loop of this thread runs, so a play that blocks
        // without running it leaves the count at zero.
        m_timer.callOnTimeout([this] { ++m_ticks; });
        m_timer.start(20);
    }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace

class SoundOutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeTone(path(u"PCM8.WAV"_qs), SF_FORMAT_PCM_U8, 11025, 1, 400);
        writeTone(path(u"PCM16.WAV"_qs), SF_FORMAT_PCM_16, 22050, 2, 400);
        writeTone(path(u"IMA.WAV"_qs), SF_FORMAT_IMA_ADPCM, 22050, 1, 400);
        writeTone(path(u"MS.WAV"_qs), SF_FORMAT_MS_ADPCM, 11025, 1, 400);
        writeTone(path(u"LONG.WAV"_qs), SF_FORMAT_PCM_16, 11025, 1, 5000);
        writeTone(path(u"hait.wav"_qs), SF_FORMAT_PCM_16, 11025, 1, 800);
        static constexpr char garbage[] = "RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\xff garbage";
        // The length is given because the bytes contain zeros; read as a C string they would end
        // after the fifth. The 1 taken off is the literal's own terminator.
        writeBytes(path(u"GARBAGE.WAV"_qs), QByteArray(garbage, sizeof garbage - 1));
        writeBytes(path(u"EMPTY.WAV"_qs), QByteArray());
    }

    void decodesEveryVoiceFormat_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::newRow("8-bit PCM") << u"PCM8.WAV"_qs << 11025 << 1;
        QTest::newRow("16-bit PCM, stereo") << u"PCM16.WAV"_qs << 22050 << 2;
        QTest::newRow("IMA ADPCM") << u"IMA.WAV"_qs << 22050 << 1;
        QTest::newRow("MS ADPCM") << u"MS.WAV"_qs << 11025 << 1;
    }

    void decodesEveryVoiceFormat()
    {
        QFETCH(QString, file);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        const std::optional<PcmSound> sound = decodeSoundFile(path(file));
        QVERIFY(sound);
        QCOMPARE(sound->sampleRate, sampleRate);
        QCOMPARE(sound->channels, channels);
        // ADPCM pads its last block.
        QVERIFY2(sound->length().count() >= 390 && sound->length().count() <= 480,
                 QByteArray::number(sound->length().count()));
        // 8-bit samples are unsigned on disk; decoded they must swing around zero at the tone's level.
        const auto [lowest, highest] = std::minmax_element(sound->samples.begin(), sound->samples.end());
        // The limits are 6400 and 9600 for an amplitude of 8000: room for coding loss, but a wrong
        // scale or an offset of half the range falls outside.
        QVERIFY2(*highest > toneAmplitude * 8 / 10 && *highest < toneAmplitude * 12 / 10, QByteArray::number(*highest));
        QVERIFY2(*lowest < -toneAmplitude * 8 / 10 && *lowest > -toneAmplitude * 12 / 10, QByteArray::number(*lowest));
    }

    void syncPlayLastsTheSoundAndKeepsTimersRunning_data() { decodesEveryVoiceFormat_data(); }

    void syncPlayLastsTheSoundAndKeepsTimersRunning()
    {
        QFETCH(QString, file);
        SdlSoundOut sound;
        const TickCounter ticks;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(sound.play(path(file), Playback::Sync));
        QVERIFY2(elapsed.elapsed() >= 380, QByteArray::number(elapsed.elapsed()));
        QVERIFY(ticks.ticks() > 0);
    }

    void asyncPlayReturnsAtOnce()
    {
        SdlSoundOut sound;
        bool eventsRan = false;
        const QObject scope; // the timer must not outlive the flag
        // A zero timer fires as soon as an event loop runs, so the flag shows whether play() ran
        // one before returning.
        QTimer::singleShot(0, &scope, [&eventsRan] { eventsRan = true; });
        QVERIFY(sound.play(path(u"LONG.WAV"_qs), Playback::Async));
        QVERIFY(!eventsRan);
        sound.stop();
    }

    // Bounds here are far below the five-second sound: they tell a cut-off sound from one played to the end.
    void aNewPlayOrAStopEndsTheCurrentSound_data()
    {
        QTest::addColumn<bool>("interruptWithPlay");
        QTest::newRow("new play") << true;
        QTest::newRow("stop") << false;
    }

    void aNewPlayOrAStopEndsTheCurrentSound()
    {
        QFETCH(bool, interruptWithPlay);
        SdlSoundOut sound;
        const QObject scope;
        // Fires inside the synchronous play below, which runs the event loop. play() or stop() is
        // thus called on an object whose earlier play() has not returned yet, and must make that
        // call return.
        QTimer::singleShot(200, &scope, [&] {
            if (interruptWithPlay)
                sound.play(path(u"PCM16.WAV"_qs), Playback::Async);
            else
                sound.stop();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(sound.play(path(u"LONG.WAV"_qs), Playback::Sync));
        QVERIFY2(elapsed.elapsed() >= 200 && elapsed.elapsed() < 4000, QByteArray::number(elapsed.elapsed()));
    }

    void aNewPlayDropsWhatWasQueued()
    {
        SdlSoundOut sound;
        QVERIFY(sound.play(path(u"LONG.WAV"_qs), Playback::Async));
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(sound.play(path(u"PCM8.WAV"_qs), Playback::Sync));
        // Had the long sound stayed queued, the play would have waited for it (or for its two-second safety limit).
        QVERIFY2(elapsed.elapsed() >= 380 && elapsed.elapsed() < 2000, QByteArray::number(elapsed.elapsed()));
    }

    void anUnplayableFilePlaysTheDefaultSound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << u"MISSING.WAV"_qs;
        QTest::newRow("damaged") << u"GARBAGE.WAV"_qs;
        QTest::newRow("empty") << u"EMPTY.WAV"_qs;
        // An empty name makes path() return the temporary folder itself, with a slash at its end.
        QTest::newRow("a folder") << QString();
    }

    void anUnplayableFilePlaysTheDefaultSound()
    {
        QFETCH(QString, file);
        SdlSoundOut sound;
        QElapsedTimer elapsed;
        elapsed.start();
        // True although the file cannot be played: the default sound counts as played, and a
        // synchronous call lasts as long as it does.
        QVERIFY(sound.play(path(file), Playback::Sync));
        QVERIFY2(elapsed.elapsed() >= defaultSound(22050, 1).length().count() - 20,
                 QByteArray::number(elapsed.elapsed()));
    }

    void anUnplayableFileIsSilentWhenAskedTo_data() { anUnplayableFilePlaysTheDefaultSound_data(); }

    void anUnplayableFileIsSilentWhenAskedTo()
    {
        QFETCH(QString, file);
        SdlSoundOut sound;
        bool eventsRan = false;
        const QObject scope; // the timer must not outlive the flag
        QTimer::singleShot(0, &scope, [&eventsRan] { eventsRan = true; });
        // Returns false without running the event loop, even for a synchronous play.
        QVERIFY(!sound.play(path(file), Playback::Sync, MissingFile::Silent));
        QVERIFY(!eventsRan);
    }

    // A sound played during the quiet spell puts the closing off until a quiet second after it.
    void closesTheDeviceAQuietSecondAfterTheLastSound()
    {
        SdlSoundOut sound;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(sound.play(path(u"PCM8.WAV"_qs), Playback::Sync));
        QTest::qWait(500);
        QVERIFY(audioDeviceOpen());
        QVERIFY(sound.play(path(u"PCM8.WAV"_qs), Playback::Async));
        QTRY_VERIFY_WITH_TIMEOUT(!audioDeviceOpen(), 5000);
        // The first sound ends near 400 ms, the second starts near 900 and ends near 1300, so the
        // closing is due near 2300. Had the second play not put it off, it would have come near
        // 1400.
        QVERIFY2(elapsed.elapsed() >= 2200, QByteArray::number(elapsed.elapsed()));
    }

    void findsAFileNamedInAnotherCase()
    {
        SdlSoundOut sound;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(sound.play(path(u"HAIT.WAV"_qs), Playback::Sync, MissingFile::Silent));
        QVERIFY2(elapsed.elapsed() >= 780, QByteArray::number(elapsed.elapsed()));
    }

private:
    // SDL plays through a thread of its own while a device is open.
    static bool audioDeviceOpen()
    {
        const QDir tasks(u"/proc/self/task"_qs);
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // A thread may end between the listing and this open; it is then passed over. The name
            // is compared by its start because comm ends with a line break and may carry more
            // after this prefix.
            QFile name(tasks.filePath(task + u"/comm"_qs));
            if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("SDLAudio"))
                return true;
        }
        return false;
    }

    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

    QTemporaryDir m_dir;
};

// Runs with a QCoreApplication, which gives the tests an event loop without a display.
QTEST_GUILESS_MAIN(SoundOutTest)
#include "SoundOutTest.moc"
