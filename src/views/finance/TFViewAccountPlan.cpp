/*
 * Writes the chart of accounts below Account as an outlined tree. Populate resets the row counter
 * and depth and calls WritePlanSheet, which opens the recursive accounts query and hands one
 * ReportRows to WriteAccountTree. WriteAccountTree walks that query with FindFirst/FindNext on the
 * parent ID and recurses into sum accounts with m_depth one deeper; WriteAccountDetails fills each
 * sub-account's columns D to J from the engine's account. A group too deep for the outline goes
 * through WriteCappedGroup to a sheet of its own, written inside this writer, and the shared
 * nesting counter keeps that inner write from finishing the outline and activation. Double-click
 * and the popup later read the code back from column A through accountCodeOfRow.
 */
#include "views/finance/TFViewAccountPlan.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/Wait.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/AccountCurrency.h"
#include "suite/engine/CurrencyInfo.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Hyperlinks.h"
#include "xl/Outline.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// The chart writers in progress: only the outermost one finishes its sheet (a capped group's sheet
// is written inside another writer).
int giAccountPlanNesting = 0;

// The first tree row, given to the frame as firstRow; DeleteRows and accountCodeOfRow measure
// their row ranges from it.
constexpr long FirstRow = 5;
// The deepest row outline level a sheet takes.
constexpr int MaxOutlineLevel = 8;

// Sheet columns by number, A = 1 to J = 10, shared by Frame, the row writers and the readers of
// columns A and B.
enum Column : int {
    Code = 1,
    Marker = 2,
    Label = 3,
    Side = 4,
    Tax = 5,
    FlagF = 6,
    Foreign = 7,
    FlagH = 8,
    FlagI = 9,
    FlagJ = 10
};

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

// Reads a cell's value as text; accountCodeOfRow uses it both for the marker test and for the
// code.
QString cellText(const xl::Range& cell)
{
    const value::Variant v = cell.Value();
    return value::TextOf(v);
}

} // namespace

core::ReportFrame TFViewAccountPlan::Frame() const
{
    // Builds a visible column with its field name and German caption; Code and Marker are listed
    // apart as hidden columns.
    const auto captioned = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column, .name = QString::fromUtf8(name), .caption = QString::fromUtf8(caption)};
    };
    // The C2 title carries the root's label name and is empty while Account is unset.
    return {.templateKey = QStringLiteral("TFAccountPlan"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .titles = {core::FrameTitle::client(QStringLiteral("C1")),
            core::FrameTitle::line(QStringLiteral("C2"),
                QStringLiteral("Kontoplan ") + (Account ? foundation::AccountLabelName(Account) : QString()))},
        .firstRow = FirstRow,
        .columns = {{.column = Code, .name = QStringLiteral("Code"), .hidden = true},
            {.column = Marker, .name = QStringLiteral("beg/end"), .hidden = true},
            captioned(Label, "Label", "Konto"), captioned(Side, "DebitSide", "Seite"), captioned(Tax, "Currency", "MWST"),
            captioned(FlagF, "PlanFlagF", "Vorsteuer"), captioned(Foreign, "ForeignCurrency", "Fremdwährung"),
            captioned(FlagH, "PlanFlagH", "Bewertung"), captioned(FlagI, "PlanFlagI", "Löschen"),
            captioned(FlagJ, "PlanFlagJ", "Bebucht")}};
}

void TFViewAccountPlan::Populate()
{
    // Counter and depth restart at zero before each write, so a refresh numbers its rows from the
    // first tree row again.
    populateWith([this] {
        m_rowCounter = 0;
        m_depth = 0;
        WritePlanSheet();
    });
}

void TFViewAccountPlan::WritePlanSheet()
{
    value::Required(Account);
    // A refresh writes the titles and the rows: the captions and the key columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // A first write creates the sheet from the frame and stops when that fails; a later write
    // keeps the sheet and rewrites only its titles.
    if (!Sheet()) {
        const auto sheet = core::FrameSheetNew(QStringLiteral("Kontoplan ") + Account->Name(), Frame());
        if (!sheet)
            return;
        setSheet(sheet);
    } else {
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    // The guard decrements the counter on every way out of this method, including the early return
    // below and an exception from the query or the rows, so later writes are not counted as
    // nested.
    ++giAccountPlanNesting;
    struct Leave {
        ~Leave() { --giAccountPlanNesting; }
    } leave;
    auto& database = value::Required(value::Required(core::goFinanceEngine).Database());
    // A snapshot of the parent/child pairs; WriteAccountTree and WriteCappedGroup move through it
    // by FindFirst/FindNext and bookmarks.
    m_tree = value::Required(database.QueryDefs().Item(QStringLiteral("viewAccountsRecursive")))
                 .OpenRecordset(jet::dbOpenSnapshot);
    {
        // The block ends rows before m_rowCounter is read below; a stopped write still gets its
        // stop row in column C.
        core::ReportRows rows(sheet, Frame(), m_rowCounter, write);
        WriteAccountTree(rows, Account);
        if (rows.Stopped())
            rows.WriteEscRow(Label);
    }
    // With 10 rows written, m_lastRowIndex is 9 and accountCodeOfRow accepts rows up to 14.
    m_lastRowIndex = m_rowCounter - 1;
    // Only the outermost writer (counter 1) sets the column outline, selects C1 and activates its
    // sheet; a capped group's sheet written from inside WriteCappedGroup sees 2 and stops here.
    if (giAccountPlanNesting != 1)
        return;
    sheet->Columns(QStringLiteral("L")).setOutlineLevel(1);
    sheet->Columns(QStringLiteral("D:K")).setOutlineLevel(2);
    // Rows keep their levels (0 leaves them as they are) while columns show only level 1, so D to
    // K start folded.
    sheet->Outline().ShowLevels(0, 1);
    sheet->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewAccountPlan::WriteAccountTree(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& account)
{
    // d fixes this group's indent and outline levels; the recursion below changes m_depth and puts
    // it back.
    const int d = m_depth;
    // A group's first and closing row: the engine's code (typed, as a number where it reads as one)
    // and label.
    const auto groupRow = [&](const QString& marker, int level) {
        rows.SetEntry(Code, account->Code());
        rows.Set(Marker, marker);
        rows.SetEntry(Label, foundation::AccountLabel(account));
        rows.SetCellStyle(Label, {.indent = d + 1});
        rows.SetRowOutlineLevel(level);
    };
    // NextRow fails once the write is stopped, and the group then ends without further rows.
    if (!rows.NextRow())
        return;
    // The first row and the children take level d + 2, the closing row d + 1: at d = 7 the
    // children would need 9, so the group's first row is written at level 8 and its rows go to
    // another sheet. Flush puts the row on the sheet before WriteCappedGroup selects and links its
    // cell.
    if (d + 2 > MaxOutlineLevel) {
        groupRow(QStringLiteral("beg"), d + 1);
        rows.Flush();
        WriteCappedGroup(account, int(rows.Row()));
        return;
    }
    // For the root (d = 0) the first row and the sub-account rows take level 2 and the closing row
    // level 1; a group nested once (d = 1) takes 3 and 2.
    groupRow(QStringLiteral("beg"), d + 2);
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(account->ID());
    // Each match is one child of this account. A sum child's recursion runs its own FindFirst and
    // moves the cursor, so the bookmark is taken before and restored after to let FindNext
    // continue from this child.
    for (m_tree->FindFirst(criterion); !m_tree->NoMatch(); m_tree->FindNext(criterion)) {
        const value::Variant isSum = m_tree->Fields("IsSum").Value();
        const long id = value::CLng(m_tree->Fields("Accounts_1.ID").Value());
        // A null IsSum counts as a plain account.
        if (!isSum.isNull() && value::CBool(isSum)) {
            ++m_depth;
            const value::Variant bookmark = m_tree->Bookmark();
            const auto child = accounts->Item(int(id));
            // A sum child missing from the engine's accounts is rejected by value::Required before
            // the recursion.
            value::Required(child);
            WriteAccountTree(rows, child);
            m_tree->setBookmark(bookmark);
            --m_depth;
        } else if (rows.NextRow()) {
            const QString code = value::CStr(m_tree->Fields("Accounts_1.Code").Value());
            // The code goes quoted as text into the key column, where accountCodeOfRow reads it
            // back; the label repeats it before the name.
            rows.SetQuoted(Code, code);
            rows.SetQuoted(Label, code + QLatin1Char(' ') + value::CStr(m_tree->Fields("Accounts_1.Name").Value()));
            rows.SetCellStyle(Label, {.indent = d + 2});
            WriteAccountDetails(rows, id);
            rows.SetRowOutlineLevel(d + 2);
        }
        // A stopped write returns at once, leaving this group and each enclosing one without its
        // closing row.
        if (rows.Stopped())
            return;
    }
    if (!rows.NextRow())
        return;
    // The closing row sits one level out from its children and is bold.
    groupRow(QStringLiteral("end"), d + 1);
    rows.SetRowBold();
}

void TFViewAccountPlan::WriteCappedGroup(const std::shared_ptr<suite::EngineAccount>& account, int row)
{
    // Deeper than the outline allows: the group's rows go to a chart sheet of its own, and this row
    // links to it inside the workbook (no file is needed for that).
    const auto sheet = Sheet();
    // The bookmark is restored after the group's own sheet is written, so this tree's FindNext
    // resumes after the group; this sheet is then activated again to select and link the cell.
    const auto bookmark = m_tree->Bookmark();
    const auto own = views::WriteAccountPlanSheet(account);
    m_tree->setBookmark(bookmark);
    sheet->Activate();
    const xl::Range cell = sheet->Cells(row, Label);
    cell.Select();
    // With no sheet returned the row stays without a link; the quotes in the subaddress keep names
    // with spaces, such as those starting "Kontoplan ", usable.
    if (own)
        sheet->Hyperlinks().Add(cell, QString(), QLatin1Char('\'') + own->Name() + QStringLiteral("'!A1"));
}

void TFViewAccountPlan::WriteAccountDetails(core::ReportRows& rows, long accountId)
{
    try {
        const auto account = value::Required(core::goFinanceEngine).Accounts()->Item(int(accountId));
        if (!account)
            return;
        rows.Set(Side, account->DebitSide() ? QStringLiteral("Soll") : QStringLiteral("Haben"));
        if (const auto tax = account->Currency()) {
            rows.SetEntry(Tax, tax->Code().trimmed());
            rows.Set(FlagF, yesNo(account->PlanFlagF()));
        }
        if (const auto foreign = account->ForeignCurrency()) {
            rows.SetEntry(Foreign, foreign->Code().trimmed());
            rows.Set(FlagH, yesNo(account->PlanFlagH()));
        }
        rows.Set(FlagI, yesNo(account->PlanFlagI()));
        rows.Set(FlagJ, yesNo(account->PlanFlagJ()));
    } catch (const value::Error&) {
        // An account the engine cannot hand out leaves D to J empty.
    }
}

void TFViewAccountPlan::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TFViewAccountPlan::DeleteRows()
{
    // Clears from the first tree row down to m_rowCounter rows below it: with 10 rows written,
    // rows 5 to 15.
    deleteDataRows(FirstRow, m_rowCounter + FirstRow, QStringLiteral("A1"));
}

long TFViewAccountPlan::GetPerID()
{
    // Shows the message and returns 0 on every call.
    ui::MsgBox(QStringLiteral("Methode nicht verfügbar!"), ui::style::OKOnly);
    return 0;
}

QString TFViewAccountPlan::accountCodeOfRow(long row) const
{
    const auto sheet = Sheet();
    // Group rows carry "beg" or "end" in column B and yield no code; rows outside the last write's
    // tree, the first tree row among them, yield none either.
    if (!sheet || row > m_lastRowIndex + FirstRow || row <= FirstRow
        || !cellText(sheet->Cells(int(row), Marker)).isEmpty())
        return QString();
    return cellText(sheet->Cells(int(row), Code));
}

long TFViewAccountPlan::ItemOfRow(long row) const
{
    try {
        // The row number itself is the item; a sheet read that fails counts as no item.
        return accountCodeOfRow(row).isEmpty() ? 0 : row;
    } catch (const value::Error&) {
        return 0;
    }
}

std::optional<core::DoubleClickPolicy> TFViewAccountPlan::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void TFViewAccountPlan::OpenItem(long item)
{
    // item is a row number, read back to its code at the moment of opening.
    views::ShowAccountOrCollective(value::Variant(accountCodeOfRow(item)));
}

QList<core::PopupRow> TFViewAccountPlan::PopupRows(long)
{
    // The statement entry is enabled only while the active cell is on a sub-account row.
    return {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, activeItem() > 0,
        [this] { OpenItem(activeItem()); }}};
}

} // namespace views
