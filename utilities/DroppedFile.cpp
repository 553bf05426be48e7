/*
 * Cuts path and name strings at their last separator, without touching the disk.
 */
#include "DroppedFile.h"

DroppedFile droppedFile(const QString &fullPath)
{
    const qsizetype slash = fullPath.lastIndexOf(u'/');
    QString directory = fullPath.left(slash < 0 ? 0 : slash);
    while (directory.endsWith(u'/'))
        directory.chop(1);
    // "/home/a/x.lzh" gives "/home/a/" and "x.lzh"; "/x.lzh" gives "/", because the emptied
    // directory gets its slash back.
    return { fullPath, directory + u'/', fullPath.mid(slash + 1) };
}

NameParts splitName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return { fileName, {} };
    return { fileName.left(dot), fileName.mid(dot + 1) };
}
