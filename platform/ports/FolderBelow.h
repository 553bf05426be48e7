#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A destination folder and what is put below it, reached one name at a time from the folder's descriptor without
// following a symbolic link: a link already below the destination (to a folder elsewhere, or standing where a file
// goes) is never gone through, so nothing lands outside it. The destination's own path is the user's choice and
// is followed as given. The folders it made are remembered, so that a failed extraction can take away the ones
// still empty.
class FolderBelow {
public:
    FolderBelow() = default;
    FolderBelow(const FolderBelow &) = delete;
    FolderBelow &operator=(const FolderBelow &) = delete;
    ~FolderBelow();

    // Opens the destination, making the folders of its path that are missing. 0 or the errno.
    int open(const QString &destination);
    // The folder `parts` below the destination, made where missing, as a descriptor the caller closes; -1 with the
    // errno in `error` (ELOOP when a part is a link, ENOTDIR when it is a file).
    int openFolder(const QStringList &parts, int &error);
    // Removes the folders made here that are still empty, deepest first.
    void removeEmptyMade();

    int descriptor() const { return m_folder; }

private:
    enum class Make { No, Yes };
    int walk(const QStringList &parts, Make make, int &error);

    int m_folder = -1;
    std::vector<QByteArray> m_madeOnTheWay; // folders of the destination's own path, as paths
    std::vector<QStringList> m_madeBelow; // folders below it, as their parts
};
