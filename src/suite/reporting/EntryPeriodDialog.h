#pragma once
// EntryEditor.PeriodDialog: for a set of projects, which reports to write over which period: the
// detail account statement, the work report and the fee statement, each structured or chronological.
// Items are tag-list texts "Chk=1;Code=...;Name=..." of every project, ticked when chosen.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

#include <QStringList>

namespace suite {

class EntryPeriodDialog : public value::Object {
public:
    explicit EntryPeriodDialog(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // The first argument, when a text, is shown as the dialog's subject (a billing run); the others
    // are unused.
    virtual void Show(const value::Variant& subject = value::Variant::missing(),
        const value::Variant& option2 = value::Variant::missing(),
        const value::Variant& option3 = value::Variant::missing());

    bool Canceled() const { return m_canceled; }
    const QStringList& Items() const { return m_items; }
    bool DetailAccount() const { return m_flags[0]; }
    bool WorkStructured() const { return m_flags[1]; }
    bool WorkChronological() const { return m_flags[2]; }
    bool FeesStructured() const { return m_flags[3]; }
    bool FeesChronological() const { return m_flags[4]; }
    const value::Variant& DateFrom() const { return m_dateFrom; }
    const value::Variant& DateTo() const { return m_dateTo; }
    const QStringList& EntryTypes() const { return m_entryTypes; }
    const value::Variant& Archive() const { return m_archive; }
    const value::Variant& Proforma() const { return m_proforma; }

private:
    DatabasePath m_path;
    bool m_canceled = true;
    QStringList m_items;
    bool m_flags[5] = {};
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    QStringList m_entryTypes;
    value::Variant m_archive = value::Variant::null();
    value::Variant m_proforma = value::Variant::null();
};

} // namespace suite
