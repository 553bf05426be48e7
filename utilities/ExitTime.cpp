#include "ExitTime.h"

#include <QRegularExpression>

std::optional<QTime> parseExitTime(const QString &text)
{
    // Full-width digits and colon, as a Japanese input method types them, read like half-width ones.
    const QString halfWidth = text.trimmed().normalized(QString::NormalizationForm_KC);
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(halfWidth);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}
