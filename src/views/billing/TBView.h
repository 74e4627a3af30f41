#pragma once
// TBView: what the billing views share. They read the billing tables of the time-and-fee database
// (ReportingModule.Database), keep their data-row count, take the record ID of a row from the hidden
// column B, and answer a double-click only while the Finance database they captured is open (else
// they leave it to the spreadsheet without a message). Their popup items are the base's table
// (PopupRows); an item that needs a row's ID does nothing on a row without one.
//
// A query that fails is reported ("SQL-Fehler: " number "-" text, critical icon, the view's topic as
// title), not shown as an empty list; an empty result says "Keine solchen Einträge vorhanden". An
// error from the captions on ends the writing with its description (WriterFailure); the rows
// written so far stay and the row count follows them, so a refresh deletes them.
//
// Their sheets have no template: each view's frame (Frame) gives the widths and column formats, in
// landscape, with the hidden key columns A and B (KeyColumns).

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}
namespace suite {
class BillingModule;
class EngineAccount;
} // namespace suite

namespace views {

class TBView : public core::ReportView {
public:
    // ScreenOff, the database name captured, PopulateForward, Sheet_Activate, ScreenOn.
    void Populate() override;
    // While CanRefresh: the sheet activated, the screen frozen, DeleteRows, Populate.
    void Refresh() override;
    // The title of the view's messages and, for most, the sheet name.
    virtual QString Topic() const = 0;
    // The ID in the frame's key column of a data row or of the total row below them (0 there).
    long ItemOfRow(long row) const override;

protected:
    // "Wollen Sie den Eintrag <id> wirklich löschen?" and the like: True only for Yes.
    static bool ConfirmDelete(const QString& question, const QString& title);

    // The rows of the query (OpenReportingQuery with the group's boxes), or null after telling the
    // user of a failure or an empty result.
    std::shared_ptr<jet::Recordset> OpenRows(const QString& sql);
    // The title cells: C1 the client, C2 the title, C3 the description.
    static std::vector<core::FrameTitle> Titles(
        const QString& title, const QString& description, bool boldDescription = true);
    // The hidden columns A (the row type) and B (the record ID) with their captions.
    static std::vector<core::FrameColumn> KeyColumns(const QString& typeCaption, const QString& idCaption);
    // A failed writer: its error's description in a critical box without title; the screen is
    // restored by Populate.
    static core::FailureRule WriterFailure() { return {.restoreScreen = false}; }
    // A value of a data row as typed in (core::ReportRows::SetEntry): Null leaves the cell empty, a
    // text that reads as a number or a date becomes one, a date gets the format "dd.mm.yyyy".
    static void Put(core::ReportRows& rows, int column, const value::Variant& value);
    // An invoice as the lists show it: client account, " - ", settings set, "." and invoice number.
    static QString InvoiceText(const value::Variant& account, const value::Variant& set, const value::Variant& number);

    // The double-click: nothing while another Finance database is open; else the row's ID: 0 runs
    // OpenEmptyRow, -1 leaves the double-click to the spreadsheet, above 0 OpenItem.
    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.tellClosedDatabase = false};
    }

    static suite::BillingModule& Billing();

    // What the rows' writer writes besides them: on a new sheet the captions and the hidden columns,
    // on a refresh the captions only (the columns as they stand).
    core::FrameWrite frameWrite() const { return m_frameWrite; }

private:
    core::FrameWrite m_frameWrite = core::FrameWrite::CaptionsAndRows;
};

} // namespace views
