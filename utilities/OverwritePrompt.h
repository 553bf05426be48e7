#pragma once

#include "FileOperations.h"

#include <QString>

// The question asked before a file replaces another of the same name: both paths with their sizes and times,
// then the line that names the buttons.
QString overwritePromptText(const QString &sourcePath, const FileOperations::Facts &source, const QString &targetPath,
                            const FileOperations::Facts &target, const QString &buttonLine);
