#pragma once
// ProjectEditor.OptionsDialog: how the list of projects is written: by name or by account code, only
// the projects with a client (ClientMode 1), only those without one (-1) or all (0), only those whose
// account exists in the open Finance year (FibuMode 1), only those without such an account (-1) or
// all (0). The dialog keeps its last answer and starts from it when shown again.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class ProjectOptionsDialog : public value::Object {
public:
    // path: the time-and-fee database, which must be open when the dialog is shown.
    explicit ProjectOptionsDialog(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // Asks the options (form "ProjectOptions"); Error 91 while the database is closed.
    virtual void Show();

    bool Canceled() const { return m_canceled; }
    bool SortName() const { return m_sortName; }
    int ClientMode() const { return m_clientMode; }
    int FibuMode() const { return m_fibuMode; }

private:
    DatabasePath m_path;
    bool m_canceled = true;
    bool m_sortName = false;
    int m_clientMode = 0;
    int m_fibuMode = 0;
};

} // namespace suite
