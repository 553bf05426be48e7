#pragma once

#include "core/settings/SettingsFile.h"

// The calendar server she syncs with. The password is not here: the desktop's secret store keeps it.
namespace SyncKeys {
inline constexpr StringSetting url { u"CalDAV", u"URL", u"", pathCapacity };
inline constexpr StringSetting user { u"CalDAV", u"USER", u"", pathCapacity };
// Minutes before a timed event that she reminds of it; 0 for no reminder.
inline constexpr IntSetting remind { u"CalDAV", u"REMIND", 5 };
// The SHA-256 fingerprint (hex) of the one self-signed certificate the user accepted.
inline constexpr StringSetting certificate { u"CalDAV", u"CERT", u"", 64 };
} // namespace SyncKeys
