#pragma once
// A SuiteUi that answers from queues, one per dialog kind, and records every call: for tests and
// the headless host. A call whose queue is empty is cancelled and recorded as unscripted. Answers are
// entered as given; checking them is the dialog's business.

#include "suite/dialogs/ScriptedAnswer.h"
#include "suite/dialogs/SuiteUi.h"

#include <QHash>
#include <QList>
#include <deque>

namespace suite {

struct ScriptedCall {
    QString kind;
    QString caption;
    QVariantMap shown; // what the dialog showed (fields, lines, rows)
    QVariantMap answered; // what it held when it closed; empty when cancelled
    bool canceled = false;
    bool scripted = false; // false when the queue was empty
};

class ScriptedSuiteUi : public SuiteUi {
public:
    void enqueue(const QString& kind, ScriptedAnswer answer);
    void answer(const QString& kind, const QVariantMap& values) { enqueue(kind, ScriptedAnswer::with(values)); }
    void cancel(const QString& kind) { enqueue(kind, ScriptedAnswer::cancelled()); }

    const QList<ScriptedCall>& calls() const { return m_calls; }
    QList<ScriptedCall> callsOf(const QString& kind) const;
    // Answers not yet used, of one kind or of all.
    int pending(const QString& kind = QString()) const;
    void clear();

    bool runForm(DialogForm& form) override;
    QString askFile(const FileRequest& request) override;
    bool editBooking(BookingDraft& draft) override;
    bool editTable(TableDraft& draft) override;

private:
    // The next answer of the kind, recorded as a call; nullopt-like cancel when the queue is empty.
    ScriptedAnswer next(const QString& kind, const QString& caption, const QVariantMap& shown);
    void finish(const QVariantMap& answered);

    QHash<QString, std::deque<ScriptedAnswer>> m_queues;
    QList<ScriptedCall> m_calls;
};

// Installs a scripted SuiteUi as the current one for its lifetime.
class ScopedScriptedSuiteUi : public ScriptedSuiteUi {
public:
    ScopedScriptedSuiteUi() { setSuiteUi(this); }
    ~ScopedScriptedSuiteUi() override { setSuiteUi(nullptr); }
    ScopedScriptedSuiteUi(const ScopedScriptedSuiteUi&) = delete;
    ScopedScriptedSuiteUi& operator=(const ScopedScriptedSuiteUi&) = delete;
};

} // namespace suite
