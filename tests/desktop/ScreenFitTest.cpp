// Every window opens wholly on the screen, whatever the scale factor: places saved at another scale or on a larger
// screen, and a dialog larger than the screen.
#include "Desktop.h"
#include "DesktopRun.h"
#include "UserSteps.h"

#include <QThread>

namespace {

using ScreenFitTest = DesktopRun;

::testing::AssertionResult whollyOnTheScreen(QStringView title)
{
    const QRect screen = Desktop::screen();
    // The window manager may place a window a moment after it appears.
    std::vector<QRect> places;
    for (int tries = 0; tries < 50; ++tries, QThread::msleep(20)) {
        places = Desktop::framedWindowsTitled(title);
        if (!places.empty() && std::ranges::all_of(places, [&](const QRect &place) { return screen.contains(place); }))
            return ::testing::AssertionSuccess();
    }
    if (places.empty())
        return ::testing::AssertionFailure() << "no window \"" << title.toString().toStdString() << "\"";
    const QRect &place = places.front();
    return ::testing::AssertionFailure() << "\"" << title.toString().toStdString() << "\" at " << place.x() << ","
                                         << place.y() << " " << place.width() << "x" << place.height()
                                         << " on a screen of " << screen.width() << "x" << screen.height();
}

// The note is saved on the right and the editor low on a 1280 x 1024 screen at scale 1.
TEST_F(ScreenFitTest, SavedPlacesAndTheSettingsDialogAreWhollyOnTheScreen)
{
    ASSERT_TRUE(start(withNote({ 16500, 300 }, { 300, 11000 })));
    ASSERT_TRUE(UserSteps::waitForWindow(UserSteps::noteTitle));
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::mainTitle));
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::noteTitle));
    ASSERT_TRUE(UserSteps::openNoteEditor());
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::editorTitle));
    ASSERT_TRUE(UserSteps::openServiceSettings());
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::serviceSettingsTitle));
}

// Places saved on a larger screen, beyond the bottom right corner of this one: her window and the calendar come
// back with their frames, title bars included, on the screen.
TEST_F(ScreenFitTest, WindowsSavedBeyondTheCornerComeBackWithTheirFrames)
{
    ASSERT_TRUE(
        start({ u"[pach]"_qs, u"TS8=0"_qs, u"[Sample_FormPos]"_qs, u"FormLeft=99999"_qs, u"FormTop=99999"_qs,
                u"[DAY_FormPos]"_qs, u"FormLeft=99999"_qs, u"FormTop=99999"_qs, u"[DAY_PAS]"_qs, u"DAY1=1"_qs }));
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::mainTitle));
    ASSERT_TRUE(UserSteps::openCalendar());
    EXPECT_TRUE(whollyOnTheScreen(UserSteps::calendarTitle));
}

} // namespace
