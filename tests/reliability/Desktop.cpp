/*
 * Drives and observes an X server by running command-line tools, one short process per question or
 * action. Questions go to xwininfo and xprop, whose printed text is parsed with regular
 * expressions; input goes through xdotool. Window lookups start from a title, become a list of
 * viewable windows with id and place, and the public functions pick from or measure that list.
 * Nothing is cached between calls, so each answer describes the screen at the time of asking, and
 * a tool that fails shows up as an empty result or false.
 */
#include "Desktop.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds one tool run may take; a click in flight is waited for just as long.
constexpr int toolTimeout = 10000;

// A tool that cannot be started, outlasts the timeout, crashes or exits with a nonzero code gives
// nullopt, so callers need not tell these apart. Empty output from a successful run is still a
// value.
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

// Takes the first match, so "Width" with "  Width: 1280" gives 1280. The sign is accepted because
// a window may lie partly left of or above the screen. A label that is not found gives 0.
int numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(R"(:\s*(-?\d+))"));
    return line.match(text).captured(1).toInt();
}

// The ids of the windows with this title; several windows may share it, some of them unmapped. Under a window
// manager each window is a child of its frame, so the whole tree is searched.
QStringList windowsTitled(QStringView title)
{
    const std::optional<QString> tree
        = outputOf(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
    if (!tree)
        return {};
    // Matches an indented line with an id and a quoted title followed by a colon. The greedy group
    // runs to the last such quote, so a title may itself contain quotes.
    static const QRegularExpression child(QStringLiteral(R"re(^\s+(0x[0-9a-f]+) "(.*)": )re"),
                                          QRegularExpression::MultilineOption);
    QStringList ids;
    for (const QRegularExpressionMatch &match : child.globalMatch(*tree)) {
        if (match.captured(2) == title)
            ids << match.captured(1);
    }
    return ids;
}

// The condition is tried at least once, even with a zero timeout. The deadline is looked at only
// between tries, so a slow condition can overrun it.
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

struct Viewable {
    unsigned long id;
    QRect place;
};

// A window may vanish between the listing and the question about it; xwininfo then fails and the
// window is left out.
std::vector<Viewable> viewableWindows(QStringView title)
{
    std::vector<Viewable> windows;
    for (const QString &id : windowsTitled(title)) {
        const std::optional<QString> info = outputOf(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
        if (!info || !info->contains(u"Map State: IsViewable"))
            continue;
        windows.push_back(
            { id.toULong(nullptr, 16),
              QRect(numberAfter(*info, QStringLiteral("Absolute upper-left X")),
                    numberAfter(*info, QStringLiteral("Absolute upper-left Y")),
                    numberAfter(*info, QStringLiteral("Width")), numberAfter(*info, QStringLiteral("Height"))) });
    }
    return windows;
}

// The windows the window manager manages, bottom first.
std::vector<unsigned long> stackingOrder()
{
    const std::optional<QString> list
        = outputOf(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    std::vector<unsigned long> ids;
    if (!list)
        return ids;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (const QRegularExpressionMatch &match : id.globalMatch(*list))
        ids.push_back(match.captured().toULong(nullptr, 16));
    return ids;
}

} // namespace

namespace Desktop {

std::optional<QRect> viewableWindow(QStringView title)
{
    const std::vector<Viewable> windows = viewableWindows(title);
    if (windows.empty())
        return std::nullopt;
    return windows.front().place;
}

std::vector<QRect> framedWindowsTitled(QStringView title)
{
    std::vector<QRect> places;
    // The property lists left, right, top, bottom, hence captures 1 and 3 for the upper left
    // corner and 2 and 4 for the lower right. With extents 2, 2, 20, 2 a 200x100 window at (100,
    // 100) becomes 204x122 at (98, 80). Without the property the bare place is kept.
    static const QRegularExpression extents(QStringLiteral(R"(= (\d+), (\d+), (\d+), (\d+))"));
    for (const Viewable &window : viewableWindows(title)) {
        const std::optional<QString> frame
            = outputOf(QStringLiteral("xprop"),
                       { QStringLiteral("-id"), QString::number(window.id), QStringLiteral("_NET_FRAME_EXTENTS") });
        const QRegularExpressionMatch edges = extents.match(frame.value_or(QString()));
        places.push_back(edges.hasMatch()
                             ? window.place.adjusted(-edges.captured(1).toInt(), -edges.captured(3).toInt(),
                                                     edges.captured(2).toInt(), edges.captured(4).toInt())
                             : window.place);
    }
    return places;
}

std::optional<QString> windowProperty(QStringView title, const QStringList &xpropArguments)
{
    const std::vector<Viewable> windows = viewableWindows(title);
    if (windows.empty())
        return std::nullopt;
    return outputOf(QStringLiteral("xprop"),
                    QStringList { QStringLiteral("-id"), QString::number(windows.front().id) } + xpropArguments);
}

QRect screen()
{
    const std::optional<QString> root = outputOf(QStringLiteral("xwininfo"), { QStringLiteral("-root") });
    return root ? QRect(0, 0, numberAfter(*root, QStringLiteral("Width")), numberAfter(*root, QStringLiteral("Height")))
                : QRect();
}

std::optional<bool> standsAbove(QStringView upper, QStringView lower)
{
    const std::vector<unsigned long> order = stackingOrder();
    // Windows the window manager does not manage (such as the application's own hidden helpers) have no level.
    const auto levelsOf = [&](QStringView title) {
        // A level is an index into the bottom-first list, so a larger number is nearer the viewer.
        std::vector<long> levels;
        for (const Viewable &window : viewableWindows(title)) {
            if (const auto found = std::ranges::find(order, window.id); found != order.end())
                levels.push_back(found - order.begin());
        }
        return levels;
    };
    const std::vector<long> uppers = levelsOf(upper);
    const std::vector<long> lowers = levelsOf(lower);
    // Two candidates for the upper window would make the question ambiguous, so exactly one is
    // required. With the upper at level 2 and the lowers at 0 and 1 the answer is true; a lower at
    // 3 makes it false.
    if (uppers.size() != 1 || lowers.empty())
        return std::nullopt;
    return std::ranges::all_of(lowers, [&](long level) { return level < uppers.front(); });
}

std::optional<QRect> waitForViewableWindow(QStringView title, std::chrono::milliseconds timeout)
{
    std::optional<QRect> place;
    // Each try overwrites the place, so after a timeout it holds the nullopt of the last look.
    waitFor(timeout, [&] { return (place = viewableWindow(title)).has_value(); });
    return place;
}

bool waitUntilGone(QStringView title, std::chrono::milliseconds timeout)
{
    return waitFor(timeout, [&] { return !viewableWindow(title); });
}

bool drag(QPoint from, QPoint to)
{
    if (!moveTo(from) || !xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }))
        return false;
    // In steps, as a hand moves: a drag and drop answers each position before the next.
    constexpr int steps = 10;
    bool moved = true;
    for (int step = 1; step <= steps && moved; ++step) {
        QThread::msleep(30);
        // Multiplying before dividing makes the last step land exactly on the target, whatever
        // rounding the earlier ones had.
        moved = moveTo(from + (to - from) * step / steps);
    }
    QThread::msleep(200);
    // The button is released before the result of the moves is considered, so a failed move does
    // not leave it held down for later input.
    return xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }) && moved;
}

bool moveTo(QPoint screenPoint)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()) });
}

bool click(Clicks clicks)
{
    // The enumerator's value is the repeat count: Double sends two clicks 60 ms apart.
    return xdotool({ QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(static_cast<int>(clicks)),
                     QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1") });
}

bool clickAt(QPoint screenPoint, Clicks clicks)
{
    return moveTo(screenPoint) && click(clicks);
}

bool rightClick()
{
    return xdotool({ QStringLiteral("click"), QStringLiteral("3") });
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
    // Destroying a running QProcess kills it, which could cut the click off between press and
    // release.
    m_process.waitForFinished(toolTimeout);
}

bool ClickInFlight::given()
{
    return m_process.waitForFinished(toolTimeout) && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

} // namespace Desktop
