#pragma once

#include "platform/ports/Shell.h"

#include <QStringList>

// Records the command lines run and the paths opened; both answer the scripted result (true by default).
class FakeShell final : public Shell {
public:
    bool run(const QString &commandLine) override
    {
        m_commandLines.append(commandLine);
        return m_result;
    }
    bool open(const QString &path) override
    {
        m_openedPaths.append(path);
        return m_result;
    }

    void setResult(bool result) { m_result = result; }
    const QStringList &commandLines() const { return m_commandLines; }
    const QStringList &openedPaths() const { return m_openedPaths; }

private:
    QStringList m_commandLines;
    QStringList m_openedPaths;
    bool m_result = true;
};
