/*
 * Writes the tax-code sheet. writeTaxes opens the tax codes joined with their history records in
 * code order. On the first run it creates the sheet from Frame; on later runs it rewrites the
 * titles. Each history record then goes to writeTaxBlock, all through one ReportRows writer that
 * ends early once the writing is stopped. Each block runs its own query for the accounts that
 * carry its tax. Refresh repopulates, and the popup's edit row calls the suite's editor only while
 * the active row holds a tax ID.
 */
#include "views/finance/TFViewTaxes.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// The first data row, which DeleteRows counts from: with 10 rows written it clears rows 4 to 13.
constexpr long FirstRow = 4;
// The columns of a block's lines: the tax's ID (the row's item) and code, the rate, the tax account,
// an account carrying the code, the basis ("netto", "brutto", "frei") and the text.
enum Column : int { ID = 1, TaxCode, Rate, TaxAccount, Account, Kind, Text };

} // namespace

core::ReportFrame TFViewTaxes::Frame() const
{
    // Column A holds the tax ID, which is the row's item, so every line of a block leads back to
    // the same tax.
    return {.templateKey = QStringLiteral("TFTaxes"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .titles = {core::FrameTitle::client(QStringLiteral("B1")),
            core::FrameTitle::line(QStringLiteral("A2"), QStringLiteral("Steuersätze"))},
        .firstRow = FirstRow,
        .columns = {{.column = ID, .name = QStringLiteral("Taxes.ID"), .caption = QStringLiteral("ID")},
            {.column = TaxCode, .name = QStringLiteral("Code"), .caption = QStringLiteral("Code")},
            {.column = Rate, .name = QStringLiteral("HistoryRate"), .caption = QStringLiteral("Satz")},
            {.column = TaxAccount, .name = QStringLiteral("AccountID"), .caption = QStringLiteral("Steuerkonto")},
            {.column = Account, .name = QStringLiteral("Accounts.Code"), .caption = QStringLiteral("Konto")},
            {.column = Kind, .name = QStringLiteral("IsNetAmount"), .caption = QStringLiteral("Basis")},
            {.column = Text, .name = QStringLiteral("Description"), .caption = QStringLiteral("Bezeichnung")}},
        .keyColumn = ID};
}

void TFViewTaxes::Populate()
{
    populateWith([this] { writeTaxes(); });
}

void TFViewTaxes::writeTaxes()
{
    auto& engine = value::Required(core::goFinanceEngine);
    auto& db = value::Required(engine.Database());
    // A forward-only snapshot gives one pass in code order with one row per history record, so a
    // code with three history records gives three blocks.
    const auto taxes = db.OpenRecordset(QStringLiteral("SELECT Taxes.*, TaxHistories.* FROM Taxes INNER JOIN "
                                                       "TaxHistories ON Taxes.ID = TaxHistories.TaxID ORDER BY Code;"),
        jet::dbOpenSnapshot, jet::dbForwardOnly);
    // With no records, nothing is written or created and an existing sheet keeps its rows.
    if (taxes->Eof()) {
        ui::MsgBox(QStringLiteral("Keine Einträge vorhanden"), ui::style::Information, QStringLiteral("Steuersätze"));
        taxes->Close();
        return;
    }
    // A refresh writes the titles and the rows: the captions and the columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // The first run creates the sheet with its captions from Frame; if creation fails, the
    // recordset is still closed before the return.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(QStringLiteral("Steuersätze"), Frame()));
        if (!Sheet()) {
            taxes->Close();
            return;
        }
    } else {
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    {
        // The writer lives in its own scope, so all of its rows are written before the recordset
        // closes and the outline is collapsed.
        core::ReportRows rows(sheet, Frame(), mlRows, write);
        for (; !taxes->Eof() && !rows.Stopped(); taxes->MoveNext())
            writeTaxBlock(rows, *taxes);
        // A stopped run ends with a marker row written in the text column.
        if (rows.Stopped())
            rows.WriteEscRow(Text);
        rows.Flush();
    }
    taxes->Close();
    // Only each block's header and closing lines stand on level 1, so every block shows collapsed
    // to those two.
    sheet->Outline().ShowLevels(1);
    sheet->Range(QStringLiteral("B1")).Select();
    Sheet_Activate();
}

void TFViewTaxes::writeTaxBlock(core::ReportRows& rows, jet::Recordset& taxes)
{
    const auto field = [&taxes](const char* name) { return taxes.Fields(name).Value(); };
    auto& engine = value::Required(core::goFinanceEngine);
    const value::Variant id = field("Taxes.ID");
    // The history record's AccountID must name an account in the engine's list; if it doesn't,
    // Required fails and the block is not written.
    const auto account
        = value::Required(value::Required(engine.Accounts()).Item(qint32(value::CLng(field("AccountID")))));
    const QString kind = field("IsNetAmount").boolValue() ? QStringLiteral("netto") : QStringLiteral("brutto");
    // The next line of the block: its outline level, bold or not, the tax's ID and code.
    const auto line = [&](int level, bool bold) {
        // Returns false once the writer has stopped, and every caller then ends the block at once,
        // leaving it partly written.
        if (!rows.NextRow())
            return false;
        rows.SetRowOutlineLevel(level);
        rows.SetRowBold(bold);
        rows.Set(ID, id);
        rows.SetEntry(TaxCode, field("Code"));
        return true;
    };
    // The rate of this history record; Taxes.Rate is only the rate in force now.
    const auto taxLine = [&] {
        rows.Set(Rate, field("HistoryRate"));
        rows.SetQuoted(TaxAccount, account.Code());
        rows.Set(Kind, kind);
    };
    if (!line(1, true))
        return;
    rows.SetQuoted(Text, value::CStr(field("Description")));
    if (!line(2, false))
        return;
    taxLine();
    rows.SetQuoted(Text, account.Name());
    // The accounts that carry this tax, in code order, each written as a level-2 line after the
    // tax account line.
    const auto carrying = value::Required(engine.Database())
                              .OpenRecordset(QStringLiteral("SELECT * FROM Accounts WHERE (TaxID = ")
                                  + QString::number(value::CLng(id)) + QStringLiteral(") ORDER BY Code;"));
    // Eof is tested first, so a line is opened only for an existing account; a stopped writer ends
    // the loop, and the recordset is still closed below.
    for (; !carrying->Eof() && line(2, false); carrying->MoveNext()) {
        rows.SetQuoted(Account, value::CStr(carrying->Fields("Code").Value()));
        rows.SetEntry(Kind, carrying->Fields("TaxCanChoose").Value().boolValue() ? QStringLiteral("frei") : QString());
        rows.SetQuoted(Text, value::CStr(carrying->Fields("Name").Value()));
    }
    carrying->Close();
    // The bold closing line repeats the rate, the tax account and the basis next to the
    // description, so a collapsed block still shows them.
    if (!line(1, true))
        return;
    taxLine();
    rows.SetQuoted(Text, value::CStr(field("Description")));
}

void TFViewTaxes::Refresh()
{
    refreshByPopulate();
}

void TFViewTaxes::DeleteRows()
{
    // Deletes the rows from the first data row through the last one written, then moves the
    // selection to A1.
    deleteDataRows(FirstRow, FirstRow + mlRows - 1, QStringLiteral("A1"));
}

long TFViewTaxes::GetPerID()
{
    ui::MsgBox(QStringLiteral("Methode nicht verfügbar!"), ui::style::OKOnly, QString());
    return 0;
}

QList<core::PopupRow> TFViewTaxes::PopupRows(long)
{
    // The edit row is enabled only on a row whose item is above 0, and its handler checks
    // activeItem again when it runs, since the active row may have changed in between.
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, activeItem() > 0, [this] {
                 if (activeItem() > 0)
                     value::Required(core::goSuiteInterface).TaxesEdit();
             }}};
}

} // namespace views
