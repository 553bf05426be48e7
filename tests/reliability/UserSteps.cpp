/*
 * Plays a user's actions on the real windows through Desktop and returns a gtest result that says
 * which step failed. Steps build on each other: clickOn points first, pointing waits for the
 * window, and the opening steps click and then wait for the window or width they expect. A failed
 * step is returned at once, so later input never goes to a window that did not come. No state is
 * kept between calls.
 */
#include "UserSteps.h"

#include "Desktop.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

// Windows come after the greeting at the latest, which a sanitizer build makes slow.
constexpr auto windowTimeout = 30s;
// Two clicks on one spot closer in time than this would make a double click.
constexpr auto betweenClicks = 700ms;

std::string text(QStringView title)
{
    return title.toString().toStdString();
}

} // namespace

namespace UserSteps {

double scaleFactor()
{
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    // An unset, unreadable, zero or negative factor counts as 1.
    return given && scale > 0 ? scale : 1;
}

QPoint onScreen(QPoint layoutPoint)
{
    // At a factor of 1.5 the panel button's (104, 7) becomes (156, 10.5), rounded to (156, 11).
    return (QPointF(layoutPoint) * scaleFactor()).toPoint();
}

::testing::AssertionResult waitForWindow(QStringView title)
{
    if (!Desktop::waitForViewableWindow(title, windowTimeout))
        return ::testing::AssertionFailure() << "no window \"" << text(title) << "\" appeared";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pointAt(const Control &control)
{
    const std::optional<QRect> window = Desktop::waitForViewableWindow(control.window, windowTimeout);
    if (!window)
        return ::testing::AssertionFailure() << "no window \"" << text(control.window) << "\" to point into";
    // Just the offset inside the window is scaled; the window's corner is used as Desktop reports
    // it.
    if (!Desktop::moveTo(window->topLeft() + onScreen(control.point)))
        return ::testing::AssertionFailure() << "xdotool could not move the pointer";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult clickOn(const Control &control)
{
    if (::testing::AssertionResult pointed = pointAt(control); !pointed)
        return pointed;
    if (!Desktop::click())
        return ::testing::AssertionFailure() << "xdotool could not click";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult openCalendar()
{
    if (::testing::AssertionResult clicked = clickOn(panelButton); !clicked)
        return clicked;
    // No pause is needed after the panel button, as this click lands on another spot.
    if (::testing::AssertionResult clicked = clickOn(calendarIcon); !clicked)
        return clicked;
    return waitForWindow(calendarTitle);
}

::testing::AssertionResult openStoragePanel()
{
    // The width is read once, before the clicks, as the measure for the widening. The main window
    // must already be visible, or there is nothing to compare with and the step ends in its
    // failure.
    const std::optional<QRect> narrow = Desktop::viewableWindow(mainTitle);
    for (int panel = 1; panel <= 4; ++panel) {
        if (::testing::AssertionResult clicked = clickOn(panelButton); !clicked)
            return clicked;
        // All four clicks hit the same spot, so each needs its distance in time from the one
        // before.
        std::this_thread::sleep_for(betweenClicks);
    }
    const auto deadline = std::chrono::steady_clock::now() + windowTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<QRect> window = Desktop::viewableWindow(mainTitle);
        // The fourth click returns before the window has its new size, so the width is polled
        // until it exceeds the first one.
        if (narrow && window && window->width() > narrow->width())
            return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "the main window did not widen for the storage panel";
}

::testing::AssertionResult openServiceSettings()
{
    if (::testing::AssertionResult pointed = pointAt(character); !pointed)
        return pointed;
    // The right click goes wherever the pointer stands, which is why pointAt comes first.
    if (!Desktop::rightClick())
        return ::testing::AssertionFailure() << "xdotool could not right-click";
    return waitForWindow(serviceSettingsTitle);
}

::testing::AssertionResult openNoteEditor()
{
    // The main window bears the program's name as its title for a moment before her name; once it has hers,
    // only notes are titled so.
    if (::testing::AssertionResult shown = waitForWindow(mainTitle); !shown)
        return shown;
    const std::optional<QRect> note = Desktop::waitForViewableWindow(noteText.window, windowTimeout);
    if (!note)
        return ::testing::AssertionFailure() << "no note window appeared";
    // Both clicks are asked for in one call; two clickOn steps could fall too far apart to count
    // as a double click.
    if (!Desktop::clickAt(note->topLeft() + onScreen(noteText.point), Desktop::Clicks::Double))
        return ::testing::AssertionFailure() << "xdotool could not double-click";
    return waitForWindow(editorTitle);
}

::testing::AssertionResult typeAtStart(const Control &textBox, const QString &text)
{
    if (::testing::AssertionResult clicked = clickOn(textBox); !clicked)
        return clicked;
    // The click puts the cursor wherever it hit, so ctrl+Home moves it to the start. If that key
    // fails, nothing is typed. Inside this function `text` is the string to type and hides the
    // helper of that name.
    if (!Desktop::pressKeys(QStringLiteral("ctrl+Home")) || !Desktop::type(text))
        return ::testing::AssertionFailure() << "xdotool could not type";
    return ::testing::AssertionSuccess();
}

} // namespace UserSteps
