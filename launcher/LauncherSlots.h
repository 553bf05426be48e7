#pragma once

#include <QString>

#include <array>

class SettingsFile;

inline constexpr QStringView freeSlotCaption = u"未登録";

// The caption a slot shows for the name stored at the last exit: a name ending in "EXE" loses its last four
// characters (NOTEPAD.EXE shows as NOTEPAD); a free slot shows "未登録".
QString slotCaption(const QString &storedName, const QString &path);

// What one launcher slot holds: the program's command line and the caption its button shows.
struct LauncherSlot {
    QString path;
    QString caption;
};
using LauncherSlots = std::array<LauncherSlot, 5>;

// The slots as the settings file holds them, with the captions their buttons show.
LauncherSlots readLauncherSlots(SettingsFile &settings);
// Writes all paths, then all captions.
void writeLauncherSlots(SettingsFile &settings, const LauncherSlots &held);
