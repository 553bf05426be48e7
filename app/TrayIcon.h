#pragma once

#include "AutostartEntry.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;
class SettingsFile;

// Her icon in the desktop's tray: show or hide her, keep her above other windows, start at login, open her settings,
// quit. The
// keep-above choice is kept in the settings file; the login start is the autostart entry itself.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QWidget &window, SettingsFile &settings, AutostartEntry autostart, const QString &iconFile);
    ~TrayIcon() override;

    // Before the window is first shown: gives it the saved keep-above choice.
    void applyKeepAbove();
    QMenu &menu() { return *m_menu; }
    // Makes the icon and shows it when the desktop has a tray; once, after her first frame.
    void show();

    QAction *showHideAction() const { return m_showHide; }
    QAction *keepAboveAction() const { return m_keepAbove; }
    QAction *autostartAction() const { return m_autostart; }
    QAction *settingsAction() const { return m_settingsItem; }
    QAction *quitAction() const { return m_quit; }
    // An item of another subsystem, above the separator before the quit item.
    QAction *addItem(const QString &text);

signals:
    // The settings item: what a right click on her opens.
    void settingsRequested();

private:
    void refreshShowHide();
    void toggleShown();
    void setKeepAbove(bool on);
    void setAutostart(bool on);

    QWidget &m_window;
    SettingsFile &m_settings;
    AutostartEntry m_autostartEntry;
    QString m_iconFile;
    QString m_toolTip;
    QMenu *m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_showHide;
    QAction *m_keepAbove;
    QAction *m_autostart;
    QAction *m_settingsItem;
    QAction *m_separator;
    QAction *m_quit;
};
