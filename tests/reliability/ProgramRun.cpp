/*
 * Starts the built program as a child process with an environment of its own, then watches and
 * ends it through one QProcess. Windows are looked up through Desktop, open and mapped files under
 * the child's entry in /proc. A test first lays out a directory, for example with
 * copyBuiltProgramDirectory(), and hands it to the constructor. Both join names straight onto the
 * path, so it must end in a slash.
 */
#include "ProgramRun.h"

#include "Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

using namespace std::chrono_literals;

ProgramRun::ProgramRun(const QString &programDirectory, ErrorOutput errorOutput, const QStringList &overrides)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program must open real windows on the X server, whatever the test runner sets for headless tests.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("TAVISU_HOME"), programDirectory);
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), programDirectory + QStringLiteral("config"));
    // Set last, so an override wins over the values above. The split is at the first "=": "A=b=c"
    // sets A to "b=c".
    for (const QString &setting : overrides)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    m_process.setProcessEnvironment(environment);
    // ForwardedOutputChannel passes on standard output alone, which leaves standard error in the
    // process's buffer for standardError().
    m_process.setProcessChannelMode(errorOutput == ErrorOutput::Kept ? QProcess::ForwardedOutputChannel
                                                                     : QProcess::ForwardedChannels);
    m_process.start(programDirectory + QStringLiteral("tavisu"), {});
    // A failed start is not reported here: isRunning() is then false and describe() gives the
    // reason.
    m_process.waitForStarted();
}

ProgramRun::~ProgramRun()
{
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ProgramRun::waitForWindow(const QString &title, std::chrono::milliseconds timeout)
{
    // The deadline is checked before the first look, so a timeout of zero gives false even when
    // the window is there.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && isRunning()) {
        if (Desktop::viewableWindow(title))
            return true;
        QThread::msleep(10);
    }
    return false;
}

void ProgramRun::terminate()
{
    m_process.terminate();
}

void ProgramRun::interrupt()
{
    ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
}

void ProgramRun::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

std::optional<int> ProgramRun::waitForExit(std::chrono::milliseconds timeout)
{
    // waitForFinished() also returns false for a process that has already ended, so it is asked
    // only while the program runs.
    if (isRunning() && !m_process.waitForFinished(static_cast<int>(timeout.count())))
        return std::nullopt;
    if (m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

std::string ProgramRun::describe() const
{
    if (isRunning())
        return "the program runs";
    if (m_process.error() == QProcess::FailedToStart)
        return "the program did not start: " + m_process.errorString().toStdString();
    if (m_process.exitStatus() == QProcess::CrashExit)
        return "the program was ended by a signal";
    return "the program ended with exit code " + std::to_string(m_process.exitCode());
}

QByteArray ProgramRun::standardError()
{
    // Reading empties the buffer: a second call returns only what was written since the first.
    return m_process.readAllStandardError();
}

QStringList ProgramRun::openFiles() const
{
    QStringList paths;
    // QDir::System keeps links whose target is no real path, such as sockets, pipes and deleted
    // files.
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(m_process.processId()));
    for (const QString &descriptor : descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        paths << QFile::symLinkTarget(descriptors.filePath(descriptor));
    return paths;
}

QStringList ProgramRun::mappedFiles() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    // address perms offset device inode path
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The columns before the path hold no slash, so the first one starts it. Anonymous memory
        // and entries such as [heap] have none and are left out.
        const qsizetype path = line.indexOf('/');
        if (path >= 0)
            paths << QString::fromLocal8Bit(line.mid(path));
    }
    // A library is mapped in several pieces, each with a line of its own.
    paths.removeDuplicates();
    return paths;
}

bool copyBuiltProgramDirectory(const QString &destination)
{
    const QString source = qEnvironmentVariable("TAVISU_PROGRAM_DIR");
    if (source.isEmpty() || !QFileInfo(source + QStringLiteral("/tavisu")).isExecutable())
        return false;
    QDirIterator entries(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = destination + QDir(source).relativeFilePath(entry.filePath());
        // A file may come before its folder's own entry, so its folder is made first.
        // QFile::copy() does not overwrite: a file already at the target ends the copy with false.
        const bool copied = entry.isDir()
            ? QDir().mkpath(target)
            : QDir().mkpath(QFileInfo(target).path()) && QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    // A settings file or lock left in the build's directory by a manual run is no part of a fresh directory.
    QFile::remove(destination + QStringLiteral("TAVISUP.INI"));
    QFile::remove(destination + QStringLiteral("TAVISUP.lock"));
    return true;
}
