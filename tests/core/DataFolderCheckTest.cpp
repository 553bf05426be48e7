/*
 * Runs the data folder check against real paths below a temporary directory, and its message
 * against fake dialogs. For each row of the table, problem() is called and then the disk is looked
 * at, so that the text it returns and the state it leaves behind have to agree. The last test
 * needs no folder: it hands a path and a reason to tell() and compares the one box that was
 * recorded.
 */
#include "core/DataFolderCheck.h"
#include "platform/ports/Dialogs.h"
#include "tests/support/FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char *name;
    const char *fileMade; // a plain file made below the scratch folder first, or null
    const char *folder;
    // Empty when the folder can be used; otherwise the exact text the check has to return.
    const char *problem;
};

class DataFolderCheckTest : public ::testing::TestWithParam<FolderCase> { };

TEST_P(DataFolderCheckTest, SaysWhyTheFolderCannotHoldHerFiles)
{
    const QTemporaryDir scratch;
    if (const char *made = GetParam().fileMade) {
        QFile file(scratch.filePath(QString::fromUtf8(made)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString folder = scratch.filePath(QString::fromUtf8(GetParam().folder)) + u'/';
    EXPECT_EQ(DataFolderCheck::problem(folder), QString::fromUtf8(GetParam().problem));
    // An empty expected text starts with the null terminator, so `!*` is true for it and the
    // folder must exist by now. For "Missing" this means problem() itself made both levels of
    // new/tavisu.
    EXPECT_EQ(QFileInfo(folder).isDir(), !*GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderCheckTest,
    ::testing::Values(FolderCase { "Missing", nullptr, "new/tavisu", "" }, FolderCase { "Present", nullptr, ".", "" },
                      FolderCase { "AFile", "tavisu", "tavisu", "同じ名前のファイルがあり、フォルダを作れません。" },
                      FolderCase { "BelowAFile", "share", "share/tavisu",
                                   "同じ名前のファイルがあり、フォルダを作れません。" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataFolderCheck, TellsTheFolderAndTheReasonInABox)
{
    FakeDialogs dialogs;
    DataFolderCheck::tell(dialogs, u"/home/mio/.local/share/tavisu/"_qs, u"書き込みが許可されていません。"_qs);
    ASSERT_EQ(dialogs.messageBoxes().size(), 1u);
    const MessageBoxCall &box = dialogs.messageBoxes().front();
    EXPECT_EQ(box.text,
              u"データ フォルダ「/home/mio/.local/share/tavisu/」を使えません。\r\n"
              u"書き込みが許可されていません。\r\n設定もメモも保存されません。"_qs);
    EXPECT_EQ(box.title, u"注意"_qs);
    EXPECT_EQ(box.style, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

} // namespace
