#pragma once

#include "platform/ports/Dialogs.h"

#include <deque>
#include <vector>

struct MessageBoxCall {
    QString text;
    unsigned style;
    QString title;
    bool scripted; // false when no answer was queued and the box answered Cancel
};

struct InputBoxCall {
    QString prompt;
    QString title;
    QString defaultText;
    InputMasking masking;
    bool scripted; // false when no answer was queued and the box answered ""
};

// Answers each message box and input box with the next queued answer and records what it was asked. A box with
// no queued answer answers Cancel or "" and is recorded as unscripted, so tests see unexpected boxes.
class FakeDialogs final : public Dialogs {
public:
    DialogResult messageBox(QWidget *parent, const QString &text, unsigned style, const QString &title) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText = {},
                     InputMasking masking = InputMasking::Plain) override;

    void answerNextMessageBox(DialogResult answer) { m_messageBoxAnswers.push_back(answer); }
    void answerNextInputBox(const QString &answer) { m_inputBoxAnswers.push_back(answer); }

    const std::vector<MessageBoxCall> &messageBoxes() const { return m_messageBoxes; }
    const std::vector<InputBoxCall> &inputBoxes() const { return m_inputBoxes; }
    // Boxes of either kind that found no queued answer.
    int unscriptedCalls() const;

private:
    std::deque<DialogResult> m_messageBoxAnswers;
    std::deque<QString> m_inputBoxAnswers;
    std::vector<MessageBoxCall> m_messageBoxes;
    std::vector<InputBoxCall> m_inputBoxes;
};
