/*
 * Answers boxes from two separate queues, one for message boxes and one for input boxes, oldest
 * answer first. Each call is recorded even when its queue is empty.
 */
#include "FakeDialogs.h"

#include <algorithm>

DialogResult FakeDialogs::messageBox(QWidget *, const QString &text, unsigned style, const QString &title)
{
    // Noted before the answer is taken: popping the last one empties the queue and would make an
    // answered box look unscripted.
    const bool scripted = !m_messageBoxAnswers.empty();
    m_messageBoxes.push_back({ text, style, title, scripted });
    if (!scripted)
        return DialogResult::Cancel;
    const DialogResult answer = m_messageBoxAnswers.front();
    m_messageBoxAnswers.pop_front();
    return answer;
}

QString FakeDialogs::inputBox(QWidget *, const QString &prompt, const QString &title, const QString &defaultText,
                              InputMasking masking)
{
    const bool scripted = !m_inputBoxAnswers.empty();
    m_inputBoxes.push_back({ prompt, title, defaultText, masking, scripted });
    if (!scripted)
        return {};
    const QString answer = m_inputBoxAnswers.front();
    m_inputBoxAnswers.pop_front();
    return answer;
}

int FakeDialogs::unscriptedCalls() const
{
    // Generic, because the two kinds of call record share only the scripted field.
    const auto unscripted = [](const auto &call) { return !call.scripted; };
    return static_cast<int>(std::count_if(m_messageBoxes.begin(), m_messageBoxes.end(), unscripted)
                            + std::count_if(m_inputBoxes.begin(), m_inputBoxes.end(), unscripted));
}
