#include "Desktop.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int toolTimeout = 10000;

std::optional<QString> outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(toolTimeout) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool xdotool(const QStringList &arguments)
{
    return outputOf(QStringLiteral("xdotool"), arguments).has_value();
}

int numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(R"(:\s*(-?\d+))"));
    return line.match(text).captured(1).toInt();
}

// The ids of the top-level windows with this title; several windows may share it, some of them unmapped.
QStringList windowsTitled(QStringView title)
{
    const std::optional<QString> tree
        = outputOf(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") });
    if (!tree)
        return {};
    static const QRegularExpression child(QStringLiteral(R"re(^\s+(0x[0-9a-f]+) "(.*)": )re"),
                                          QRegularExpression::MultilineOption);
    QStringList ids;
    for (const QRegularExpressionMatch &match : child.globalMatch(*tree)) {
        if (match.captured(2) == title)
            ids << match.captured(1);
    }
    return ids;
}

template<typename Condition> bool waitFor(std::chrono::milliseconds timeout, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (condition())
            return true;
        QThread::msleep(10);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace

namespace Desktop {

std::optional<QRect> viewableWindow(QStringView title)
{
    for (const QString &id : windowsTitled(title)) {
        const std::optional<QString> info = outputOf(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
        if (!info || !info->contains(u"Map State: IsViewable"))
            continue;
        return QRect(numberAfter(*info, QStringLiteral("Absolute upper-left X")),
                     numberAfter(*info, QStringLiteral("Absolute upper-left Y")),
                     numberAfter(*info, QStringLiteral("Width")), numberAfter(*info, QStringLiteral("Height")));
    }
    return std::nullopt;
}

std::optional<QRect> waitForViewableWindow(QStringView title, std::chrono::milliseconds timeout)
{
    std::optional<QRect> place;
    waitFor(timeout, [&] { return (place = viewableWindow(title)).has_value(); });
    return place;
}

bool waitUntilGone(QStringView title, std::chrono::milliseconds timeout)
{
    return waitFor(timeout, [&] { return !viewableWindow(title); });
}

bool moveTo(QPoint screenPoint)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()) });
}

bool click(Clicks clicks)
{
    return xdotool({ QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(static_cast<int>(clicks)),
                     QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1") });
}

bool clickAt(QPoint screenPoint, Clicks clicks)
{
    return moveTo(screenPoint) && click(clicks);
}

bool type(const QString &text)
{
    return xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text });
}

bool pressKeys(const QString &keys)
{
    return xdotool({ QStringLiteral("key"), keys });
}

ClickInFlight::ClickInFlight()
{
    m_process.start(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
}

ClickInFlight::~ClickInFlight()
{
    m_process.waitForFinished(toolTimeout);
}

bool ClickInFlight::given()
{
    return m_process.waitForFinished(toolTimeout) && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

} // namespace Desktop
