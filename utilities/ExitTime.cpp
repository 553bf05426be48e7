#include "ExitTime.h"

#include <QList>
#include <QStringView>

#include <array>

namespace {

// One or two half-width digits.
std::optional<int> timeField(QStringView text)
{
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

// Read by hand rather than with a regular expression, which would load and compile its library at the first tick.
std::optional<QTime> parseExitTime(const QString &text)
{
    // Full-width digits and colon, as a Japanese input method types them, read like half-width ones.
    const QString halfWidth = text.trimmed().normalized(QString::NormalizationForm_KC);
    const QList<QStringView> fields = QStringView(halfWidth).split(u':');
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    std::array<int, 3> values {};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const std::optional<int> value = timeField(fields[i]);
        if (!value)
            return std::nullopt;
        values[static_cast<size_t>(i)] = *value;
    }
    const QTime time(values[0], values[1], values[2]);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
