#pragma once
// BillingModule.RunChooser: the period and archive choice of the runs lists, and one run (form kind
// "BillingRunChooser") or one project (form kind "BillingEntriesChooser").

#include "suite/billing/BillingTable.h"

namespace suite {

class RunChooser : public value::Object {
public:
    explicit RunChooser(BillingPath path);

    void ShowRuns();
    void ShowEntries();

    bool Canceled() const { return m_canceled; }
    // 0 when no single run was chosen.
    long RunID() const { return m_runId; }
    // Dates, or "" when open.
    const value::Variant& DateFrom() const { return m_dateFrom; }
    const value::Variant& DateTo() const { return m_dateTo; }
    // Null: active and archived runs; False: active ones; True: archived ones.
    const value::Variant& Archive() const { return m_archive; }
    // A project's account code, or "*" for all projects.
    const QString& AccountCode() const { return m_accountCode; }

private:
    bool show(DialogForm& form);

    BillingPath m_path;
    bool m_canceled = true;
    long m_runId = 0;
    value::Variant m_dateFrom = QString();
    value::Variant m_dateTo = QString();
    value::Variant m_archive = value::Variant::null();
    QString m_accountCode = QStringLiteral("*");
};

} // namespace suite
