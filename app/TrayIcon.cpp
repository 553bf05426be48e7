#include "TrayIcon.h"

#include "WindowFront.h"
#include "core/settings/SettingsFile.h"

#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

constexpr IntSetting keepAboveSetting { u"Desktop", u"KeepAbove", 0 };

const QString showText = QStringLiteral("姿を見せる");
const QString hideText = QStringLiteral("姿を隠す");
const QString keepAboveText = QStringLiteral("いつも手前にいる");
const QString autostartText = QStringLiteral("ログインしたら起動する");
const QString settingsText = QStringLiteral("サービス設定");
const QString quitText = QStringLiteral("終了");

// The largest a tray draws her icon, twice over for a doubled screen; the picture file is larger.
constexpr QSize trayIconSize(64, 64);

// Read as the PNG it is: a reader left to guess the format loads every image plug-in to ask it. Only the tray's
// size is kept.
QIcon iconFromFile(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(trayIconSize);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

TrayIcon::TrayIcon(QWidget &window, SettingsFile &settings, AutostartEntry autostart, const QString &iconFile)
    : m_window(window)
    , m_settings(settings)
    , m_autostartEntry(std::move(autostart))
    , m_iconFile(iconFile)
    , m_toolTip(window.windowTitle().isEmpty() ? QStringLiteral("Tavisu") : window.windowTitle())
    , m_menu(new QMenu)
    , m_showHide(m_menu->addAction(hideText))
    , m_keepAbove(m_menu->addAction(keepAboveText))
    , m_autostart(m_menu->addAction(autostartText))
    , m_settingsItem(m_menu->addAction(settingsText))
{
    m_keepAbove->setCheckable(true);
    m_keepAbove->setChecked(m_settings.read(keepAboveSetting) != 0);
    m_autostart->setCheckable(true);
    m_autostart->setChecked(m_autostartEntry.enabled());
    m_separator = m_menu->addSeparator();
    m_quit = m_menu->addAction(quitText);

    connect(m_showHide, &QAction::triggered, this, &TrayIcon::toggleShown);
    connect(m_keepAbove, &QAction::triggered, this, &TrayIcon::setKeepAbove);
    connect(m_autostart, &QAction::triggered, this, &TrayIcon::setAutostart);
    connect(m_settingsItem, &QAction::triggered, this, &TrayIcon::settingsRequested);
    connect(m_quit, &QAction::triggered, &m_window, &QWidget::close);
    // The show/hide item says what it will do when the menu opens.
    connect(m_menu, &QMenu::aboutToShow, this, &TrayIcon::refreshShowHide);
}

QAction *TrayIcon::addItem(const QString &text)
{
    auto *item = new QAction(text, m_menu);
    m_menu->insertAction(m_separator, item);
    return item;
}

TrayIcon::~TrayIcon()
{
    delete m_menu;
}

void TrayIcon::applyKeepAbove()
{
    m_window.setWindowFlag(Qt::WindowStaysOnTopHint, m_keepAbove->isChecked());
}

// The icon is made here, not with the menu: its picture brings in the icon engines and the image plug-ins, and
// asking whether the desktop has a tray is a round trip on the session bus.
void TrayIcon::show()
{
    m_icon = new QSystemTrayIcon(QIcon::fromTheme(QStringLiteral("tavisu"), iconFromFile(m_iconFile)), this);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggleShown();
    });
    m_icon->setContextMenu(m_menu);
    m_icon->setToolTip(m_toolTip);
    m_icon->show();
}

void TrayIcon::refreshShowHide()
{
    const bool shown = m_window.isVisible() && !m_window.isMinimized();
    m_showHide->setText(shown ? hideText : showText);
}

void TrayIcon::toggleShown()
{
    if (m_window.isVisible() && !m_window.isMinimized())
        m_window.hide();
    else
        bringToFront(m_window);
    refreshShowHide();
}

void TrayIcon::setKeepAbove(bool on)
{
    m_settings.write(keepAboveSetting, on ? 1 : 0);
    const bool shown = m_window.isVisible();
    // Changing the flag of a shown window takes it off the screen: show it again where it was.
    m_window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        m_window.show();
}

void TrayIcon::setAutostart(bool on)
{
    if (!m_autostartEntry.setEnabled(on))
        m_autostart->setChecked(m_autostartEntry.enabled());
}
