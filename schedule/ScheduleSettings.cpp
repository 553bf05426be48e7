/*
 * Maps the calendar's notice mode and window position to keys in the settings file, which is held
 * by reference and must outlive this object.
 */
#include "ScheduleSettings.h"

ScheduleSettings::ScheduleSettings(SettingsFile &settings)
    : m_settings(settings)
{
}

NoticeMode ScheduleSettings::readNoticeMode() const
{
    return m_settings.read(ScheduleKeys::noticeMode) == 1 ? NoticeMode::Standby : NoticeMode::Notice;
}

void ScheduleSettings::writeNoticeMode(NoticeMode mode) const
{
    m_settings.write(ScheduleKeys::noticeMode, static_cast<int>(mode));
}

QPoint ScheduleSettings::readWindowPosition() const
{
    return { m_settings.read(ScheduleKeys::formLeft), m_settings.read(ScheduleKeys::formTop) };
}

void ScheduleSettings::writeWindowPosition(QPoint twips) const
{
    // Both coordinates go into one batch, so they are committed together.
    SettingsBatch batch(m_settings);
    batch.write(ScheduleKeys::formLeft, twips.x());
    batch.write(ScheduleKeys::formTop, twips.y());
    batch.commit();
}
