/*
 * Lists every rate entry of the foreign currencies by joining ForeinCurrencies with
 * ForeinCurrencyHistories, sorted by currency code and rate code, and writes one sheet row per
 * entry through ReportRows in the columns Frame defines. Populate runs PopulateForward inside
 * populateWith, and Refresh reruns Populate through refreshWith. The first run makes the sheet
 * from the template; later runs rewrite only the titles and rows. mlRows is the number of rate
 * rows and bounds DeleteRows and ItemOfRow. A double-click or the popup's edit entry opens the
 * suite's currency editor when the row carries an ID above 0.
 */
#include "views/finance/TFViewForeignCurrencies.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// Columns of a rate row; ID holds the currency's ID (the item of the row).
enum Column { ID = 1, Code, RateCode, Description, Rate, Unit, Round, AccountLost, AccountGain };

} // namespace

// The ID column reads "ForeinCurrencies.ID" with its table name because the query selects all
// fields of both joined tables. keyColumn ID makes column A the item of each row, which ItemOfRow
// reads.
core::ReportFrame TFViewForeignCurrencies::Frame() const
{
    return {.templateKey = QStringLiteral("TFForeignCurrencies"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .titles = {core::FrameTitle::client(QStringLiteral("B1")),
            core::FrameTitle::line(QStringLiteral("A2"), QStringLiteral("Fremdwährungen"))},
        .firstRow = 4,
        .columns = {{.column = ID, .name = QStringLiteral("ForeinCurrencies.ID"), .caption = QStringLiteral("ID")},
            {.column = Code, .name = QStringLiteral("Code"), .caption = QStringLiteral("Währung")},
            {.column = RateCode, .name = QStringLiteral("RateCode"), .caption = QStringLiteral("Kurscode")},
            {.column = Description, .name = QStringLiteral("Description"), .caption = QStringLiteral("Bezeichnung")},
            {.column = Rate, .name = QStringLiteral("Rate"), .caption = QStringLiteral("Kurs")},
            {.column = Unit, .name = QStringLiteral("Unit"), .caption = QStringLiteral("Einheit")},
            {.column = Round, .name = QStringLiteral("Round"), .caption = QStringLiteral("Rundung")},
            {.column = AccountLost, .name = QStringLiteral("AccountExchangeLostID"),
                .caption = QStringLiteral("Kursverlust")},
            {.column = AccountGain, .name = QStringLiteral("AccountExchangeGainID"),
                .caption = QStringLiteral("Kursgewinn")}},
        .keyColumn = ID};
}

void TFViewForeignCurrencies::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TFViewForeignCurrencies::PopulateForward()
{
    // The INNER JOIN drops currencies without any history entry. A currency with several entries
    // gets one row per entry, ordered by Code and then RateCode.
    const QString sql = QStringLiteral("SELECT ForeinCurrencies.*, ForeinCurrencyHistories.* ")
        + QStringLiteral("FROM ForeinCurrencies INNER JOIN ForeinCurrencyHistories ON ForeinCurrencies.ID = "
                         "ForeinCurrencyHistories.ForeinCurrencyID ")
        + QStringLiteral("ORDER BY Code, RateCode;");
    auto& engine = value::Required(core::goFinanceEngine);
    // The snapshot is read once, front to back, in the order of the query.
    const auto result = value::Required(engine.Database()).OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
    // With no rate entry the user only gets a message: the recordset is closed and no sheet is
    // made or changed.
    if (result->Eof()) {
        result->Close();
        ui::MsgBox(
            QStringLiteral("Keine Einträge vorhanden"), ui::style::Information, QStringLiteral("Fremdwährungen"));
        return;
    }
    // A refresh writes the titles and the rows: the captions and the columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Without a sheet, FrameSheetNew makes one from the template under "Fremdwährungen". A null
    // result ends Populate with nothing written.
    if (!Sheet()) {
        const auto sheet = core::FrameSheetNew(QStringLiteral("Fremdwährungen"), Frame());
        if (!sheet)
            return;
        setSheet(sheet);
    } else {
        // On an existing sheet only the frame titles are rewritten: the client in B1 and the line
        // in A2.
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    // The account list is fetched once and shared by every call of accountCode in the loop below.
    const auto accounts = engine.Accounts();
    // An exchange account that is empty or names no account leaves its cell empty.
    const auto accountCode = [&accounts](const value::Variant& id) -> value::Variant {
        if (!value::IsNumeric(id))
            return value::Variant();
        const auto account = accounts->Item(value::CLng(id));
        return account ? value::Variant(account->Code()) : value::Variant();
    };
    // ReportRows gets mlRows and the write mode; DeleteRows and ItemOfRow later read mlRows as the
    // number of rate rows.
    core::ReportRows rows(sheet, Frame(), mlRows, write);
    // The loop stops at the last record or when NextRow refuses a further row, whichever comes
    // first. Plain fields go in through Set, while the two account codes go in through SetQuoted.
    for (; !result->Eof() && rows.NextRow(); result->MoveNext()) {
        rows.Set(ID, result->Fields("ForeinCurrencies.ID").Value());
        rows.Set(Code, result->Fields("Code").Value());
        rows.Set(RateCode, result->Fields("RateCode").Value());
        rows.Set(Description, result->Fields("Description").Value());
        rows.Set(Rate, result->Fields("Rate").Value());
        rows.Set(Unit, result->Fields("Unit").Value());
        rows.Set(Round, result->Fields("Round").Value());
        rows.SetQuoted(AccountLost, accountCode(result->Fields("AccountExchangeLostID").Value()));
        rows.SetQuoted(AccountGain, accountCode(result->Fields("AccountExchangeGainID").Value()));
    }
    rows.Flush();
    result->Close();
    // Selecting B1 and running Sheet_Activate leave the finished sheet at its top with the view's
    // activation handling done.
    sheet->Range(QStringLiteral("B1")).Select();
    Sheet_Activate();
}

void TFViewForeignCurrencies::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TFViewForeignCurrencies::DeleteRows()
{
    // Rows run from the first data row 4 to one row past the last. For example, 10 rate rows fill
    // rows 4 to 13, and the range passed ends at 14.
    deleteDataRows(4, mlRows + 4, QStringLiteral("A1"));
}

long TFViewForeignCurrencies::GetPerID()
{
    ui::MsgBox(QStringLiteral("Methode nicht verfügbar!"), ui::style::OKOnly);
    return 0;
}

long TFViewForeignCurrencies::ItemOfRow(long row) const
{
    // The range starts one row above firstRow, so the caption row 3 belongs to the list. For
    // example, with mlRows 10, rows 3 to 13 are inside and row 14 is outside.
    return keyOfRow(row, Frame().firstRow - 1, Frame().firstRow + mlRows - 1);
}

void TFViewForeignCurrencies::EditItem(long id)
{
    // An id of 0 or -1 does nothing. The editor opens on the whole list of currencies, since the
    // id is not passed on.
    if (id > 0)
        value::Required(core::goSuiteInterface).ForeignCurrenciesEdit();
}

QList<core::PopupRow> TFViewForeignCurrencies::PopupRows(long)
{
    // The single entry is enabled only while the active item is above 0, and its action edits that
    // active item.
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, activeItem() > 0,
        [this] { EditItem(activeItem()); }}};
}

} // namespace views
