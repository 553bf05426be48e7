/*
 * Finds the directory anew at each call and ensures its closing slash, because settingsPathIn
 * joins the file name without adding one.
 */
#include "ProgramDirectory.h"

#include <QCoreApplication>

QString programDirectory()
{
    QString directory = qEnvironmentVariable("TAVISU_HOME");
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath();
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory;
}

QString settingsPathIn(const QString &programDirectory)
{
    return programDirectory + QStringLiteral("TAVISUP.INI");
}
