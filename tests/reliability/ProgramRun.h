#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>

// The real program started on a program directory, on the X server of $DISPLAY, with silent sound. Its standard
// error goes to the test's, or is kept for the test to read. `environment` ("NAME=value") is set over the rest.
class ProgramRun {
public:
    enum class ErrorOutput { Forwarded, Kept };
    explicit ProgramRun(const QString &programDirectory, ErrorOutput errorOutput = ErrorOutput::Forwarded,
                        const QStringList &environment = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Whether a viewable window with this title appeared before the timeout, while the program ran.
    bool waitForWindow(const QString &title, std::chrono::milliseconds timeout);

    void terminate(); // SIGTERM, as a desktop session sends at logout
    void interrupt(); // SIGINT, as Ctrl+C in the terminal that started her sends
    void kill(); // SIGKILL

    // The exit code once the program ended by itself; nullopt when a signal ended it or it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Whether it runs, or how it ended, for a failure message.
    std::string describe() const;
    // The paths of the files the program has open now, as /proc names them: a file made without a name (a save
    // in progress) is "folder/#inode (deleted)".
    QStringList openFiles() const;
    // The paths of the files mapped into its memory now, its libraries among them, each once.
    QStringList mappedFiles() const;
    // What it wrote to standard error, when that is kept.
    QByteArray standardError();

private:
    QProcess m_process;
};

// The directory the build laid out (TAVISU_PROGRAM_DIR), copied to `destination` for a test to damage or run.
bool copyBuiltProgramDirectory(const QString &destination);
