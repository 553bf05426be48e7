#pragma once

#include <QString>
#include <QTime>

#include <optional>

// A time of day as typed for the timed exit: "h:mm" or "h:mm:ss", in half-width or full-width digits.
std::optional<QTime> parseExitTime(const QString &text);
