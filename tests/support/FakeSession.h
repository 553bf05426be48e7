#pragma once

#include "platform/ports/Session.h"

#include <vector>

// Records each request to end the session and answers the scripted result (true: the system agreed).
class FakeSession final : public Session {
public:
    bool end(SessionEnd how) override
    {
        m_requests.push_back(how);
        return m_answer;
    }

    void setAnswer(bool answer) { m_answer = answer; }
    const std::vector<SessionEnd> &requests() const { return m_requests; }

private:
    std::vector<SessionEnd> m_requests;
    bool m_answer = true;
};
