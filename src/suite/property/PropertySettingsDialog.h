#pragma once
// The report settings of property management: due date, cash date, mode, tolerance and a
// description, asked in one form ("PropertySettings") whose fields depend on the report.
//   ShowForBalance: arrears list, all five; ShowForTenant: tenant roster (due date, mode 0 roster /
//   1 property objects, description); ShowForDetails: tenant data sheet (due date, description);
//   ShowForResult: balance sheet (end date as CashDate, mode 0 balance / 1 opening / 2 at the date,
//   description).
// The dates start at the open year's end (or today's date when no year is open); the values stay
// from one showing to the next of the same dialog.

#include "value/Variant.h"

#include <QString>

namespace suite {

class PropertySettingsDialog : public value::Object {
public:
    PropertySettingsDialog(value::Date yearBegin, value::Date yearEnd);

    void ShowForBalance(const QString& kindWord, long option);
    void ShowForTenant(const QString& kindWord);
    void ShowForDetails();
    void ShowForResult();

    bool Canceled() const { return m_canceled; }
    value::Date DueDate() const { return m_dueDate; }
    value::Date CashDate() const { return m_cashDate; }
    int Mode() const { return m_mode; }
    double Tolerance() const { return m_tolerance; }
    const QString& Description() const { return m_description; }

private:
    enum class Report { Balance, Tenant, Details, Result };
    void show(Report report, const QString& kindWord);

    value::Date m_yearBegin;
    value::Date m_yearEnd;
    bool m_canceled = true;
    value::Date m_dueDate;
    value::Date m_cashDate;
    int m_mode = 0;
    double m_tolerance = 0;
    QString m_description;
};

} // namespace suite
