#pragma once

#include "core/settings/SettingsFile.h"

#include <QPoint>

enum class NoticeMode { Notice = 0, Standby = 1 };

// The calendar's keys in the settings file.
namespace ScheduleKeys {
inline constexpr IntSetting noticeMode { u"DAY_PAS", u"DAY1", 0 };
inline constexpr StringSetting lockWord { u"DAY_PAS", u"PASLK", u"", pathCapacity };
inline constexpr PositionSetting formLeft { u"DAY_FormPos", u"FormLeft", 1575 };
inline constexpr PositionSetting formTop { u"DAY_FormPos", u"FormTop", 1005 };
} // namespace ScheduleKeys

// Readers and writers of the calendar's keys other than the lock word.
class ScheduleSettings {
public:
    explicit ScheduleSettings(SettingsFile &settings);

    // Only 1 means standby; any other value shows today's notice.
    NoticeMode readNoticeMode() const;
    void writeNoticeMode(NoticeMode mode) const;

    // The calendar window's top-left corner, in twips.
    QPoint readWindowPosition() const;
    void writeWindowPosition(QPoint twips) const;

private:
    SettingsFile &m_settings;
};
