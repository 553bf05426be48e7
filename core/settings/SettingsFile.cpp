/*
 * Puts typed reads and writes of settings on top of one Profile::Editor, which is created at first
 * use and shared by all calls. The overloads that take a setting unpack its section, key and
 * default and pass them to the plain functions. A write changes the editor first and then goes
 * through saveUnlessBatched(), which commits only while no SettingsBatch is open. A batch keeps a
 * reference to its file and counts itself in m_openBatches, so the file must outlive it.
 */
#include "SettingsFile.h"

SettingsFile::SettingsFile(QString path, FileSaver &saver, NewFileMode mode)
    : m_path(std::move(path))
    , m_saver(saver)
    , m_mode(mode)
{
}

QString SettingsFile::readSettingString(QStringView section, QStringView key, const QString &defaultValue,
                                        int capacity) const
{
    return editor().readString(section.toString(), key.toString(), defaultValue, capacity);
}

int16_t SettingsFile::readSettingInt(QStringView section, QStringView key, int16_t defaultValue) const
{
    return editor().readInt(section.toString(), key.toString(), defaultValue);
}

int32_t SettingsFile::readSettingInt32(QStringView section, QStringView key, int32_t defaultValue) const
{
    return editor().readInt32(section.toString(), key.toString(), defaultValue);
}

void SettingsFile::writeSetting(QStringView section, QStringView key, const QString &value)
{
    editor().write(section.toString(), key.toString(), value);
    saveUnlessBatched();
}

void SettingsFile::writeSetting(QStringView section, QStringView key, int value)
{
    writeSetting(section, key, QString::number(value));
}

void SettingsFile::writePath(QStringView section, QStringView key, const QString &path)
{
    // Goes to the editor directly because writeSetting() has no way to pass the Path content kind;
    // the save step is therefore repeated here.
    editor().write(section.toString(), key.toString(), path, Cp932::Content::Path);
    saveUnlessBatched();
}

QString SettingsFile::read(const StringSetting &setting) const
{
    return readSettingString(setting.section, setting.key, setting.defaultValue.toString(), setting.capacity);
}

int16_t SettingsFile::read(const IntSetting &setting) const
{
    return readSettingInt(setting.section, setting.key, setting.defaultValue);
}

int SettingsFile::read(const PositionSetting &setting) const
{
    return readSettingInt32(setting.section, setting.key, setting.defaultValue);
}

void SettingsFile::write(const StringSetting &setting, const QString &value)
{
    writeSetting(setting.section, setting.key, value);
}

void SettingsFile::write(const IntSetting &setting, int value)
{
    writeSetting(setting.section, setting.key, value);
}

void SettingsFile::write(const PositionSetting &setting, int value)
{
    writeSetting(setting.section, setting.key, value);
}

Profile::Editor &SettingsFile::editor() const
{
    // Const reads come through here too, which is why m_editor is mutable.
    if (!m_editor)
        m_editor.emplace(m_path);
    return *m_editor;
}

bool SettingsFile::hasUnsavedChanges() const
{
    return m_editor && m_editor->hasChanges();
}

void SettingsFile::reload()
{
    // Without an editor nothing has been read yet, and the first use will take the file as it is
    // then.
    if (m_editor)
        m_editor->takeChangesOnDisk();
}

SaveResult SettingsFile::save()
{
    const SaveResult result = editor().commit(m_saver, m_mode);
    // The write functions return void and drop the result, so for them this handler is the only
    // report of a failure.
    if (!result.ok() && m_onSaveFailure)
        m_onSaveFailure(result);
    return result;
}

void SettingsFile::setSaveFailureHandler(std::function<void(const SaveResult &)> handler)
{
    m_onSaveFailure = std::move(handler);
}

SaveResult SettingsFile::saveUnlessBatched()
{
    return m_openBatches == 0 ? save() : SaveResult {};
}

SettingsBatch::SettingsBatch(SettingsFile &file)
    : m_file(file)
{
    // A count, not a flag, lets batches nest: with two open, the inner commit goes from 2 to 1 and
    // saves nothing, the outer reaches 0 and saves.
    ++m_file.m_openBatches;
}

SettingsBatch::~SettingsBatch()
{
    // Does nothing after an explicit commit(), since m_open is false by then.
    commit();
}

void SettingsBatch::writeSetting(QStringView section, QStringView key, const QString &value)
{
    m_file.writeSetting(section, key, value);
}

void SettingsBatch::writePath(QStringView section, QStringView key, const QString &path)
{
    m_file.writePath(section, key, path);
}

void SettingsBatch::write(const StringSetting &setting, const QString &value)
{
    m_file.write(setting, value);
}

void SettingsBatch::write(const IntSetting &setting, int value)
{
    m_file.write(setting, value);
}

void SettingsBatch::write(const PositionSetting &setting, int value)
{
    m_file.write(setting, value);
}

SaveResult SettingsBatch::commit()
{
    if (!m_open)
        return {};
    m_open = false;
    // Must come before the call below, which would otherwise still count this batch and skip the
    // save.
    --m_file.m_openBatches;
    return m_file.saveUnlessBatched();
}
