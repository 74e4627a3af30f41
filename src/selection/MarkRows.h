#pragma once
// MarkRows: the row marking of a statement or entries sheet as its host meets it. The host hands its
// state over (Wire) before every double-click and right-click, adds the marking submenu (PopUpAdd)
// and passes the chosen key (PopUpExec). Marks are the rows' fill colours (MarkRowsSheet); the
// commands act on the rows they collect: mark, filter, search, sort, delete the bookings (or
// entries), show them as a journal, open their counter accounts' statements, set the archive flag
// of entries, and the booking clipboard.
//
// Bookings are deleted through FinanceEngine.BookEntries; entries and their archive flag through the
// ReportingEntryActions handed over (the installed markers get the Reporting module's entry editor;
// without any those commands raise error 438).
// Every loop over rows restores the screen however it ends.

#include "selection/MarkRowsLayout.h"
#include "selection/ReportingEntryActions.h"
#include "views/finance/StatementMarker.h"

#include <QList>
#include <memory>

namespace selection {

class MarkRowsSheet;

class MarkRows : public views::StatementMarker {
public:
    MarkRows();
    ~MarkRows() override;

    // The entry rows are those the host reports (EntryRowFirst to EntryRowLast), so a statement whose
    // movements start in row 4 is marked there.
    void Wire(const views::StatementWiring& wiring) override;
    void setReportingEntries(std::shared_ptr<ReportingEntryActions> entries) { m_entries = std::move(entries); }

    void PopUpAdd(long itemId) override;
    bool PopUpExec(const QString& key) override;
    // Deletes the bookings (entries) of the selected rows after the question.
    void DelDo() override;
    // The journal of the selected rows' bookings, or of the rows PopUpAdd collected.
    void ShowDo(bool marked) override;
    // The statements of the counter accounts of the selected rows, or of the collected ones.
    void OtherSideDo(bool marked) override;
    // The archive flag of the entries of the selected rows.
    void ArchSet(bool archive) override;
    // An entry row's archive flag: its text ends with "*". Rows outside the entries: False / nothing.
    bool ItemArch(std::int32_t excelRow) const;
    void setItemArch(std::int32_t excelRow, bool archive);

    const MarkRowsLayout& layout() const { return m_layout; }

private:
    MarkRowsSheet sheet() const;
    QString title() const;
    // Deletes the rows after the question; the report says the deletions made and a stop by Esc.
    void DeleteRows(const QList<std::int32_t>& rows);
    // Deletes one row's booking or entry; False for a row without an ID.
    bool EntryDelete(std::int32_t excelRow);
    QList<std::int32_t> ItemIDs(const QList<std::int32_t>& rows) const;
    void Search();
    void SortEntries();
    void ArchiveRows(const QList<std::int32_t>& rows, bool archive);
    ReportingEntryActions& entries() const;

    views::StatementWiring m_wiring;
    MarkRowsLayout m_layout;
    QList<std::int32_t> mcExcelRows;
    std::shared_ptr<ReportingEntryActions> m_entries;
};

// Makes MarkRows, acting on entries through the Reporting module's entry editor, the row marker of
// the account statements and the entries sheets.
void InstallMarkRows();

} // namespace selection
