#pragma once

enum class SessionEnd { PowerOff, Reboot };

// Ending the computer's session.
class Session {
public:
    virtual ~Session() = default;
    // Returns false when the system refused or could not be asked.
    virtual bool end(SessionEnd how) = 0;
};
