/*
 * Builds one pop-up notice and runs it until it closes. The constructor draws which walk the
 * sprites perform, lays out the controls and starts a repeating timer; each tick may play the
 * sound, moves the NoticeAnimation on and copies its frame onto the two sprite labels and the OK
 * button. The mute flag belongs to the caller and is held by reference, so a click on a sound icon
 * changes the caller's value and the choice outlives the window. OK, the auto-close timer and the
 * title bar's button end in closeEvent, after which Qt deletes the window.
 */
#include "NoticeWindow.h"

#include "KeyedPicture.h"
#include "NoticeLook.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/EscapeButton.h"
#include "platform/forms/FittedLabel.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Random.h"
#include "platform/ports/SoundOut.h"
#include "resources/VoiceNames.h"
#include "resources/timesvc/TimeServicePictures.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int animationInterval = 500;
constexpr int autoCloseAfter = 59000;
constexpr int muteIconLeft = 3360;
constexpr int muteIconShownTop = 90;
constexpr int muteIconHiddenTop = 1320;
constexpr QRect messagePlace { 6, 6, 214, 32 };
constexpr QSize okSize { 40, 24 };
constexpr int okTop = 44;

// In the order of SpritePicture.
const ResourceNames::Picture *const spritePictures[]
    = { &TimeServicePictures::walkRight, &TimeServicePictures::turned, &TimeServicePictures::walkLeft,
        &TimeServicePictures::companionRight, &TimeServicePictures::companionLeft };

// Gives the "#rrggbb" form that style sheets read, so pure blue becomes "#0000ff"; an alpha value
// is dropped.
QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

// draw() reads m_ports, so m_ports must stay declared before m_animation in the class: members are
// initialised in the order of their declaration, not of this list. `muted` must outlive the
// window.
NoticeWindow::NoticeWindow(const NoticeLook &look, const QString &message, bool &muted, AutoClose autoClose,
                           Ports ports, const QString &programDirectory)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_muted(muted)
    , m_ports(ports)
    , m_soundPath(programDirectory + VoiceNames::fa)
    , m_animation(NoticeAnimation::chosenBy(draw()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A notice pops up while the user may be typing elsewhere; a key must not press its OK button unseen.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Shown without the focus, it would otherwise keep its tool tips to itself until clicked.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.background);
    setPalette(palette);

    if (autoClose == AutoClose::After59Seconds) {
        m_autoCloseTimer.setSingleShot(true);
        // The 59 seconds count from construction, not from the first show.
        m_autoCloseTimer.setInterval(autoCloseAfter);
        connect(&m_autoCloseTimer, &QTimer::timeout, this, &QWidget::close);
        m_autoCloseTimer.start();
    }

    loadPictures(programDirectory);
    m_mainSprite = new QLabel(this);
    m_secondSprite = new QLabel(this);
    for (QLabel *sprite : { m_mainSprite, m_secondSprite })
        sprite->resize(TimeServicePictures::spriteSize);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->resize(okSize);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    pressOnEscape(*this, *m_ok);

    setWindowTitle(QStringLiteral("★★★ ") + m_ports.clock.now().time().toString(u"H:mm:ss") + QStringLiteral(" ★★★"));

    m_message = new QLabel(this);
    m_message->setGeometry(messagePlace);
    FittedLabel::setText(m_message, message);
    setAccessibleName(message);
    QString style = QStringLiteral("color: ") + colourName(look.messageText) + QStringLiteral(";");
    if (look.messageBackground.isValid())
        style += QStringLiteral(" background: ") + colourName(look.messageBackground) + QStringLiteral(";");
    m_message->setStyleSheet(style);

    // Fixed before the first show, so that a caller can already use size() to place the window.
    setFixedSize(clientSize);

    m_soundOn = new PictureButton(
        loadKeyedPicture(programDirectory + TimeServicePictures::soundOn.name(), devicePixelRatioF()),
        TimeServicePictures::spriteSize, this);
    m_soundOff = new PictureButton(
        loadKeyedPicture(programDirectory + TimeServicePictures::soundOff.name(), devicePixelRatioF()),
        TimeServicePictures::spriteSize, this);
    describeControl(m_soundOn, QStringLiteral("音 ON"), QStringLiteral("音 ON: ｸﾘｯｸで音を消します"));
    describeControl(m_soundOff, QStringLiteral("音 OFF"), QStringLiteral("音 OFF: ｸﾘｯｸで音を出します"));
    connect(m_soundOn, &PictureButton::clicked, this, [this] { setMuted(true); });
    connect(m_soundOff, &PictureButton::clicked, this, [this] { setMuted(false); });
    showMuteIcons();

    // Without this first frame the sprites would have no pictures until the first tick, 500 ms
    // later.
    placeFrame();
    m_animationTimer.setInterval(animationInterval);
    connect(&m_animationTimer, &QTimer::timeout, this, &NoticeWindow::tickAnimation);
    m_animationTimer.start();
}

// Turns a random fraction into a whole number from 1 to drawRange, provided next() is at least 0
// and below 1: 0.35 * 10 is cut to 3 and gives 4, while 0.99 gives 10.
int NoticeWindow::draw()
{
    return static_cast<int>(m_ports.random.next() * drawRange) + 1;
}

// Frames choose their picture by casting SpritePicture to an index, so slot i must hold the
// picture of enum value i. The pixel ratio is the one at construction.
void NoticeWindow::loadPictures(const QString &programDirectory)
{
    for (size_t i = 0; i < m_sprites.size(); ++i)
        m_sprites[i] = loadKeyedPicture(programDirectory + spritePictures[i]->name(), devicePixelRatioF());
}

void NoticeWindow::tickAnimation()
{
    // With even draws one tick in ten plays, about every 5 seconds. The draw comes before the mute
    // test, so muting does not change how many random numbers are used.
    if (draw() == 1 && !m_muted)
        m_ports.sound.play(m_soundPath, Playback::Async, MissingFile::Silent);
    m_animation.tick();
    placeFrame();
}

void NoticeWindow::placeFrame()
{
    const NoticeFrame &frame = m_animation.frame();
    const int top = Twips::toPixels(NoticeAnimation::spriteTop);
    m_mainSprite->move(Twips::toPixels(frame.mainX), top);
    m_mainSprite->setPixmap(m_sprites[static_cast<size_t>(frame.mainPicture)]);
    m_secondSprite->move(Twips::toPixels(frame.secondX), top);
    m_secondSprite->setPixmap(m_sprites[static_cast<size_t>(frame.secondPicture)]);
    // okX comes from the frame in twips, whereas okTop is already in pixels and must not be
    // converted.
    m_ok->move(Twips::toPixels(frame.okX), okTop);
}

void NoticeWindow::showMuteIcons()
{
    const int left = Twips::toPixels(muteIconLeft);
    const int shown = Twips::toPixels(muteIconShownTop);
    const int hidden = Twips::toPixels(muteIconHiddenTop);
    // The icons swap places: the one matching the current state stands at the shown height, the
    // other is moved down and hidden.
    m_soundOn->move(left, m_muted ? hidden : shown);
    m_soundOff->move(left, m_muted ? shown : hidden);
    m_soundOn->setVisible(!m_muted);
    m_soundOff->setVisible(m_muted);
}

void NoticeWindow::setMuted(bool muted)
{
    // Set before the icons are redrawn, since showMuteIcons reads the flag.
    m_muted = muted;
    showMuteIcons();
}

void NoticeWindow::closeEvent(QCloseEvent *event)
{
    // Qt deletes a window closed this way later, from the event loop; stopping the timers keeps
    // ticks from reaching it in between.
    m_animationTimer.stop();
    m_autoCloseTimer.stop();
    emit closed();
    event->accept();
}
