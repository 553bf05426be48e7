#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP (the desktop session ending) and SIGINT (Ctrl+C) into a Qt signal, so the program can run
// its exit sequence instead of dying with unsaved state.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    QSocketNotifier *m_notifier = nullptr;
};
