#pragma once

#include "CdAudio.h"
#include "PcmOutput.h"

#include <QTimer>

#include <memory>
#include <vector>

// Plays an audio CD by reading its sectors with libcdio and paranoia and streaming them to a PCM output a little
// ahead of what is heard. The device is a drive ("/dev/sr0"; empty for the system's default drive) or a CUE/BIN
// image named by its .cue file.
class CddaPlayer final : public CdAudio {
public:
    CddaPlayer(QString device, std::unique_ptr<PcmOutput> output);
    ~CddaPlayer() override;
    CddaPlayer(const CddaPlayer &) = delete;
    CddaPlayer &operator=(const CddaPlayer &) = delete;

    void setDeviceType(const QString &type) override { m_deviceType = type; }
    QString execute(CdCommand command) override;
    CdMode mode() override { return m_mode; }
    int start() override;
    int position() override;
    void setTo(int position) override { m_to = position; }

    // Reads ahead while playing; a timer calls it, tests call it to step through a play.
    void feed();

private:
    struct Disc;

    bool isImage() const;
    QString open();
    bool loadDisc();
    void close();
    QString play();
    void pause();
    void stop();
    QString seek();
    QString stepTrack(int direction);
    void eject();
    void moveTo(int sector);
    int currentSector();
    int trackIndexOf(int sector) const;
    bool readSector();
    void playedToTheEnd();

    QString m_device;
    std::unique_ptr<PcmOutput> m_output;
    QString m_deviceType;
    std::unique_ptr<Disc> m_disc;
    CdMode m_mode = CdMode::NotOpen;
    int m_sector = 0; // the next sector to read while playing; the position otherwise
    bool m_readToTheEnd = false;
    int m_to = 0;
    bool m_outputOpen = false;
    QTimer m_feedTimer;
};
