/*
 * Moves the five launcher slots between the settings file and memory. A caption depends on its
 * slot's path, so reading fetches all the paths first: an empty path makes a slot count as free
 * whatever name is stored. Writing stores each caption as it is held, already shortened.
 */
#include "LauncherSlots.h"

#include "core/settings/SettingsFile.h"

namespace {

constexpr QStringView section = u"Launch_1";
constexpr int nameCapacity = 50;

// Settings keys count from one: index 0 with the prefix FILE_ gives FILE_1.
QString key(QStringView prefix, size_t index)
{
    return prefix.toString() + QString::number(index + 1);
}

} // namespace

QString slotCaption(const QString &storedName, const QString &path)
{
    if (path.isEmpty())
        return freeSlotCaption.toString();
    // The comparison is case-sensitive, so "notepad.exe" keeps its ending; a bare "EXE" is too
    // short to be cut.
    if (storedName.size() >= 4 && storedName.endsWith(u"EXE"))
        return storedName.chopped(4);
    return storedName;
}

LauncherSlots readLauncherSlots(SettingsFile &settings)
{
    LauncherSlots held;
    for (size_t i = 0; i < held.size(); ++i)
        held[i].path = settings.readSettingString(section, key(u"FILE_", i), {}, pathCapacity);
    for (size_t i = 0; i < held.size(); ++i)
        held[i].caption
            = slotCaption(settings.readSettingString(section, key(u"NAME_", i), {}, nameCapacity), held[i].path);
    return held;
}

void writeLauncherSlots(SettingsFile &settings, const LauncherSlots &held)
{
    for (size_t i = 0; i < held.size(); ++i)
        settings.writePath(section, key(u"FILE_", i), held[i].path);
    for (size_t i = 0; i < held.size(); ++i)
        settings.writeSetting(section, key(u"NAME_", i), held[i].caption);
}
