/*
 * Turns setting definitions into Profile calls by three routes. SettingsFile passes its path to
 * Profile at each call, SettingsSnapshot answers from what its constructor took in, and
 * SettingsBatch collects writes in an editor until commit. In each class the overloads for
 * StringSetting and IntSetting unpack the definition and end in the method that takes section and
 * key.
 */
#include "SettingsFile.h"

#include "platform/profile/Profile.h"

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

QString SettingsFile::readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                                        int capacity) const
{
    return Profile::readString(m_path, section.toString(), key.toString(), defaultValue, capacity);
}

// Reads give 16 bits although writes accept an int, so a value meant to be read back must lie
// between -32768 and 32767.
int16_t SettingsFile::readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const
{
    return Profile::readInt(m_path, section.toString(), key.toString(), defaultValue);
}

void SettingsFile::writeSetting(QStringView section, QStringView key, const QString &value) const
{
    Profile::write(m_path, section.toString(), key.toString(), value);
}

void SettingsFile::writeSetting(QStringView section, QStringView key, int value) const
{
    // Numbers are stored as decimal text, 42 as "42", so both kinds of write share one path.
    writeSetting(section, key, QString::number(value));
}

QString SettingsFile::read(const StringSetting &setting) const
{
    return readSettingString(setting.section, setting.key, setting.defaultValue.toString(), setting.capacity);
}

int16_t SettingsFile::read(const IntSetting &setting) const
{
    return readSettingInt(setting.section, setting.key, setting.defaultValue);
}

void SettingsFile::write(const StringSetting &setting, const QString &value) const
{
    writeSetting(setting.section, setting.key, value);
}

void SettingsFile::write(const IntSetting &setting, int value) const
{
    writeSetting(setting.section, setting.key, value);
}

SettingsBatch::SettingsBatch(const SettingsFile &file)
    : m_editor(file.path())
{
}

void SettingsBatch::writeSetting(QStringView section, QStringView key, const QString &value)
{
    m_editor.write(section.toString(), key.toString(), value);
}

void SettingsBatch::write(const StringSetting &setting, const QString &value)
{
    writeSetting(setting.section, setting.key, value);
}

void SettingsBatch::write(const IntSetting &setting, int value)
{
    // The batch has no integer writeSetting, so the number becomes text here.
    writeSetting(setting.section, setting.key, QString::number(value));
}

// Must follow the last write; this class makes no commit of its own when it goes out of scope.
void SettingsBatch::commit()
{
    m_editor.commit();
}

// Later writes through SettingsFile do not show in a snapshot already taken; make a new one to see
// them.
SettingsSnapshot::SettingsSnapshot(const SettingsFile &file)
    : m_snapshot(file.path())
{
}

QString SettingsSnapshot::readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                                            int capacity) const
{
    return m_snapshot.readString(section.toString(), key.toString(), defaultValue, capacity);
}

int16_t SettingsSnapshot::readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const
{
    return m_snapshot.readInt(section.toString(), key.toString(), defaultValue);
}

QString SettingsSnapshot::read(const StringSetting &setting) const
{
    return readSettingString(setting.section, setting.key, setting.defaultValue.toString(), setting.capacity);
}

int16_t SettingsSnapshot::read(const IntSetting &setting) const
{
    return readSettingInt(setting.section, setting.key, setting.defaultValue);
}
