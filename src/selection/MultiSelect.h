#pragma once
// MultiSelect: the entry search result sheet. Execute asks the entry search dialog (Finance tabs) on
// the open year, and when the search has hits writes one row per movement to a plain sheet
// "MultiSelect": captions in row 3, the hits from row 4 (C the booking, D the movement, E date, F
// document, G account, H counter account, I text, J debit, K credit, L and M the amount), a total
// row with sum formulas below. Refresh runs the same query again; a double-click opens the row's
// booking in the booking editor.
//
// A refresh without hits writes captions and the lines only, no total row.

#include "core/ReportView.h"

namespace selection {

class MultiSelectForm;

class MultiSelect : public core::ReportView {
public:
    MultiSelect();
    ~MultiSelect() override;

    // True when the user confirmed a search with hits (the sheet is then written); False when the
    // dialog was cancelled or nothing matches ("Keine solche Einträge gefunden!").
    bool Execute();
    // Execute with a dialog the caller prepared (tests, outside callers).
    bool Execute(MultiSelectForm& dialog);
    void Populate() override { Execute(); }
    void Refresh() override;
    void DeleteRows() override;
    void PopulateForward() override { WriteHitRows(); }
    core::ReportFrame Frame() const override;
    long ItemOfRow(long row) const override;

    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einer Buchung!"), QStringLiteral("Buchung öffnen")}};
    }

    // The query of the confirmed search and the summary of its criteria.
    const QString& sql() const { return msSQL; }
    const QString& description() const { return msDescription; }
    long Rows() const { return mlRows; }

protected:
    void OpenItem(long item) override;

private:
    void WriteHitRows();

    QString msSQL;
    QString msDescription;
};

} // namespace selection
