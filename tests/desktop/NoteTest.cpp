// Notes under a window manager: a press alone must leave the pointer to the note, so that its double click
// arrives; a drag moves it; her dialogs and the windows the user opens stand above notes kept on top, and those
// notes above other programs' windows, even while a window of hers is open.
#include "Desktop.h"
#include "DesktopRun.h"
#include "UserSteps.h"

#include <QProcess>
#include <QThread>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

using NoteTest = DesktopRun;

TEST_F(NoteTest, DoubleClickOpensTheEditor)
{
    ASSERT_TRUE(start(withNote()));
    EXPECT_TRUE(UserSteps::openNoteEditor());
}

TEST_F(NoteTest, DragMovesTheNote)
{
    ASSERT_TRUE(start(withNote()));
    const std::optional<QRect> before = Desktop::waitForViewableWindow(UserSteps::noteTitle, 30s);
    ASSERT_TRUE(before);
    const QPoint grip = before->topLeft() + UserSteps::onScreen(UserSteps::noteText.point);
    const QPoint way = UserSteps::onScreen({ -150, 120 });
    ASSERT_TRUE(Desktop::drag(grip, grip + way));

    // The window manager takes the move over once the pointer has gone the drag distance, so the note may lag
    // behind by the first step of the pointer past it.
    const int lag = UserSteps::onScreen({ 40, 0 }).x();
    std::optional<QRect> after;
    for (int tries = 0; tries < 100; ++tries, QThread::msleep(20)) {
        after = Desktop::viewableWindow(UserSteps::noteTitle);
        if (after && (after->topLeft() - before->topLeft() - way).manhattanLength() <= lag)
            break;
    }
    ASSERT_TRUE(after);
    EXPECT_LE((after->topLeft() - before->topLeft() - way).manhattanLength(), lag)
        << "the note went from " << before->x() << "," << before->y() << " to " << after->x() << "," << after->y();
}

// A window of hers that the user opens over a note kept on top, with the note placed where the window opens.
struct OpenedWindow {
    const char *name;
    QStringView title;
    std::function<::testing::AssertionResult()> open;
};

void PrintTo(const OpenedWindow &window, std::ostream *out)
{
    *out << window.name;
}

class HerWindowOverNotesTest : public DesktopRun, public ::testing::WithParamInterface<OpenedWindow> { };

// The note where the settings dialog opens and where the editor is told to open: the middle of the screen.
QStringList noteInTheMiddle()
{
    const QPoint middle = (QPointF(Desktop::screen().center()) / UserSteps::scaleFactor()).toPoint() * 15;
    const QPoint place = middle - QPoint(1500, 600);
    return DesktopRun::withNote(place, place);
}

TEST_P(HerWindowOverNotesTest, StandsAboveTheNote)
{
    ASSERT_TRUE(start(noteInTheMiddle()));
    ASSERT_TRUE(UserSteps::waitForWindow(UserSteps::noteTitle));
    ASSERT_TRUE(GetParam().open());
    std::optional<bool> above;
    for (int tries = 0; tries < 100 && above != true; ++tries, QThread::msleep(20))
        above = Desktop::standsAbove(GetParam().title, UserSteps::noteTitle);
    ASSERT_TRUE(above.has_value()) << "the window manager does not say how it stacks the windows";
    EXPECT_TRUE(*above) << "the note covers the window";
}

INSTANTIATE_TEST_SUITE_P(Windows, HerWindowOverNotesTest,
                         ::testing::Values(OpenedWindow { "Editor", UserSteps::editorTitle, UserSteps::openNoteEditor },
                                           OpenedWindow { "ServiceSettings", UserSteps::serviceSettingsTitle,
                                                          UserSteps::openServiceSettings }),
                         [](const ::testing::TestParamInfo<OpenedWindow> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(NoteTest, ANoteOnTopStandsAboveAnotherProgramWhileHerDialogIsOpen)
{
    ASSERT_TRUE(start(noteInTheMiddle()));
    ASSERT_TRUE(UserSteps::waitForWindow(UserSteps::noteTitle));
    ASSERT_TRUE(UserSteps::openServiceSettings());
    // Another program's window over the middle of the screen, opened after hers.
    const QString otherTitle = u"another program"_qs;
    const QRect screen = Desktop::screen();
    QProcess other;
    other.start(u"xlogo"_qs,
                { u"-geometry"_qs,
                  u"%1x%2+%3+%4"_qs.arg(screen.width() / 2)
                      .arg(screen.height() / 2)
                      .arg(screen.width() / 4)
                      .arg(screen.height() / 4),
                  u"-title"_qs, otherTitle });
    ASSERT_TRUE(Desktop::waitForViewableWindow(otherTitle, 10s));
    std::optional<bool> above;
    for (int tries = 0; tries < 50; ++tries, QThread::msleep(20))
        above = Desktop::standsAbove(UserSteps::noteTitle, otherTitle);
    other.kill();
    other.waitForFinished();
    ASSERT_TRUE(above.has_value()) << "the window manager does not say how it stacks the windows";
    EXPECT_TRUE(*above) << "the other program's window covers the note";
}

} // namespace
