#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A path split the way the program splits dropped and chosen file names, aware of Shift-JIS double-byte
// characters: a trail byte equal to "\" or "." never counts as a separator.
struct PathParts {
    QByteArray directory; // everything up to and including the last separator ("\" or "/")
    QByteArray fileName; // the rest
    QByteArray baseName; // fileName up to the last "."
    QByteArray extension; // from the last "." of fileName on, including it; empty when there is none
};

PathParts splitPath(QByteArrayView path);
