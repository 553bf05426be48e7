#pragma once

#include <QString>

// The first text line of a file, for peeking at it: read as UTF-8 when it is (or has a byte-order mark), else as
// code page 932. Only the first kilobyte is looked at; a file that cannot be read gives an empty line.
QString firstTextLine(const QString &path);
