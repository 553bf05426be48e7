#pragma once

#include "DroppedFile.h"
#include "UtilityHost.h"
#include "platform/ports/Archiver.h"

#include <QPoint>

#include <vector>

class FileList;
struct AppContext;

// Files dropped on her and the action row that offers what to do with them: burn (delete), keep (move into the
// storage folder), peek (each file's first line) and, for an LZH archive, extract.
class FileDrop {
public:
    // The widest window that still takes a drop.
    static constexpr int plainWidth = 1950;
    static constexpr int peekWidth = 6770;

    FileDrop(AppContext &context, UtilityHost &host, FileList &list);

    // A drop is taken only while the window is in its plain state: narrow, no panel open, no action row showing.
    bool dropWelcome();
    void filesDropped(const QStringList &paths);
    void burn();
    void keep();
    void peek();
    void extract();
    // The panels were switched while the action row waited: it goes.
    void cancelDrop();
    // Start-up: waits for another user of the archiver and sets its modes.
    void prepareArchiver();

    const std::vector<DroppedFile> &files() const { return m_files; }

private:
    static QPoint iconPlace(ActionIcon icon);
    // The four icons go, the side area closes.
    void closeActionRow();
    void showIcon(ActionIcon icon);
    void hideIcon(ActionIcon icon);
    bool iconShown(ActionIcon icon);
    bool narrow() const;
    bool confirm(const QString &question);
    void moveIntoStorage();
    ReplaceAnswer askReplace(const QString &archivePath, const ExistingTarget &target);

    AppContext &m_context;
    UtilityHost &m_host;
    FileList &m_list;
    std::vector<DroppedFile> m_files;
    bool m_dropPending = false;
};
