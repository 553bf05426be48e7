#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <vector>

class FileList;
class QFrame;
class ReleaseLabel;
class UtilityHost;
struct AppContext;

// The storage panel's file operations: the listing of the storage folder, burning stored files, and copying them
// to the destination shown in the panel's label (a right click there picks it in the directory chooser).
class StoragePanel : public QObject {
    Q_OBJECT
public:
    static constexpr QPoint framePlace { 33, 96 };
    static constexpr QPoint labelPlace { 35, 100 };

    StoragePanel(AppContext &context, UtilityHost &host, FileList &list);

    QFrame *destinationFrame() const { return m_frame; }
    ReleaseLabel *destinationLabel() const { return m_label; }

    // "FILE_CP" / "FILE_1", read at start-up and written in the exit sequence.
    void loadState();
    void saveState() const;

    // As the panel opens: lists the storage folder; the first opening lays out the destination label too.
    void fillStorageList();
    void burn();
    void destinationReleased(Qt::MouseButton button);

    const QString &copyDestination() const { return m_copyDestination; }

private:
    void chooseDestination();
    void copyOut();
    // Copies one entry; false when the copies stop. `lastError` takes the error number of a failure.
    bool copyEntry(const QString &source, int &lastError);
    void showDestination();

    AppContext &m_context;
    UtilityHost &m_host;
    FileList &m_list;
    QFrame *m_frame;
    ReleaseLabel *m_label;
    std::vector<QString> m_paths; // the full path of each row of the list
    QString m_copyDestination;
    bool m_destinationLaidOut = false;
};
