/*
 * Implements what the billing views share. Populate runs through the base's populateWith, with the
 * frame write mode chosen first. Queries open with a common failure and empty-result message.
 * Helpers give the key of a row, the title cells and hidden key columns of a frame, the typed
 * writing of a value, the invoice text and the delete confirmation. Subclasses supply Frame,
 * PopulateForward and Topic, and call these helpers from their writers.
 */
#include "views/billing/TBView.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "jet/Recordset.h"
#include "suite/modules/BillingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/reporting/ReportingQuery.h"
#include "xl/Worksheet.h"

namespace views {

void TBView::Populate()
{
    populateWith([this] {
        // This must be set before PopulateForward, because the subclasses' writers pass
        // frameWrite() to core::ReportRows.
        m_frameWrite = frameWriteFor(core::FrameWrite::CaptionsKeepingColumns);
        PopulateForward();
        Sheet_Activate();
    });
}

void TBView::Refresh()
{
    refreshByPopulate();
}

std::shared_ptr<jet::Recordset> TBView::OpenRows(const QString& sql)
{
    // Every billing view shares the same failure box (critical icon, topic as title) and the same
    // empty-result message. A null result therefore always means the user has already been told.
    return OpenReportingQuery([&sql] { return sql; },
        {.errorIcon = ui::style::Critical,
            .errorTitle = Topic(),
            .empty = core::ViewMessage {QStringLiteral("Keine solchen Einträge vorhanden"), Topic()}},
        Sheet());
}

long TBView::ItemOfRow(long row) const
{
    const long first = Frame().firstRow;
    // The range ends at first + mlRows, one past the data, so the total row is included. With 3
    // data rows from row 6, rows 6 to 9 are looked up, and row 9 is the total row.
    return keyOfRow(row, first, first + mlRows);
}

std::vector<core::FrameTitle> TBView::Titles(const QString& title, const QString& description, bool boldDescription)
{
    return {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), title),
        core::FrameTitle::line(QStringLiteral("C3"), description, boldDescription)};
}

std::vector<core::FrameColumn> TBView::KeyColumns(const QString& typeCaption, const QString& idCaption)
{
    return {{.column = 1, .name = QStringLiteral("SheetType"), .caption = typeCaption, .hidden = true},
        {.column = 2, .name = QStringLiteral("ID"), .caption = idCaption, .hidden = true}};
}

void TBView::Put(core::ReportRows& rows, int column, const value::Variant& value)
{
    switch (value.kind()) {
    // Texts go through SetEntry so they are read as if typed in. Every other kind except dates is
    // written as it is.
    case value::Variant::Kind::String: rows.SetEntry(column, value); break;
    case value::Variant::Kind::Date:
        // A date shows as typed in with the regional settings.
        rows.SetCellStyle(column, {.numberFormat = QStringLiteral("dd.mm.yyyy")});
        rows.Set(column, value);
        break;
    default: rows.Set(column, value);
    }
}

QString TBView::InvoiceText(const value::Variant& account, const value::Variant& set, const value::Variant& number)
{
    // For example, account "1020", set 3 and number 45 give "1020 - 3.45".
    return value::TextOf(account) + QStringLiteral(" - ") + value::TextOf(set) + QLatin1Char('.')
        + value::TextOf(number);
}

bool TBView::ConfirmDelete(const QString& question, const QString& title)
{
    // No and Cancel both count as refusal.
    return ui::MsgBox(question, ui::style::DeleteQuestionWithCancel, title) == ui::Answer::Yes;
}

suite::BillingModule& TBView::Billing()
{
    return value::Required(core::goBillingModule);
}

} // namespace views
