#pragma once

#include "platform/ports/CdAudio.h"

#include <map>
#include <vector>

// Records the device type and the commands in order, answers each command with its scripted error message (none
// unless told), and reports whatever mode and start position the test set.
class FakeCdAudio final : public CdAudio {
public:
    void setDeviceType(const QString &type) override { m_deviceType = type; }
    QString execute(CdCommand command) override
    {
        m_commands.push_back(command);
        const auto error = m_errors.find(command);
        return error == m_errors.end() ? QString() : error->second;
    }
    CdMode mode() override { return m_mode; }
    int start() override { return m_start; }
    int position() override { return m_to; }
    void setTo(int position) override { m_to = position; }

    void setError(CdCommand command, const QString &message) { m_errors[command] = message; }
    void setMode(CdMode mode) { m_mode = mode; }
    void setStart(int start) { m_start = start; }
    const QString &deviceType() const { return m_deviceType; }
    const std::vector<CdCommand> &commands() const { return m_commands; }
    int to() const { return m_to; }

private:
    QString m_deviceType;
    std::vector<CdCommand> m_commands;
    std::map<CdCommand, QString> m_errors;
    CdMode m_mode = CdMode::NotOpen;
    int m_start = 0;
    int m_to = -1;
};
