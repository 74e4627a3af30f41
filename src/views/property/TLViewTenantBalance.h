#pragma once
// TLViewTenantBalance: the tenant arrears list. For the tenants of AccIDs (Finance account IDs joined
// by ";", in list order) one row each with one monthly gross rent, the rent owed up to DueDate, the
// payments up to CashDate, their difference and the difference in monthly gross rents; grouped by
// owner and property as the list runs (consecutive items only), with a subtotal per property, a
// total per owner and a grand total. Mode and Tolerance (percent of a monthly gross rent) decide
// which tenants get a row. Columns A:B (hidden) hold the row's account ID and type code; captions in
// row 4. Double-click on a tenant opens the property module's tenant editor; the popup also offers
// the tenant's statement and its statement over all years.
//
// Empty list items are skipped; a list without tenants writes the "Alle" and "Total" rows.

#include "value/Currency.h"
#include "value/Date.h"
#include "views/property/TLItemView.h"

#include <memory>

namespace core {
class ReportRows;
}
namespace suite {
class EngineAccount;
class PropertyRecord;
class Tenant;
} // namespace suite

namespace views {

class TLViewTenantBalance : public TLItemView {
public:
    QString AccIDs;
    value::Date DueDate;
    value::Date CashDate;
    std::shared_ptr<suite::EngineAccount> Account;
    int Mode = 0;
    QString Description;
    int Tolerance = 0;

    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;

    // Rows from row 5 down to the "Total" row of the last complete write.
    long mlRowCount() const { return mlRows; }
    core::ReportFrame Frame() const override;

    // The figures of one tenant and whether it gets a row (Mode, Tolerance).
    struct Figures {
        value::Currency MonthlyRent, Owed, Paid, Difference, DifferenceMonths;
    };
    static Figures TenantFigures(const suite::Tenant& tenant, value::Date due, value::Date cash);
    static bool Listed(const Figures& figures, int mode, int tolerance);

    static constexpr long FirstRow = 5;
    enum Column { ItemId = 1, TypeCode, Kind, Name, MonthlyRent, Owed, Paid, Difference, DifferenceMonths };

protected:
    bool EditItem() override;
    QList<core::PopupRow> PopupRows(long row) override;
    bool OrientationLocked() const override { return true; }

private:
    // The rows from "Alle" to "Total"; after Esc the rows so far and the Esc row.
    void writeRows(core::ReportRows& out);
    // A row of an owner or property (A to D), with its indent, outline level and bold for a sum row.
    static void groupRow(
        core::ReportRows& out, const suite::PropertyRecord& record, int indent, int outline, bool bold);
    // A tenant's row: its account and figures.
    static void tenantRow(core::ReportRows& out, const suite::EngineAccount& account, const Figures& figures);
    // E to H of a sum row; a sum list without entries shows zero (a formula "=" alone is refused).
    static void sumCells(core::ReportRows& out, const QString& formula);
    bool ShowAccountStatement();
    bool ShowDetailStatement();

    QString m_title; // of the sheet written last
};

} // namespace views
