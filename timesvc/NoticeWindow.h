#pragma once

#include "NoticeAnimation.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

class PictureButton;
class Clock;
class QLabel;
class QPushButton;
class Random;
class SoundOut;
struct NoticeLook;

enum class AutoClose { Off, After59Seconds };

// One pop-up notice: the message, an OK button, the sound on/off icons and the sprites walking across. It plays
// "FA.WAV" now and then unless muted, and deletes itself when closed.
class NoticeWindow : public QWidget {
    Q_OBJECT
public:
    // Upper bound of the random draws for the animation and the sound.
    static constexpr int drawRange = 10;
    // 270 × 100 pixels with the frame.
    static constexpr QSize clientSize { 268, 79 };

    struct Ports {
        Random &random;
        SoundOut &sound;
        const Clock &clock;
    };
    NoticeWindow(const NoticeLook &look, const QString &message, bool &muted, AutoClose autoClose, Ports ports,
                 const QString &programDirectory);

    const NoticeAnimation &animation() const { return m_animation; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }
    PictureButton *soundOnIcon() const { return m_soundOn; }
    PictureButton *soundOffIcon() const { return m_soundOff; }
    QLabel *mainSprite() const { return m_mainSprite; }
    QLabel *secondSprite() const { return m_secondSprite; }
    QTimer &animationTimer() { return m_animationTimer; }
    QTimer &autoCloseTimer() { return m_autoCloseTimer; }

    // One 500 ms step of the animation.
    void tickAnimation();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int draw();
    void loadPictures(const QString &programDirectory);
    void placeFrame();
    void showMuteIcons();
    void setMuted(bool muted);

    bool &m_muted;
    Ports m_ports;
    QString m_soundPath;
    NoticeAnimation m_animation;
    std::array<QPixmap, 5> m_sprites;
    QLabel *m_message = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_mainSprite = nullptr;
    QLabel *m_secondSprite = nullptr;
    PictureButton *m_soundOn = nullptr;
    PictureButton *m_soundOff = nullptr;
    QTimer m_animationTimer;
    QTimer m_autoCloseTimer;
};
