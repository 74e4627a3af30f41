#pragma once
// TBViewDatas: the imported ESR payments "BESR Import" (BesrData joined with the settings set it
// came in through): invoice number, payment and credit date, the days between, amount, booking
// state, bank account, client account and the name of the matching Finance account; a count and
// total row closes the list. A record without an invoice number keeps its row with C empty.
// Double-click and "Bearbeiten..." open the record in the ESR import editor; the popup books or
// deletes a record or edits them all.

#include "views/billing/TBView.h"

namespace views {

class TBViewDatas : public TBView {
public:
    QString Topic() const override { return QStringLiteral("BESR Import"); }
    core::ReportFrame Frame() const override;
    void PopulateForward() override;
    void DeleteRows() override;

    static const QString Query;

protected:
    bool OrientationLocked() const override { return true; }
    QList<core::PopupRow> PopupRows(long row) override;
    void OpenItem(long id) override;

private:
    // The sheet's columns: A the row type and B the record ID (hidden), then the invoice number, the
    // payment and booking dates, the days between, amount, state, bank, client account and its name.
    enum Column { SheetType = 1, ItemId, Number, Received, Booked, Days, Amount, State, Bank, Account, Client };

    void writeRows(jet::Recordset& rows);
    void writeTotals();
    // The Finance account of a client account: its own code, or for eight digits the first account
    // whose code ends with them; null when none.
    std::shared_ptr<suite::EngineAccount> MatchAccount(const QString& code, QString& matchedCode) const;
};

} // namespace views
