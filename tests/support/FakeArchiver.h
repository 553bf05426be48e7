#pragma once

#include "platform/ports/Archiver.h"

#include <QStringList>

// Records the archiver calls in order ("lha x …", "setCursorMode 1") and answers from a script: the result of the
// next commands, how many times getRunning says busy, and the modes it reports until they are set.
class FakeArchiver final : public Archiver {
public:
    ArchiverResult lha(const QString &commandLine, const ReplaceQuestion &) override
    {
        m_calls << QStringLiteral("lha ") + commandLine;
        return m_result;
    }
    int getRunning() override
    {
        m_calls << QStringLiteral("getRunning");
        return m_busyAnswers > 0 ? m_busyAnswers-- : 0;
    }
    int getBackGroundMode() override { return m_backgroundMode; }
    void setBackGroundMode(int mode) override { record(QStringLiteral("setBackGroundMode"), m_backgroundMode, mode); }
    int getCursorMode() override { return m_cursorMode; }
    void setCursorMode(int mode) override { record(QStringLiteral("setCursorMode"), m_cursorMode, mode); }
    int getCursorInterval() override { return m_cursorInterval; }
    void setCursorInterval(int milliseconds) override
    {
        record(QStringLiteral("setCursorInterval"), m_cursorInterval, milliseconds);
    }

    void setResult(const ArchiverResult &result) { m_result = result; }
    void setBusyAnswers(int count) { m_busyAnswers = count; }
    void setModes(int background, int cursor, int interval)
    {
        m_backgroundMode = background;
        m_cursorMode = cursor;
        m_cursorInterval = interval;
    }
    const QStringList &calls() const { return m_calls; }

private:
    void record(const QString &name, int &slot, int value)
    {
        m_calls << name + u' ' + QString::number(value);
        slot = value;
    }

    QStringList m_calls;
    ArchiverResult m_result;
    int m_busyAnswers = 0;
    int m_backgroundMode = 0;
    int m_cursorMode = 1;
    int m_cursorInterval = 80;
};
