#pragma once

#include <QString>

// One file handed to her: the full path, its folder (ending in exactly one "/") and its name.
struct DroppedFile {
    QString fullPath;
    QString directory;
    QString fileName;
};

DroppedFile droppedFile(const QString &fullPath);

struct NameParts {
    QString baseName;
    QString extension; // without the dot; empty for a name without one
};

// Splits at the last "." so "photos.2024.lzh" is an LZH archive.
NameParts splitName(const QString &fileName);
