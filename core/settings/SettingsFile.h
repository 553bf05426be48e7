#pragma once

#include "platform/ports/FileSaver.h"
#include "platform/profile/Profile.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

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

// A window's position or size in twips, read with 32 bits so that a place on a wide screen survives.
struct PositionSetting {
    QStringView section;
    QStringView key;
    int defaultValue;
};

// Capacity for keys that hold a path or a password hash: a whole Linux path fits.
inline constexpr int pathCapacity = 4096;

// One profile file (the settings file, or the marks file of the calendar), read once at its first use and kept in
// memory, so what one window writes the next read anywhere sees. A write outside a SettingsBatch saves the file at
// once; inside one, the batch saves it once at its end. A save that fails keeps the changes in memory for the
// next save and tells the failure handler. When another program changed the file since it was read or saved, a
// save puts the keys written since the last save onto the file as it is now (Profile::Editor).
class SettingsFile {
public:
    SettingsFile(QString path, FileSaver &saver, NewFileMode mode);

    const QString &path() const { return m_path; }

    QString readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                              int capacity = 50) const;
    int16_t readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const;
    int32_t readSettingInt32(QStringView section, QStringView key, int32_t defaultValue) const;
    void writeSetting(QStringView section, QStringView key, const QString &value);
    void writeSetting(QStringView section, QStringView key, int value);
    // For keys that hold a path: the value is stored so that it names the same file when read back.
    void writePath(QStringView section, QStringView key, const QString &path);

    QString read(const StringSetting &setting) const;
    int16_t read(const IntSetting &setting) const;
    int read(const PositionSetting &setting) const;
    void write(const StringSetting &setting, const QString &value);
    void write(const IntSetting &setting, int value);
    void write(const PositionSetting &setting, int value);

    // Saves what was written and not saved yet; nothing happens when everything is saved.
    SaveResult save();
    bool hasUnsavedChanges() const;
    // Another program may have changed the file: reads take it as it is on disk now, with her changes not saved yet
    // put onto it.
    void reload();
    void setSaveFailureHandler(std::function<void(const SaveResult &)> handler);

private:
    friend class SettingsBatch;
    SaveResult saveUnlessBatched();
    Profile::Editor &editor() const;

    QString m_path;
    mutable std::optional<Profile::Editor> m_editor;
    FileSaver &m_saver;
    NewFileMode m_mode;
    int m_openBatches = 0;
    std::function<void(const SaveResult &)> m_onSaveFailure;
};

// Several writes that save the file once, at commit (or when the batch goes): a crash leaves it as it was before
// all of them or after all of them. Batches nest; the outermost one saves.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsFile &file);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

    void writeSetting(QStringView section, QStringView key, const QString &value);
    void writePath(QStringView section, QStringView key, const QString &path);
    void write(const StringSetting &setting, const QString &value);
    void write(const IntSetting &setting, int value);
    void write(const PositionSetting &setting, int value);
    // Saves when this is the outermost batch; an inner batch answers success and leaves the save to the outer.
    SaveResult commit();

private:
    SettingsFile &m_file;
    bool m_open = true;
};
