#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <chrono>
#include <optional>
#include <vector>

// The X server of $DISPLAY as a user meets it: where the windows are, and the pointer and the keyboard, whose
// input goes through the server's test extension (xdotool) as if a person gave it.
namespace Desktop {

// The place on the screen of a viewable top-level window with exactly this title.
std::optional<QRect> viewableWindow(QStringView title);
// The place of every viewable window with this title, with the frame the window manager gave it.
std::vector<QRect> framedWindowsTitled(QStringView title);
// What xprop says, given these arguments (a format and a property), of the first viewable window with this title;
// nullopt when there is none.
std::optional<QString> windowProperty(QStringView title, const QStringList &xpropArguments);
// The whole screen of the X server.
QRect screen();
std::optional<QRect> waitForViewableWindow(QStringView title, std::chrono::milliseconds timeout);
bool waitUntilGone(QStringView title, std::chrono::milliseconds timeout);

// Whether the one viewable window titled `upper` stands above every viewable window titled `lower` in the window
// manager's stacking; nullopt when the windows are not there or the window manager does not say.
std::optional<bool> standsAbove(QStringView upper, QStringView lower);

enum class Clicks { Single = 1, Double = 2 };

bool moveTo(QPoint screenPoint);
// Clicks the left button where the pointer is.
bool click(Clicks clicks = Clicks::Single);
bool clickAt(QPoint screenPoint, Clicks clicks = Clicks::Single);
// Clicks the right button where the pointer is.
bool rightClick();
// Presses the left button at `from`, moves the pointer to `to` in steps and releases it there.
bool drag(QPoint from, QPoint to);
// Types plain ASCII text into the window that has the keyboard.
bool type(const QString &text);
// Presses a key combination written as xdotool names it ("ctrl+Home").
bool pressKeys(const QString &keys);

// A left click where the pointer is, given while the caller goes on, as a user's click may come at any moment:
// xdotool gives it from a process of its own, which is waited for at the latest when the click is destroyed.
class ClickInFlight {
public:
    ClickInFlight();
    ~ClickInFlight();
    ClickInFlight(const ClickInFlight &) = delete;
    ClickInFlight &operator=(const ClickInFlight &) = delete;

    // Waits until the click is given; whether xdotool gave it.
    bool given();

private:
    QProcess m_process;
};

} // namespace Desktop
