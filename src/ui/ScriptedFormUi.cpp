/*
 * Answers forms from per-kind queues. runForm takes one answer after another and enters it, until
 * the form is confirmed, a cancel comes up, or a field keeps the focus, which starts the next try.
 * next records a call before the answer is entered. finish and the refusal then fill in that same
 * last call, so they must follow next.
 */
#include "ui/ScriptedFormUi.h"

#include "ui/DialogForm.h"
#include "value/Error.h"

namespace ui {

namespace {

// Enters the answer's values in the form's entry order; the name of the field that kept the focus,
// or "".
QString enter(DialogForm& form, const QVariantMap& values)
{
    // All names are checked first, so an unknown one fails before any field has changed.
    for (auto it = values.begin(); it != values.end(); ++it)
        form.field(it.key()); // error 5 for an unknown name, before anything is entered
    for (const QString& name : form.entryOrder(values)) {
        const FormField& field = form.field(name);
        // A disabled or hidden field raises error 5 at once; the fields entered before it keep
        // their values.
        if (!field.enabled || !form.shown(field))
            throw value::Error(value::err::InvalidProcedureCall,
                QStringLiteral("Das Feld %1.%2 nimmt keine Eingabe an.").arg(form.kind(), name));
        // A true from answer confirms the form; the rest of the answer is not entered and no
        // validate runs.
        if (form.answer(name, DialogForm::answerFor(values, name)))
            return QString();
        // A false validate means the field keeps the focus: the remaining values are dropped and
        // its name is returned.
        if (!form.validate(name))
            return name;
    }
    return QString();
}

} // namespace

void ScriptedFormUi::enqueue(const QString& kind, ScriptedAnswer answer)
{
    m_queues[kind].push_back(std::move(answer));
}

QList<ScriptedCall> ScriptedFormUi::callsOf(const QString& kind) const
{
    QList<ScriptedCall> calls;
    for (const ScriptedCall& call : m_calls)
        if (call.kind == kind)
            calls.append(call);
    return calls;
}

int ScriptedFormUi::pending(const QString& kind) const
{
    if (!kind.isEmpty())
        return int(m_queues.value(kind).size());
    int count = 0;
    for (const auto& queue : m_queues)
        count += int(queue.size());
    return count;
}

void ScriptedFormUi::clear()
{
    m_queues.clear();
    m_calls.clear();
}

ScriptedAnswer ScriptedFormUi::next(const QString& kind, const QString& caption, const QVariantMap& shown)
{
    ScriptedCall call;
    call.kind = kind;
    call.caption = caption;
    call.shown = shown;
    ScriptedAnswer answer = ScriptedAnswer::cancelled();
    auto it = m_queues.find(kind);
    // A missing or empty queue leaves the cancel in place and the call unscripted.
    if (it != m_queues.end() && !it->empty()) {
        answer = std::move(it->front());
        it->pop_front();
        call.scripted = true;
    }
    call.canceled = answer.cancel;
    m_calls.append(call);
    return answer;
}

void ScriptedFormUi::finish(const QVariantMap& answered)
{
    m_calls.last().answered = answered;
}

bool ScriptedFormUi::runForm(DialogForm& form)
{
    for (;;) {
        const ScriptedAnswer answer = next(form.kind(), form.caption(), form.values());
        // A cancel returns before finish, so the call's answered stays empty.
        if (answer.cancel)
            return false;
        const QString refused = enter(form, answer.values);
        // The form's values are recorded also when a field refused.
        finish(form.values());
        if (refused.isEmpty())
            return true;
        // After a refusal the loop takes the next answer of the same kind; once that queue is
        // empty, the cancel ends the form.
        m_calls.last().refused = refused;
    }
}

} // namespace ui
