#pragma once

#include <QObject>
#include <QString>

class UtilityHost;
struct AppContext;

// Shutting the computer down or restarting it from the management panel, and the timed exit: a time of day at
// which she shuts it down by herself, which a password can lock.
class TimedExit : public QObject {
    Q_OBJECT
public:
    TimedExit(AppContext &context, UtilityHost &host);

    // "TMER_END": the exit time survives a restart only together with a password.
    void loadState();
    void saveState() const;

    // Left button on the shut-down icon.
    void shutDown();
    // Any other button on the shut-down icon.
    void setExitTime();
    void restart();
    // A click on the star: cancel, lock or release.
    void passwordDialog();
    // Every 500 ms, before the alarm and the scheduler: shut down when the minute has come, blink the star.
    void tick();
    // While a timed exit is set or locked the star moves on every tick.
    bool markerMoves() const { return locked() || !exitTimeText().isEmpty(); }

    const QString &exitTime() const { return m_exitTime; }
    bool locked() const { return !m_password.isEmpty(); }
    // What the exit-time label and the star label after it show.
    QString exitTimeText() const;
    QString markerText() const;

signals:
    void labelsChanged();

private:
    void cancelTimedExit();
    void lock();
    void release();
    void message(const QString &text);

    AppContext &m_context;
    UtilityHost &m_host;
    QString m_exitTime; // "hh:mm:ss", empty, or a rejected answer that never matches the clock
    QString m_password; // a digest, or empty
    bool m_exitFired = false;
    bool m_starFilled = false;
};
