#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <memory>

class CdPanel;
class FileDrop;
class FileList;
class QLabel;
class ReleaseLabel;
class ResourceDisplay;
class StoragePanel;
class TimedExit;
class UtilityHost;
struct AppContext;

// The desktop utilities as the main window uses them: the drop on her and its action row, the storage panel,
// the timed exit and the shut-down and restart icons, the CD panel and the resource display. The hub forwards
// its hooks and icon clicks here and places the controls below on their panels.
class DesktopUtilities : public QObject {
    Q_OBJECT
public:
    static constexpr QPoint exitTimeLabelPlace { 0, 98 };
    static constexpr QPoint markerLabelPlace { 0, 110 };

    // The controls are made as children of the host's window.
    DesktopUtilities(AppContext &context, UtilityHost &host);
    ~DesktopUtilities() override;

    // Start-up and exit sequence: the copy destination and the timed exit's time and password.
    void loadState();
    void saveState() const;
    void prepareArchiver();
    void setResourceWarningLevel(int percent);
    void startResourceTimer();
    void activated();
    void fillStorageList();
    bool dropWelcome();
    void filesDropped(const QStringList &paths);
    // The first step of every scheduler tick; says whether the star moves on the next.
    bool timedExitTick();
    // The panels were switched while a drop waited for an action: its row goes.
    void cancelDrop();

    // Icon clicks.
    void burnClicked();
    void keepClicked();
    void peekClicked();
    void extractClicked();
    void exitClicked();
    void exitOtherButtonClicked();
    void restartClicked();

    // Controls for the panels: the CD panel's bar and toggle, the storage panel's destination frame and label,
    // the management panel's exit-time and star labels and the three resource labels. The file list is placed
    // in the side area already.
    QWidget *cdControl() const;
    QWidget *cdToggle() const;
    QWidget *destinationFrame() const;
    QWidget *destinationLabel() const;
    QLabel *exitTimeLabel() const { return m_exitTimeLabel; }
    ReleaseLabel *markerLabel() const { return m_markerLabel; }
    QWidget *resourceLabel(int index) const;
    static QPoint resourceLabelPlace(int index);

    FileList &fileList() { return *m_fileList; }
    FileDrop &drop() { return *m_drop; }
    StoragePanel &storage() { return *m_storage; }
    TimedExit &timedExit() { return *m_timedExit; }
    ResourceDisplay &resources() { return *m_resources; }
    CdPanel &cd() { return *m_cd; }

signals:
    // The exit time, the lock or the star changed.
    void timedExitChanged();

private:
    void refreshExitLabels();

    UtilityHost &m_host;
    FileList *m_fileList;
    QLabel *m_exitTimeLabel;
    ReleaseLabel *m_markerLabel;
    std::unique_ptr<FileDrop> m_drop;
    std::unique_ptr<StoragePanel> m_storage;
    std::unique_ptr<TimedExit> m_timedExit;
    std::unique_ptr<ResourceDisplay> m_resources;
    std::unique_ptr<CdPanel> m_cd;
};
