#pragma once
// A SuiteUi that answers from the queues of a scripted FormUi, one per dialog kind, and records
// every call there with the forms': for tests and the headless host. A call whose queue is empty is
// cancelled and recorded as unscripted. Answers are entered as given; checking them is the dialog's
// business.

#include "suite/dialogs/SuiteUi.h"
#include "ui/ScriptedFormUi.h"

namespace suite {

using ui::ScriptedAnswer;
using ui::ScriptedCall;

class ScriptedSuiteUi : public SuiteUi, public ui::ScriptedFormUi {
public:
    QString askFile(const FileRequest& request) override;
    bool editBooking(BookingDraft& draft) override;
    bool editTable(TableDraft& draft) override;
};

// Installs a scripted SuiteUi as the current one, and as the current FormUi, for its lifetime.
class ScopedScriptedSuiteUi : public ScriptedSuiteUi {
public:
    ScopedScriptedSuiteUi()
    {
        setSuiteUi(this);
        ui::setFormUi(this);
    }
    ~ScopedScriptedSuiteUi() override
    {
        ui::setFormUi(nullptr);
        setSuiteUi(nullptr);
    }
    ScopedScriptedSuiteUi(const ScopedScriptedSuiteUi&) = delete;
    ScopedScriptedSuiteUi& operator=(const ScopedScriptedSuiteUi&) = delete;
};

} // namespace suite
