/*
 * Builds the text of the overwrite question, setting source and target one above the other with
 * size and time.
 */
#include "OverwritePrompt.h"

namespace {

QString sizeAndTime(const FileOperations::Facts &facts)
{
    // 1200 bytes at three past nine gives " 1200ﾊﾞｲﾄ 2024/01/05 9:03:00"; the hour is not padded.
    return u' ' + QString::number(facts.size) + QStringLiteral("ﾊﾞｲﾄ ")
        + facts.modified.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

} // namespace

QString overwritePromptText(const QString &sourcePath, const FileOperations::Facts &source, const QString &targetPath,
                            const FileOperations::Facts &target, const QString &buttonLine)
{
    return QStringLiteral("指定されたファイル はすでに存在しています｡") + QStringLiteral("\n\n")
        + QStringLiteral(" From : ") + sourcePath + u'\n' + sizeAndTime(source) + u'\n' + QStringLiteral(" TO : ")
        + targetPath + u'\n' + sizeAndTime(target) + QStringLiteral("\n\n") + buttonLine;
}
