#pragma once
// TFViewAccountCatalog: the accounts of the open Finance year as a catalog on the sheet
// "Kontenkatalog" (template TFAccountCatalog, print titles $1:$3): one section per part the account
// catalog dialog chose (balance sheet, income statement, the client accounts of a collective
// account), each a bold heading, an empty row and one row per account (A its ID, hidden; B code; C
// name; D balance), each later section on a new page; with balances a total "Saldo gesamt". The
// options are asked once, at the first write; a refresh keeps them. Double-click on an account row
// opens its statement.

#include "core/ReportView.h"

#include <QString>

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}

namespace views {

class TFViewAccountCatalog : public core::ReportView {
public:
    // Asks the options at the first write; stops without a sheet when they are cancelled.
    void Populate() override;
    void Refresh() override;
    // Rows 4 to the last account row, or to the total row with balances.
    void DeleteRows() override;

    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), QStringLiteral("Auszug wählen")}};
    }
    // Its key column is the account ID (hidden column A): ItemOfRow 0 for headings and empty rows, -1
    // outside the list.
    core::ReportFrame Frame() const override;

    // The last account row of the last write (the empty row below the last heading when the last
    // section has no accounts).
    long LastDataRow() const { return m_lastDataRowBelow4 + 4; }

protected:
    void OpenItem(long item) override;

private:
    // A section's heading and the query of its accounts.
    struct Section {
        QString heading;
        QString sql;
    };
    bool AskCatalogOptions();
    // Nothing when the options leave no account to list (the write stops there).
    std::optional<Section> sectionOf(const QString& section) const;
    // An empty row, the bold heading, an empty row, then one row per account.
    void writeSection(core::ReportRows& rows, const QString& heading, jet::Recordset& accounts);

    QString m_sections;
    bool m_sortByCode = true;
    bool m_accountsNormal = true;
    bool m_accountsDeleted = true;
    bool m_saldoShow = true;
    bool m_saldoSoll = true;
    bool m_saldoNull = true;
    bool m_saldoHaben = true;
    long m_lastDataRowBelow4 = 0;
};

} // namespace views
