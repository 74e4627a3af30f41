/*
 * Answers each box from the front of the enqueued answers and appends it to the shown list; an
 * OK-only box always answers OK, and a box with choices and nothing queued takes its default,
 * marked unscripted.
 */
#include "ui/ScriptedMessageBox.h"

namespace ui {

Answer ScriptedMessageBox::show(const MessageBoxRequest& request)
{
    Shown entry{request, request.defaultAnswer(), true};
    if (request.buttons() == style::OKOnly) {
        if (!m_answers.empty() && m_answers.front() == Answer::OK)
            m_answers.pop_front();
        entry.answer = Answer::OK;
    } else if (!m_answers.empty()) {
        entry.answer = m_answers.front();
        m_answers.pop_front();
    } else {
        entry.scripted = false;
    }
    m_shown.append(entry);
    return entry.answer;
}

int ScriptedMessageBox::unanswered() const
{
    int n = 0;
    for (const Shown& s : m_shown)
        if (!s.scripted)
            ++n;
    return n;
}

void ScriptedMessageBox::clear()
{
    m_answers.clear();
    m_shown.clear();
    m_beeps = 0;
}

}  // namespace ui
