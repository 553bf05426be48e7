// Files dragged from another program and dropped on her, over XDND as a file manager offers them, are taken.
#include "Desktop.h"
#include "DesktopRun.h"
#include "ProgramFiles.h"
#include "UserSteps.h"

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using DropTest = DesktopRun;

constexpr QStringView sourceTitle = u"drag source";

TEST_F(DropTest, FileDraggedFromAnotherProgramIsTaken)
{
    QTemporaryDir elsewhere;
    const QString dropped = elsewhere.filePath(u"report.txt"_qs);
    ASSERT_TRUE(ProgramFiles::writeFile(dropped, "quarterly figures\r\n"));
    ASSERT_TRUE(start(withNote()));

    const QPoint sourcePlace = Desktop::screen().center();
    QProcess source;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    source.setProcessEnvironment(environment);
    source.start(QStringLiteral(TAVISU_DRAG_SOURCE),
                 { QString::number(sourcePlace.x()), QString::number(sourcePlace.y()), dropped });
    const std::optional<QRect> sourceWindow = Desktop::waitForViewableWindow(sourceTitle, 20s);
    ASSERT_TRUE(sourceWindow) << "the drag source did not appear";
    const std::optional<QRect> her = Desktop::viewableWindow(UserSteps::mainTitle);
    ASSERT_TRUE(her);

    ASSERT_TRUE(
        Desktop::drag(sourceWindow->center(), her->topLeft() + UserSteps::onScreen(UserSteps::character.point)));
    ASSERT_TRUE(source.waitForFinished(10000));
    EXPECT_EQ(source.exitCode(), 0) << "she did not take the drop";
}

} // namespace
