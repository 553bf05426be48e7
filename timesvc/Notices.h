#pragma once

#include "NoticeKind.h"

#include <QObject>
#include <QPointer>

#include <array>

class NoticeWindow;
class QWidget;
struct AppContext;

// The four notices, each open at most once, and their mute flags, which last for the run and are kept in the
// settings file under TMER_POS.
class Notices : public QObject, public NoticeBoard {
    Q_OBJECT
public:
    // The notices open on the monitor that herWindow is on.
    Notices(AppContext &context, int &currentCallIndex, const QWidget &herWindow);
    ~Notices() override;

    void show(NoticeKind kind) override;
    // Opens the notice with a message of the caller's (a reminder of a calendar event in the annual call's look).
    void showMessage(NoticeKind kind, const QString &message);
    // Closes every open notice (the program is ending).
    void closeAll();

    NoticeWindow *window(NoticeKind kind) const;
    bool muted(NoticeKind kind) const { return m_muted[index(kind)]; }

    void loadMuteFlags();
    void saveMuteFlags() const;

private:
    static size_t index(NoticeKind kind) { return static_cast<size_t>(kind); }
    QString messageOf(NoticeKind kind) const;

    AppContext &m_context;
    int &m_currentCallIndex;
    const QWidget &m_herWindow;
    std::array<QPointer<NoticeWindow>, noticeKindCount> m_windows;
    std::array<bool, noticeKindCount> m_muted {};
};
