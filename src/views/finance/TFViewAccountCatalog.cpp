/*
 * Lists the Finance accounts on a catalog sheet, one section per entry of the selection made in
 * the catalog dialog. On the first Populate the dialog's options are asked for and kept; a refresh
 * reuses them, rewrites the title and rows, and leaves the captions. sectionOf turns each section
 * and the options into an SQL query over Accounts, and writeSection writes a heading and the
 * accounts that query returns. Sections after the first start on a new page. The hidden ID column
 * is each row's item, which OpenItem uses to open that account's statement.
 */
#include "views/finance/TFViewAccountCatalog.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/Tags.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/dialogs/AccountCatalogDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/MasterAccountList.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/HPageBreaks.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// The balance condition of the three signs; "" for all three; nullopt for none.
std::optional<QString> balanceCondition(bool soll, bool null, bool haben)
{
    // Each checked sign adds a bit: debit 4, zero 2, credit 1. Debit and zero give 6 and "Balance
    // >= 0"; all three give 7 and no filter; none gives 0 and no section at all.
    const int key = (soll ? 4 : 0) + (null ? 2 : 0) + (haben ? 1 : 0);
    switch (key) {
    case 7: return QString();
    case 6: return QStringLiteral("Balance >= 0");
    case 3: return QStringLiteral("Balance <= 0");
    case 5: return QStringLiteral("Balance <> 0");
    case 4: return QStringLiteral("Balance > 0");
    case 1: return QStringLiteral("Balance < 0");
    case 2: return QStringLiteral("Balance = 0");
    default: return std::nullopt;
    }
}

// The ID of a collective account as the section list holds it: a whole number, nothing else.
long masterIdOf(const QString& section)
{
    bool ok = false;
    // "12" gives 12, while "abc", "0" or "-3" throw TypeMismatch with the section named in the
    // message.
    const long id = section.toLong(&ok);
    if (!ok || id <= 0)
        throw value::Error(
            value::err::TypeMismatch, QStringLiteral("Ungültiger Abschnitt des Kontenkatalogs: ") + section);
    return id;
}

// The columns of an account row; ID (hidden) is the row's item.
enum Column : int { ID = 1, Code, Name, Balance };

} // namespace

core::ReportFrame TFViewAccountCatalog::Frame() const
{
    // The balance column gets a sum total only when balances are shown. ID is the key column that
    // ties each row to its account.
    return {.templateKey = QStringLiteral("TFAccountCatalog"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .titles = {core::FrameTitle::client(QStringLiteral("B1"))},
        .firstRow = 4,
        .columns = {{.column = ID, .name = QStringLiteral("ID")},
            {.column = Code, .name = QStringLiteral("Code"), .caption = QStringLiteral("Konto")},
            {.column = Name, .name = QStringLiteral("Name"), .caption = QStringLiteral("Bezeichnung")},
            {.column = Balance, .name = QStringLiteral("Balance"), .caption = QStringLiteral("Saldo"),
                .total = m_saldoShow ? core::TotalRule::Sum : core::TotalRule::None}},
        .keyColumn = ID};
}

bool TFViewAccountCatalog::AskCatalogOptions()
{
    const auto dialog = value::Required(core::goSuiteInterface).AccountCatalogDialog();
    // The options are taken over even when the dialog was cancelled; only the return value tells
    // the caller to stop.
    value::Required(dialog).Show(true);
    m_sections = dialog->CatalogSelection();
    m_sortByCode = dialog->SortByCode();
    m_accountsNormal = dialog->AccountsNormal();
    m_accountsDeleted = dialog->AccountsDeleted();
    m_saldoShow = dialog->SaldoShow();
    m_saldoSoll = dialog->SaldoSoll();
    m_saldoNull = dialog->SaldoNull();
    m_saldoHaben = dialog->SaldoHaben();
    return !dialog->DialogCanceled();
}

std::optional<TFViewAccountCatalog::Section> TFViewAccountCatalog::sectionOf(const QString& section) const
{
    Section result;
    QString condition;
    // "1" and "2" select the general-ledger accounts of class 1 or 2, without sum accounts. Any
    // other entry is a collective account's ID, whose client accounts are listed under its code
    // and name.
    if (section == QLatin1String("1")) {
        condition = QStringLiteral("IsGeneralLedger=True AND IsSum=False AND Class=1");
        result.heading = QStringLiteral("Bilanz");
    } else if (section == QLatin1String("2")) {
        condition = QStringLiteral("IsGeneralLedger=True AND IsSum=False AND Class=2");
        result.heading = QStringLiteral("Erfolgsrechnung");
    } else {
        const long id = masterIdOf(section);
        const auto master
            = value::Required(core::goFinanceEngine).AccountMasters()->Item(QStringLiteral("ID%1").arg(id));
        value::Required(master);
        result.heading = master->Code() + QLatin1Char(' ') + master->Name();
        condition = QStringLiteral("MasterID=%1 AND IsMaster=False").arg(id);
    }
    // Both kinds checked adds no filter. Neither checked gives no section, and Populate stops.
    if (m_accountsNormal && !m_accountsDeleted)
        condition += QStringLiteral(" AND DeleteOnCloture=False");
    else if (!m_accountsNormal && m_accountsDeleted)
        condition += QStringLiteral(" AND DeleteOnCloture=True");
    else if (!m_accountsNormal && !m_accountsDeleted)
        return std::nullopt;
    if (m_saldoShow) {
        const auto balance = balanceCondition(m_saldoSoll, m_saldoNull, m_saldoHaben);
        if (!balance)
            return std::nullopt;
        if (!balance->isEmpty())
            condition += QStringLiteral(" AND (") + *balance + QLatin1Char(')');
    }
    // The accounts come sorted by code or by name, as chosen in the dialog.
    result.sql = QStringLiteral("SELECT * FROM Accounts WHERE (") + condition
        + (m_sortByCode ? QStringLiteral(") ORDER BY Code;") : QStringLiteral(") ORDER BY Name;"));
    return result;
}

void TFViewAccountCatalog::writeSection(core::ReportRows& rows, const QString& heading, jet::Recordset& accounts)
{
    // A blank row, the bold heading in the code column and another blank row come before the
    // accounts.
    rows.SkipRows(1);
    if (!rows.NextRow())
        return;
    rows.SetEntry(Code, heading);
    rows.SetCellStyle(Code, {.bold = true});
    rows.SkipRows(1);
    // Eof is tested before NextRow, so no row is taken once the accounts run out; a false NextRow
    // ends the section early.
    for (; !accounts.Eof() && rows.NextRow(); accounts.MoveNext()) {
        rows.Set(ID, accounts.Fields("ID").Value());
        rows.SetQuoted(Code, foundation::AccountLabelCode(accounts));
        rows.SetQuoted(Name, foundation::AccountLabelName(accounts));
        if (m_saldoShow)
            rows.Set(Balance, accounts.Fields("Balance").Value());
    }
    rows.Flush();
}

void TFViewAccountCatalog::Populate()
{
    foundation::ScreenOff();
    // A refresh writes the title and the rows: the captions stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Only a fresh sheet asks for options. A cancelled dialog, or a sheet that cannot be made,
    // ends Populate with nothing written.
    const bool fresh = !Sheet();
    if (fresh) {
        if (!AskCatalogOptions())
            return;
        const auto sheet = core::FrameSheetNew(QStringLiteral("Kontenkatalog"), Frame());
        if (!sheet)
            return;
        setSheet(sheet);
    } else {
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    auto& engine = value::Required(core::goFinanceEngine);

    foundation::Tags sections;
    sections.setFull(m_sections);
    core::ReportRows rows(sheet, Frame(), mlRows, write);
    for (int i = 1; i <= sections.Count() && !rows.Stopped(); ++i) {
        const auto section = sectionOf(sections.Item(i));
        // A section whose options select nothing ends the whole Populate, skipping the sections
        // after it and the totals.
        if (!section)
            return;
        captureDatabaseName();
        const auto result
            = value::Required(engine.Database()).OpenRecordset(section->sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
        // Each section after the first starts a new printed page, at the row below the last one
        // written.
        if (i > 1)
            sheet->HPageBreaks().Add(sheet->Range(QStringLiteral("A%1").arg(rows.Row() + 1)));
        writeSection(rows, section->heading, *result);
        result->Close();
    }
    if (rows.Stopped())
        rows.WriteEscRow(Name);
    m_lastDataRowBelow4 = rows.Row() - 4;
    // Width 0 hides the ID column.
    sheet->Columns(QStringLiteral("A:A")).setColumnWidth(0);
    // With balances, column D is sized and a "Saldo gesamt" row with the totals follows one blank
    // row; without them, column D is hidden.
    if (m_saldoShow) {
        sheet->Columns(QStringLiteral("D:D")).setColumnWidth(12);
        rows.SkipRows(1);
        if (rows.NextRow()) {
            rows.SetEntry(Name, QStringLiteral("Saldo gesamt"));
            rows.WriteTotals(m_lastDataRowBelow4);
            rows.Flush();
        }
    } else {
        sheet->Columns(QStringLiteral("D:D")).setColumnWidth(0);
        // The names take the room of the balances, once: a refreshed sheet keeps the width it has.
        if (fresh) {
            const xl::Range names = sheet->Columns(QStringLiteral("C:C"));
            names.setColumnWidth(value::CDbl(names.ColumnWidth()) + 12);
        }
    }
    sheet->Range(QStringLiteral("B1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewAccountCatalog::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TFViewAccountCatalog::DeleteRows()
{
    // Deletes from row 4 through the last data row, plus the blank row and the "Saldo gesamt" row
    // when balances are shown.
    deleteDataRows(4, LastDataRow() + (m_saldoShow ? 2 : 0), QStringLiteral("A1"));
}

void TFViewAccountCatalog::OpenItem(long item)
{
    try {
        // The item is the account ID from the hidden column A. An ID with no account only beeps.
        const auto account = value::Required(core::goFinanceEngine).Accounts()->Item(int(item));
        if (!account) {
            ui::Beep();
            return;
        }
        core::StatementRequest request;
        request.Account = account;
        views::WriteAccountStatement(request);
    } catch (const value::Error&) {
        // The double-click ignores its failures.
    }
}

} // namespace views
