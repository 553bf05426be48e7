#pragma once

#include <QString>

// The desktop's autostart entry that starts her at login: $XDG_CONFIG_HOME/autostart/tavisu.desktop.
class AutostartEntry {
public:
    // `configFolder` is $XDG_CONFIG_HOME (or ~/.config); `command` the executable the entry starts.
    AutostartEntry(QString configFolder, QString command);

    QString path() const;
    bool enabled() const;
    // Writes the entry, creating the autostart folder, or removes it. False when that failed.
    bool setEnabled(bool on) const;

    static QString userConfigFolder();

private:
    QString m_configFolder;
    QString m_command;
};
