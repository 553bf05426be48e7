/*
 * Turns CD commands into a stream of audio sectors. Opening a disc builds the list of its audio
 * tracks; play then starts a timer whose ticks call feed, which reads sectors through paranoia and
 * queues them on the output until about 1.5 seconds wait there. m_sector runs ahead of the ear
 * while playing, so the position heard is worked out by subtracting what is still queued. Play,
 * seek and track steps load the disc again when none is loaded, so a disc put in later is found
 * without another Open.
 */
#include "CddaPlayer.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>

namespace {

constexpr int sectorsPerSecond = CDIO_CD_FRAMES_PER_SEC;
constexpr int sectorBytes = CDIO_CD_FRAMESIZE_RAW;
// How far reading runs ahead of what is heard, and how much one call reads at most, so a slow drive never holds
// up the windows for long.
constexpr std::size_t aheadBytes = sectorBytes * sectorsPerSecond * 3 / 2;
// 30 sectors are 0.4 seconds of sound, read at most every 50 ms, so the queue fills from empty
// within a few ticks.
constexpr int sectorsPerFeed = 30;
constexpr int feedInterval = 50;
// Prev within this much of a track's start goes on to the previous track.
constexpr int prevGraceSectors = 2 * sectorsPerSecond;

// Rounds down: sector 100 is 1333 ms. The 64-bit product keeps large values from overflowing
// before the division.
int sectorToMilliseconds(int sector)
{
    return static_cast<int>(static_cast<qint64>(sector) * 1000 / sectorsPerSecond);
}

int millisecondsToSector(int milliseconds)
{
    return static_cast<int>(static_cast<qint64>(milliseconds) * sectorsPerSecond / 1000);
}

const QString &notOpenMessage()
{
    static const QString text = QStringLiteral("デバイスが開かれていません。");
    return text;
}

const QString &noDiscMessage()
{
    static const QString text = QStringLiteral("音楽 CD がセットされていません。");
    return text;
}

} // namespace

// One loaded disc: the device handle, paranoia's reader over it and where the audio tracks lie.
struct CddaPlayer::Disc {
    // Both ends are sector numbers that belong to the track.
    struct Track {
        int first;
        int last;
    };

    CdIo_t *cdio = nullptr;
    cdrom_drive_t *drive = nullptr;
    cdrom_paranoia_t *paranoia = nullptr;
    std::vector<Track> tracks;

    // Frees in reverse order of creation, since each layer reads through the one below. The drive
    // is closed without freeing the cdio handle, which would otherwise be freed twice. A disc that
    // loaded only partly has null members here.
    ~Disc()
    {
        if (paranoia)
            cdio_paranoia_free(paranoia);
        if (drive)
            cdio_cddap_close_no_free_cdio(drive);
        if (cdio)
            cdio_destroy(cdio);
    }
};

CddaPlayer::CddaPlayer(QString device, std::unique_ptr<PcmOutput> output)
    : m_device(std::move(device))
    , m_output(std::move(output))
{
    m_feedTimer.setInterval(feedInterval);
    m_feedTimer.callOnTimeout([this] { feed(); });
}

CddaPlayer::~CddaPlayer()
{
    close();
}

QString CddaPlayer::execute(CdCommand command)
{
    // Open is the one command allowed on a device that is not open, so it is handled before that
    // check.
    if (command == CdCommand::Open)
        return open();
    if (m_mode == CdMode::NotOpen)
        return notOpenMessage();
    switch (command) {
    case CdCommand::Open:
        break;
    case CdCommand::Close:
        close();
        break;
    case CdCommand::Play:
        return play();
    case CdCommand::Pause:
        pause();
        break;
    case CdCommand::Stop:
        stop();
        break;
    case CdCommand::Prev:
        return stepTrack(-1);
    case CdCommand::Next:
        return stepTrack(1);
    case CdCommand::Seek:
        return seek();
    case CdCommand::Eject:
        eject();
        break;
    }
    return {};
}

bool CddaPlayer::isImage() const
{
    return m_device.endsWith(u".cue", Qt::CaseInsensitive);
}

int CddaPlayer::start()
{
    // On a disc that begins with a data track this is the start of the first audio track behind
    // it.
    return m_disc && !m_disc->tracks.empty() ? sectorToMilliseconds(m_disc->tracks.front().first) : 0;
}

int CddaPlayer::position()
{
    return sectorToMilliseconds(currentSector());
}

QString CddaPlayer::open()
{
    if (m_deviceType.compare(u"CDAudio", Qt::CaseInsensitive) != 0)
        return QStringLiteral("デバイスの種類が正しくありません。");
    if (m_mode != CdMode::NotOpen)
        return {};
    // A device that opens but has no playable disc still counts as opened: m_disc is set and the
    // mode stays NoMedium.
    if (!loadDisc() && !m_disc) {
        m_mode = CdMode::NotOpen;
        return cdCannotOpen.toString();
    }
    return {};
}

// Opens the device and reads the disc's table of contents. False when there is no audio disc to play; m_disc
// stays null only when the device itself could not be opened.
bool CddaPlayer::loadDisc()
{
    // The old handle is let go before the device is opened again.
    m_disc.reset();
    // Stands for every early return below; only a complete load changes it to Stopped.
    m_mode = CdMode::NoMedium;
    const QByteArray device = QFile::encodeName(m_device);
    auto disc = std::make_unique<Disc>();
    disc->cdio = cdio_open(device.isEmpty() ? nullptr : device.constData(), isImage() ? DRIVER_BINCUE : DRIVER_DEVICE);
    if (!disc->cdio)
        return false;
    m_disc = std::move(disc);

    const track_t first = cdio_get_first_track_num(m_disc->cdio);
    const track_t count = cdio_get_num_tracks(m_disc->cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return false;
    // Data tracks are left out, so the list can have gaps between one track's last sector and the
    // next one's first.
    for (track_t track = first; track < first + count; ++track) {
        if (cdio_get_track_format(m_disc->cdio, track) != TRACK_FORMAT_AUDIO)
            continue;
        const lsn_t begin = cdio_get_track_lsn(m_disc->cdio, track);
        const lsn_t end = cdio_get_track_last_lsn(m_disc->cdio, track);
        if (begin != CDIO_INVALID_LSN && end != CDIO_INVALID_LSN && end >= begin)
            m_disc->tracks.push_back({ begin, end });
    }
    if (m_disc->tracks.empty())
        return false;
    m_disc->drive = cdio_cddap_identify_cdio(m_disc->cdio, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!m_disc->drive || cdio_cddap_open(m_disc->drive) != 0)
        return false;
    m_disc->paranoia = cdio_paranoia_init(m_disc->drive);
    if (!m_disc->paranoia)
        return false;
    // Full checking without NEVERSKIP: paranoia may give up on a damaged spot instead of retrying
    // it forever.
    cdio_paranoia_modeset(m_disc->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    m_mode = CdMode::Stopped;
    m_sector = m_disc->tracks.front().first;
    return true;
}

void CddaPlayer::close()
{
    // Must come before the disc is freed, because stop works out the position from its tracks.
    stop();
    m_disc.reset();
    if (m_outputOpen)
        m_output->close();
    m_outputOpen = false;
    m_mode = CdMode::NotOpen;
}

QString CddaPlayer::play()
{
    if (m_mode == CdMode::NoMedium && !loadDisc())
        return noDiscMessage();
    if (m_mode == CdMode::Playing)
        return {};
    // The output kept its queue during the pause, so nothing is read again and no seek is needed.
    if (m_mode == CdMode::Paused) {
        m_output->setPaused(false);
        m_mode = CdMode::Playing;
        m_feedTimer.start();
        return {};
    }
    if (!m_outputOpen)
        m_outputOpen = m_output->open();
    if (!m_outputOpen)
        return QStringLiteral("音声出力を開けません。");
    m_output->clear();
    // A stop out of a pause leaves the output paused, so this is undone here.
    m_output->setPaused(false);
    m_readToTheEnd = false;
    cdio_paranoia_seek(m_disc->paranoia, m_sector, SEEK_SET);
    m_mode = CdMode::Playing;
    m_feedTimer.start();
    // Fills the queue at once instead of waiting for the first tick.
    feed();
    return {};
}

void CddaPlayer::pause()
{
    if (m_mode != CdMode::Playing)
        return;
    m_output->setPaused(true);
    m_feedTimer.stop();
    m_mode = CdMode::Paused;
}

void CddaPlayer::stop()
{
    if (m_mode != CdMode::Playing && m_mode != CdMode::Paused)
        return;
    // Taken before the queue is cleared and the mode changes, as both enter into it. With m_sector
    // at 1000 and 100 sectors queued, the disc stops at 900, and the next play resumes there.
    m_sector = currentSector();
    m_feedTimer.stop();
    m_output->clear();
    m_mode = CdMode::Stopped;
}

QString CddaPlayer::seek()
{
    if (m_mode == CdMode::NoMedium && !loadDisc())
        return noDiscMessage();
    stop();
    const int first = m_disc->tracks.front().first;
    const int last = m_disc->tracks.back().last;
    // A target of 60000 ms is sector 4500; targets outside the audio tracks end at the nearest
    // edge. One that falls in a gap is moved on by readSector.
    m_sector = std::clamp(millisecondsToSector(m_to), first, last);
    return {};
}

QString CddaPlayer::stepTrack(int direction)
{
    if (m_mode == CdMode::NoMedium && !loadDisc())
        return noDiscMessage();
    const int current = currentSector();
    const int count = static_cast<int>(m_disc->tracks.size());
    int index = trackIndexOf(current);
    // Prev at 100 sectors into a track goes to the track before, at 200 to the start of the same
    // one. The ends of the list hold: Prev on the first track and Next on the last go to that
    // track's own start.
    if (direction < 0 && current - m_disc->tracks[index].first < prevGraceSectors)
        index = std::max(index - 1, 0);
    else if (direction > 0)
        index = std::min(index + 1, count - 1);
    moveTo(m_disc->tracks[index].first);
    return {};
}

void CddaPlayer::eject()
{
    stop();
    if (m_disc) {
        // Paranoia and the drive use the cdio handle, so they go before the eject; they are set to
        // null so that the destructor does not free them again.
        if (m_disc->paranoia)
            cdio_paranoia_free(m_disc->paranoia);
        if (m_disc->drive)
            cdio_cddap_close_no_free_cdio(m_disc->drive);
        m_disc->paranoia = nullptr;
        m_disc->drive = nullptr;
        // An image has no tray: it is only let go of. A drive's handle is freed when the tray opens.
        if (!isImage() && m_disc->cdio)
            cdio_eject_media(&m_disc->cdio);
        m_disc.reset();
    }
    m_mode = CdMode::NoMedium;
}

// Keeps the mode: a playing disc plays on from the new sector, a paused one stays paused. Dropping
// the queue makes the jump audible without delay, and clearing m_readToTheEnd lets reading resume
// if it had already reached the end.
void CddaPlayer::moveTo(int sector)
{
    if (m_mode == CdMode::Playing || m_mode == CdMode::Paused) {
        m_output->clear();
        m_readToTheEnd = false;
        cdio_paranoia_seek(m_disc->paranoia, sector, SEEK_SET);
    }
    m_sector = sector;
}

int CddaPlayer::currentSector()
{
    if (m_mode != CdMode::Playing && m_mode != CdMode::Paused)
        return m_sector;
    // Only whole sectors count: 5000 queued bytes are two.
    const int queued = static_cast<int>(m_output->queuedBytes() / sectorBytes);
    return std::max(m_sector - queued, m_disc->tracks.front().first);
}

// Searches from the back for the last track that begins at or before the sector. A sector in a gap
// therefore belongs to the track before it, and one ahead of all tracks to the first.
int CddaPlayer::trackIndexOf(int sector) const
{
    const auto &tracks = m_disc->tracks;
    for (int i = static_cast<int>(tracks.size()) - 1; i > 0; --i) {
        if (sector >= tracks[i].first)
            return i;
    }
    return 0;
}

void CddaPlayer::feed()
{
    if (m_mode != CdMode::Playing)
        return;
    for (int i = 0; i < sectorsPerFeed && !m_readToTheEnd && m_output->queuedBytes() < aheadBytes; ++i) {
        if (!readSector())
            m_readToTheEnd = true;
    }
    // Reading ends before the sound does; the disc counts as played only when the queue has run
    // dry.
    if (m_readToTheEnd && m_output->queuedBytes() == 0)
        playedToTheEnd();
}

// Queues the next sector, going on to the next audio track at a track's end; paranoia is never asked for a
// sector outside a track. False at the end of the disc or on a read error.
bool CddaPlayer::readSector()
{
    const auto &tracks = m_disc->tracks;
    const int index = trackIndexOf(m_sector);
    // Past the last sector of its track means a gap or the disc's end. Where tracks adjoin,
    // trackIndexOf already gives the next one and no seek is needed.
    if (m_sector > tracks[index].last) {
        if (index + 1 >= static_cast<int>(tracks.size()))
            return false;
        m_sector = tracks[index + 1].first;
        cdio_paranoia_seek(m_disc->paranoia, m_sector, SEEK_SET);
    } else if (m_sector < tracks[index].first) {
        m_sector = tracks[index].first;
        cdio_paranoia_seek(m_disc->paranoia, m_sector, SEEK_SET);
    }
    // The buffer belongs to paranoia and is not freed here. Each read moves paranoia on by one
    // sector, in step with m_sector below.
    const int16_t *samples = cdio_paranoia_read(m_disc->paranoia, nullptr);
    if (!samples)
        return false;
    m_output->queue(samples, sectorBytes);
    ++m_sector;
    return true;
}

// As a CD player does: after the last track the disc stands at its start again.
void CddaPlayer::playedToTheEnd()
{
    m_feedTimer.stop();
    m_output->clear();
    m_mode = CdMode::Stopped;
    m_sector = m_disc->tracks.front().first;
}
