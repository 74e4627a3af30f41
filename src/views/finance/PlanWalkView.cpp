/*
 * Writes a balance sheet from the events of a PlanWalk. The constructor wires the walk's three
 * events to writeLine. On a first run, PopulateForward creates the sheet and its header. It then
 * runs the walk with a ReportRows writer, which m_rows points at only while the walk runs.
 * writeLine places each line on the row the walk reports and fills in the ID, type, name and
 * amounts, then sets indent and outline. The end event adds the group's sum formula and makes the
 * row bold. A subclass supplies the sheet name, title and start key through layout().
 */
#include "views/finance/PlanWalkView.h"

#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccounts.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr long FirstRow = 5;
// The columns of a line: the account's ID and the line type hidden, then its name and amounts.
enum Column : int { ID = 1, Type, Name, Debit, Credit, Amount };
// The third section shows a zero amount as a dash.
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00;\\-   ");

} // namespace

core::ReportFrame PlanWalkView::Frame() const
{
    const auto amount = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromLatin1(caption),
            .style = {.numberFormat = AmountFormat},
            .width = 14,
            .captionAlignment = xl::xlRight};
    };
    // The labels of the hidden key columns, "ID" and "Type", are written plain when the sheet is made.
    // No failure rule: the writer's errors reach the command's error report.
    return {.printTitleRows = QStringLiteral("$1:$4"),
        .titles = {core::FrameTitle::client(QStringLiteral("C1")),
            core::FrameTitle::line(QStringLiteral("C2"), m_layout.title),
            core::FrameTitle::line(QStringLiteral("C3"), Description)},
        .firstRow = FirstRow,
        .captionLook = core::CaptionLook::Framed,
        .columns = {{.column = ID, .name = QStringLiteral("Accounts.ID"), .hidden = true},
            {.column = Type, .name = QStringLiteral("beg/end"), .hidden = true},
            {.column = Name, .name = QStringLiteral("DisplayName"), .caption = QStringLiteral("Konto"), .width = 40},
            amount(Debit, "Debit", "Soll"), amount(Credit, "Credit", "Haben"), amount(Amount, "Amount", "Betrag")},
        .keyColumn = ID};
}

PlanWalkView::PlanWalkView()
{
    m_walk.AccountShow = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        writeLine(account, row, indent, outline, QString());
    };
    m_walk.AccountBegin = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        writeLine(account, row, indent, outline, QStringLiteral("beg"));
    };
    m_walk.AccountEnd
        = [this](PlanWalk::Account& account, long& row, long& indent, long& outline, QString& formula) {
              // A cancelled walk still raises the end events of the open groups; writeLine refuses
              // them, so no formula lands on a row that was not written.
              if (!writeLine(account, row, indent, outline, QStringLiteral("end")))
                  return;
              // The one formula serves Soll, Haben and Betrag: "R[n]C" keeps the column, so each
              // column sums its own cells.
              for (int column = Debit; column <= Amount; ++column)
                  m_rows->SetFormulaR1C1(column, formula);
              m_rows->SetRowBold();
          };
}

void PlanWalkView::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void PlanWalkView::PopulateForward()
{
    if (!layout(m_layout))
        return;
    const core::ReportFrame frame = Frame();
    // A refresh writes the rows only: titles, captions and columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Only the first population builds the sheet and its header; a refresh reuses the sheet as it
    // stands.
    if (!Sheet()) {
        value::ErrorsIgnored(
            [&] { setSheet(foundation::ReportSheetNew(m_layout.sheetName, frame.templateKey, frame.printTitleRows)); });
        const auto sheet = Sheet();
        if (!sheet)
            return;
        // Each step of the header is passed over when it fails.
        value::ErrorsIgnored([&] { core::WriteFrameLayout(*sheet, frame); });
        for (const core::FrameTitle& title : frame.titles)
            value::ErrorsIgnored([&] { core::WriteFrameTitles(*sheet, {.titles = {title}}); });
        value::ErrorsIgnored([&] {
            sheet->Range(QStringLiteral("A4")).setValue(QStringLiteral("ID"));
            sheet->Range(QStringLiteral("B4")).setValue(QStringLiteral("Type"));
        });
    }
    {
        core::ReportRows rows(Sheet(), frame, mlRows, write);
        m_rows = &rows;
        // Clears m_rows when the block is left, also when the walk throws, so m_rows never points
        // at a destroyed writer.
        struct Leave {
            core::ReportRows*& rows;
            ~Leave() { rows = nullptr; }
        } leave {m_rows};
        // With FirstRow - 1 and level 0, the start account lands on row FirstRow at indent 0,
        // because the walk adds one to both first.
        m_walk.Start(m_layout.start, FirstRow - 1, 0);
        // Flush runs after a cancelled walk as well.
        rows.Flush();
    }
    if (shownRowLevels() > 0)
        Sheet()->Outline().ShowLevels(shownRowLevels());
    Sheet_Activate();
}

bool PlanWalkView::writeLine(
    const PlanWalk::Account& account, long row, long indent, long outline, const QString& type)
{
    if (m_walk.Cancel)
        return false;
    // The walk's rows follow one another; its sum formulas count on them.
    m_rows->SkipRows(row - m_rows->Row() - 1);
    if (!m_rows->NextRow()) {
        // A refused row ends the walk: Cancel stops further visits and makes writeLine refuse the
        // remaining end events.
        m_walk.Cancel = true;
        return false;
    }
    m_rows->Set(ID, account->ID());
    m_rows->SetEntry(Type, type);
    m_rows->SetQuoted(Name, account->DisplayName());
    m_rows->SetCellStyle(Name, {.indent = foundation::IndentAllowed(indent)});
    if (type.isEmpty()) {
        const value::Currency amount = LeafAmount(*account);
        // A negative amount goes positive into Haben, and any other amount into Soll. For example,
        // -120.00 writes 120.00 in Haben, and Betrag, =RC[-2]-RC[-1], gives 0 - 120.00 = -120.00.
        if (amount < value::Currency())
            m_rows->Set(Credit, -amount);
        else
            m_rows->Set(Debit, amount);
        m_rows->SetFormulaR1C1(Amount, QStringLiteral("=RC[-2]-RC[-1]"));
    } else if (type == QLatin1String("beg")) {
        // For example, a group balance of 1000 with sub-accounts of 600 and 300 leaves 100 on the
        // begin line.
        value::Currency own = account->Balance();
        for (const auto& child : account->Children())
            own -= child->Balance();
        m_rows->Set(Amount, own);
    }
    m_rows->SetRowOutlineLevel(foundation::OutlineAllowed(outline));
    return true;
}

value::Currency PlanWalkView::LeafAmount(const suite::EngineAccount& account) const
{
    switch (Mode) {
    case 0: return account.Balance();
    case 1: return account.OpeningBalance();
    case 2: return account.BalanceAt(EndDate);
    default: return value::Currency();
    }
}

void PlanWalkView::Refresh()
{
    refreshWith([this] { PopulateForward(); });
}

void PlanWalkView::DeleteRows()
{
    // The rows deleted run from FirstRow to FirstRow + mlRows, the rows counted during the last
    // walk.
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("C5"));
}

std::optional<core::DoubleClickPolicy> PlanWalkView::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void PlanWalkView::OpenItem(long item)
{
    ShowAccountStatement(item);
}

void PlanWalkView::ShowAccountStatement(long accountId)
{
    views::ShowAccountOrCollective(value::Variant(qint32(accountId)));
}

} // namespace views
