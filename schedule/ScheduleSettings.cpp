#include "ScheduleSettings.h"

ScheduleSettings::ScheduleSettings(const SettingsFile &settings)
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
    m_settings.write(ScheduleKeys::formLeft, twips.x());
    m_settings.write(ScheduleKeys::formTop, twips.y());
}
