// Files dragged from another program and dropped on her, over XDND as a file manager offers them, are taken: the
// action row offers what to do with them, and keep moves them into her storage folder.
#include "Desktop.h"
#include "DesktopRun.h"
#include "ProgramFiles.h"
#include "UserSteps.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using DropTest = DesktopRun;

// Must equal the title DragSource gives its window, or the wait for it runs out.
constexpr QStringView sourceTitle = u"drag source";
constexpr UserSteps::Control keepIcon { UserSteps::mainTitle, { 48, 112 } }; // of the action row
constexpr QStringView confirmationTitle = u"確認しまーす。";

TEST_F(DropTest, FileDraggedFromAnotherProgramIsKept)
{
    // Outside her program directory, so that keeping the file has to move it from one folder to
    // another.
    QTemporaryDir elsewhere;
    const QString dropped = elsewhere.filePath(u"report.txt"_qs);
    ASSERT_TRUE(ProgramFiles::writeFile(dropped, "quarterly figures\r\n"));
    ASSERT_TRUE(start(withNote()));

    const QPoint sourcePlace = Desktop::screen().center();
    QProcess source;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the drag source choose its own Qt platform instead of inheriting one set for the tests;
    // the display still comes from the environment.
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    source.setProcessEnvironment(environment);
    // The arguments are left, top and then the files, so the window's top left corner, not its
    // middle, lands on the centre of the screen.
    source.start(QStringLiteral(TAVISU_DRAG_SOURCE),
                 { QString::number(sourcePlace.x()), QString::number(sourcePlace.y()), dropped });
    const std::optional<QRect> sourceWindow = Desktop::waitForViewableWindow(sourceTitle, 20s);
    ASSERT_TRUE(sourceWindow) << "the drag source did not appear";
    // No wait is needed here, as start has already waited for her window.
    const std::optional<QRect> her = Desktop::viewableWindow(UserSteps::mainTitle);
    ASSERT_TRUE(her);

    ASSERT_TRUE(
        Desktop::drag(sourceWindow->center(), her->topLeft() + UserSteps::onScreen(UserSteps::character.point)));
    // The source exits only when the drag is over: 0 once the drop is finished, 1 if nobody took
    // it.
    ASSERT_TRUE(source.waitForFinished(10000)) << "she did not finish the drop";
    EXPECT_EQ(source.exitCode(), 0) << "she did not take the drop";

    ASSERT_TRUE(UserSteps::clickOn(keepIcon));
    ASSERT_TRUE(UserSteps::waitForWindow(confirmationTitle)) << "the keep icon was not there to click";
    ASSERT_TRUE(Desktop::pressKeys(u"Return"_qs));
    const QString kept = home() + u"FILE_X/report.txt"_qs;
    // Both halves are needed: a copy that left the original behind would not count as a move.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(kept) && !QFileInfo::exists(dropped); }, 20000))
        << "the file did not move into the storage folder";
    EXPECT_EQ(ProgramFiles::contentOf(kept), "quarterly figures\r\n");
}

} // namespace
