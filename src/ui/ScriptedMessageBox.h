#pragma once
// A message box that answers from a queue and records every box shown, for tests and headless runs.
// A box with only an OK button needs no scripted answer. A box with choices and an empty queue takes
// its default button and is recorded as unanswered.

#include "ui/MessageBox.h"

#include <QList>
#include <deque>

namespace ui {

class ScriptedMessageBox : public MessageBox {
public:
    struct Shown {
        MessageBoxRequest request;
        Answer answer;
        bool scripted;  // false when the answer was not in the queue
    };

    void enqueue(Answer answer) { m_answers.push_back(answer); }
    Answer show(const MessageBoxRequest& request) override;
    void beep() override { ++m_beeps; }

    const QList<Shown>& shown() const { return m_shown; }
    int beeps() const { return m_beeps; }
    int unanswered() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
    int m_beeps = 0;
};

// Installs a scripted box as the current one for its lifetime.
class ScopedScriptedMessageBox : public ScriptedMessageBox {
public:
    ScopedScriptedMessageBox() { setMessageBox(this); }
    ~ScopedScriptedMessageBox() override { setMessageBox(nullptr); }
    ScopedScriptedMessageBox(const ScopedScriptedMessageBox&) = delete;
    ScopedScriptedMessageBox& operator=(const ScopedScriptedMessageBox&) = delete;
};

}  // namespace ui
