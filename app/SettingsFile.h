#pragma once

#include "platform/profile/Profile.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// Definition of one key: where it lives, its default and, for strings, the reader's capacity in CP932 bytes.
struct StringSetting {
    QStringView section;
    QStringView key;
    QStringView defaultValue;
    int capacity = 50;
};

struct IntSetting {
    QStringView section;
    QStringView key;
    int16_t defaultValue;
};

// Capacity for keys that hold a path or a password hash: a whole Linux path fits.
inline constexpr int pathCapacity = 4096;

// One profile file (the settings file, or the marks file of the calendar). Every read goes to the file and every
// write replaces it, so what one window writes the next read anywhere sees.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    const QString &path() const { return m_path; }

    QString readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                              int capacity = 50) const;
    int16_t readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const;
    void writeSetting(QStringView section, QStringView key, const QString &value) const;
    void writeSetting(QStringView section, QStringView key, int value) const;

    QString read(const StringSetting &setting) const;
    int16_t read(const IntSetting &setting) const;
    void write(const StringSetting &setting, const QString &value) const;
    void write(const IntSetting &setting, int value) const;

private:
    QString m_path;
};

// One file read once, for loaders that read many keys at a time; answers as SettingsFile's readers do.
class SettingsSnapshot {
public:
    explicit SettingsSnapshot(const SettingsFile &file);

    QString readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                              int capacity = 50) const;
    int16_t readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const;
    QString read(const StringSetting &setting) const;
    int16_t read(const IntSetting &setting) const;

private:
    Profile::Snapshot m_snapshot;
};

// Several writes to one file that replace it once, at commit: a crash leaves it as it was before all of them or
// after all of them.
class SettingsBatch {
public:
    explicit SettingsBatch(const SettingsFile &file);

    void writeSetting(QStringView section, QStringView key, const QString &value);
    void write(const StringSetting &setting, const QString &value);
    void write(const IntSetting &setting, int value);
    void commit();

private:
    Profile::Editor m_editor;
};
