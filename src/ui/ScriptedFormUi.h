#pragma once
// A FormUi that answers from queues, one per form name, and records every call: for tests and the
// headless host. A call whose queue is empty is cancelled and recorded as unscripted.
//
// An answer is entered as a user would: field by field in the form's entry order
// (DialogForm::entryOrder), each entry firing the field's handlers and then its validate handler
// as the focus leaves it; a click on an accepting
// button confirms the form at once, else the form is confirmed after the last entry. When a field
// keeps the focus, the rest of the answer is dropped and the form takes the next answer of its name
// as the user's next try. Checking the answers beyond that is the form's business.

#include "ui/FormUi.h"
#include "ui/ScriptedAnswer.h"

#include <QHash>
#include <QList>
#include <deque>

namespace ui {

struct ScriptedCall {
    QString kind;
    QString caption;
    QVariantMap shown; // what the form showed (fields, lines, rows)
    QVariantMap answered; // what it held when it closed; empty when cancelled
    bool canceled = false;
    bool scripted = false; // false when the queue was empty
    QString refused; // the field that kept the focus after its entry; "" when none did
};

class ScriptedFormUi : public FormUi {
public:
    void enqueue(const QString& kind, ScriptedAnswer answer);
    void answer(const QString& kind, const QVariantMap& values) { enqueue(kind, ScriptedAnswer::with(values)); }
    void cancel(const QString& kind) { enqueue(kind, ScriptedAnswer::cancelled()); }

    const QList<ScriptedCall>& calls() const { return m_calls; }
    QList<ScriptedCall> callsOf(const QString& kind) const;
    // Answers not yet used, of one kind or of all.
    int pending(const QString& kind = QString()) const;
    void clear();

    // Error 5 for an answer to a field the form lacks or that is disabled or hidden, 13 for an
    // answer not of the field's kind.
    bool runForm(DialogForm& form) override;

protected:
    // The next answer of the kind, recorded as a call; a cancel when the queue is empty.
    ScriptedAnswer next(const QString& kind, const QString& caption, const QVariantMap& shown);
    // What the last call's form held when it closed.
    void finish(const QVariantMap& answered);

private:
    QHash<QString, std::deque<ScriptedAnswer>> m_queues;
    QList<ScriptedCall> m_calls;
};

// Installs a scripted FormUi as the current one for its lifetime.
class ScopedScriptedFormUi : public ScriptedFormUi {
public:
    ScopedScriptedFormUi() { setFormUi(this); }
    ~ScopedScriptedFormUi() override { setFormUi(nullptr); }
    ScopedScriptedFormUi(const ScopedScriptedFormUi&) = delete;
    ScopedScriptedFormUi& operator=(const ScopedScriptedFormUi&) = delete;
};

} // namespace ui
