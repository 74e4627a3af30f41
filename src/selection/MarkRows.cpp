/*
 * Carries out the marking commands on the sheet the host has wired: Wire turns the host's row
 * bounds into a MarkRowsLayout, and each command builds a fresh MarkRowsSheet over that sheet and
 * layout. PopUpAdd collects the marked rows into mcExcelRows before the menu shows; show and
 * clipboard-add then use that collection as it stands, while delete, counter account and archive
 * collect again. Deletions go to FinanceEngine's BookEntries or, for Reporting sheets, to the
 * ReportingEntryActions set before; each deleted row is cleared, painted standard and hidden.
 * Loops over rows run under a FrozenScreen.
 */
#include "selection/MarkRows.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "selection/EntryEditorActions.h"
#include "selection/FrozenScreen.h"
#include "selection/MarkMessages.h"
#include "selection/MarkRowsPopup.h"
#include "selection/MarkRowsSheet.h"
#include "selection/MarkSearchForm.h"
#include "selection/MarkSortKeys.h"
#include "selection/SortForm.h"
#include "suite/dialogs/EntryClipboard.h"
#include "suite/dialogs/EntryClipboardTags.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/JournalLaunchers.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace selection {

namespace {

constexpr int CounterAccountColumn = 11; // K

} // namespace

MarkRows::MarkRows() = default;
MarkRows::~MarkRows() = default;

void MarkRows::Wire(const views::StatementWiring& wiring)
{
    m_wiring = wiring;
    // The layout puts its first entry row at ciTopMargin + 2, so the margin is the host's first
    // entry row less 2: EntryRowFirst 4 and EntryRowLast 10 give ciTopMargin 2 and mlEntryRows 7,
    // and layout rows 4 to 10.
    m_layout.ciTopMargin = std::int32_t(wiring.EntryRowFirst) - 2;
    m_layout.ciLeftMargin = wiring.LeftMargin;
    // A last row above the first gives 0 entry rows instead of a negative count, so the row loops
    // do nothing.
    m_layout.mlEntryRows = std::int32_t(std::max(0L, wiring.EntryRowLast - wiring.EntryRowFirst + 1));
    m_layout.IsReporting = wiring.IsReporting;
}

MarkRowsSheet MarkRows::sheet() const
{
    // Commands need a wired sheet; the view is built anew on every call and so always follows the
    // current layout.
    value::Required(m_wiring.Sheet);
    return MarkRowsSheet(m_wiring.Sheet, m_layout);
}

QString MarkRows::title() const
{
    // An unwired marker gives its message boxes an empty title.
    return m_wiring.Sheet ? m_wiring.Sheet->Name() : QString();
}

void MarkRows::PopUpAdd(long itemId)
{
    // The marked count decides which submenus are enabled, and the list stays in mcExcelRows for
    // the command chosen afterwards.
    mcExcelRows = sheet().MarkedRowsCollect();
    ui::PopupMenu& menu = value::Required(core::goPopupMenu);
    // Icons of 0 or less are passed as a missing argument.
    for (const ui::PopupItem& item :
        MarkPopupItems(m_layout.IsReporting, std::int32_t(itemId), int(mcExcelRows.size())))
        menu.AddItem(item.caption, item.key, item.parentKey,
            item.icon > 0 ? value::Variant(item.icon) : value::Variant::missing(), item.enabled, item.checked);
}

bool MarkRows::PopUpExec(const QString& key)
{
    // A key that is not the marker's returns false so the host can handle it; every marker command
    // returns true.
    const MarkCommand command = MarkCommandOfKey(key);
    switch (command) {
    case MarkCommand::None: return false;
    case MarkCommand::MarkSet: sheet().MarkSelection(true); break;
    case MarkCommand::MarkClr: sheet().MarkSelection(false); break;
    case MarkCommand::MarkAllSet: sheet().MarkAll(true); break;
    case MarkCommand::MarkAllClr: sheet().MarkAll(false); break;
    case MarkCommand::MarkDel:
        mcExcelRows = sheet().MarkedRowsCollect();
        if (mcExcelRows.isEmpty())
            ui::MsgBox(NoRowsToDeleteText(m_layout, true), ui::style::Exclamation, title());
        else
            DeleteRows(mcExcelRows);
        break;
    // Show works on the rows PopUpAdd collected, without collecting again.
    case MarkCommand::MarkShow: ShowDo(true); break;
    case MarkCommand::MarkOtherSide:
        mcExcelRows = sheet().MarkedRowsCollect();
        OtherSideDo(true);
        break;
    case MarkCommand::MarkSearch: Search(); break;
    case MarkCommand::MarkReverse: sheet().MarkReverse(); break;
    case MarkCommand::MarkFilterSet: sheet().Filter(MarkFilter::OnlyMarked); break;
    case MarkCommand::MarkFilterClear: sheet().Filter(MarkFilter::OnlyUnmarked); break;
    case MarkCommand::MarkFilterNone: sheet().Filter(MarkFilter::All); break;
    case MarkCommand::MarkArchSet:
    case MarkCommand::MarkArchClr:
        mcExcelRows = sheet().MarkedRowsCollect();
        ArchiveRows(mcExcelRows, command == MarkCommand::MarkArchSet);
        break;
    case MarkCommand::SortEntries: SortEntries(); break;
    case MarkCommand::MarkClipboardAdd:
        // The clipboard receives the IDs of the rows PopUpAdd collected, joined by commas; the
        // message counts those rows.
        value::Required(value::Required(core::goSuiteInterface).EntryClipboard())
            .Tags()
            ->Add(CollectedIDList(ItemIDs(mcExcelRows)));
        ui::MsgBox(
            ClipboardAddedText(int(mcExcelRows.size())), ui::style::Information, QStringLiteral("Zwischenspicher"));
        break;
    case MarkCommand::MarkClipboardClear:
        value::Required(value::Required(core::goSuiteInterface).EntryClipboard()).Clear();
        ui::MsgBox(QStringLiteral("Geleert"), ui::style::Information, QStringLiteral("Zwischenspeicher"));
        break;
    case MarkCommand::MarkClipboardOpen:
        value::Required(value::Required(core::goSuiteInterface).EntryClipboard()).Open();
        break;
    }
    return true;
}

void MarkRows::DelDo()
{
    mcExcelRows = sheet().SelectedRowsCollect();
    if (mcExcelRows.isEmpty()) {
        ui::MsgBox(NoRowsToDeleteText(m_layout, false), ui::style::Exclamation, title());
        return;
    }
    DeleteRows(mcExcelRows);
}

void MarkRows::DeleteRows(const QList<std::int32_t>& rows)
{
    const int asked = int(rows.size());
    // Any answer but Yes, Cancel included, leaves every row as it was.
    if (ui::MsgBox(DeleteQuestion(m_layout, asked), ui::style::DeleteQuestionWithCancel, title()) != ui::Answer::Yes)
        return;
    int deleted = 0;
    bool stopped = false;
    {
        // The block ends the freeze before the report box appears.
        const FrozenScreen screen;
        for (const std::int32_t row : rows) {
            if (EntryDelete(row))
                ++deleted;
            // Esc is checked after each row, so the row in progress is finished, and the report
            // counts only the rows actually done.
            if (foundation::EscapePressed()) {
                stopped = true;
                break;
            }
        }
    }
    ui::MsgBox(DeleteReport(m_layout, asked, deleted, stopped), ui::style::Information, title());
}

bool MarkRows::EntryDelete(std::int32_t excelRow)
{
    const MarkRowsSheet rows = sheet();
    const std::int32_t id = rows.ItemID(excelRow);
    // Rows outside the entries (-1) and rows without an ID, such as rows deleted before, are
    // skipped and not counted.
    if (id <= 0)
        return false;
    if (m_layout.IsReporting)
        entries().Delete(id);
    else
        value::Required(value::Required(core::goFinanceEngine).BookEntries()).Delete(id);
    // Clearing the ID makes a second delete of this row do nothing; PaintEntry shows the row
    // again, so hiding must come after it.
    rows.setItemID(excelRow, 0);
    rows.PaintEntry(m_layout.EntryRow(excelRow), 0);
    rows.RowHide(m_layout.EntryRow(excelRow), true);
    return true;
}

QList<std::int32_t> MarkRows::ItemIDs(const QList<std::int32_t>& rows) const
{
    const MarkRowsSheet sheetRows = sheet();
    QList<std::int32_t> ids;
    // Order is kept, and rows without an ID contribute 0 or -1.
    for (const std::int32_t row : rows)
        ids.append(sheetRows.ItemID(row));
    return ids;
}

void MarkRows::ShowDo(bool marked)
{
    // With marked set, the rows PopUpAdd collected are used as they stand.
    if (!marked)
        mcExcelRows = sheet().SelectedRowsCollect();
    if (mcExcelRows.isEmpty()) {
        ui::MsgBox(NoBookingsText(), ui::style::Exclamation, title());
        return;
    }
    core::JournalRequest request;
    request.Where = MarkedEntriesWhere(ItemIDs(mcExcelRows));
    request.SheetName = MarkedEntriesSheetName(m_wiring.Account ? m_wiring.Account->Code() : QString());
    views::WriteJournal(request);
}

void MarkRows::OtherSideDo(bool marked)
{
    if (!marked)
        mcExcelRows = sheet().SelectedRowsCollect();
    if (mcExcelRows.isEmpty()) {
        ui::MsgBox(NoBookingsText(), ui::style::Exclamation, title());
        return;
    }
    QStringList codes;
    QList<std::shared_ptr<suite::EngineAccount>> accounts;
    const auto engineAccounts = value::Required(core::goFinanceEngine).Accounts();
    value::Required(engineAccounts);
    // Each counter account is opened once however many rows name it, in the order first met.
    for (const std::int32_t row : mcExcelRows) {
        try {
            const value::Variant code = m_wiring.Sheet->Cells(row, CounterAccountColumn).Value();
            // Rows whose counter-account cell is empty are skipped.
            if (!code.hasValue() || value::CStr(code).isEmpty())
                continue;
            const auto account = engineAccounts->Item(value::CStr(code));
            if (account && !codes.contains(account->Code())) {
                codes.append(account->Code());
                accounts.append(account);
            }
        } catch (const value::Error&) {
            // A text that names no account ("Diverse") skips the row.
        }
    }
    for (const auto& account : accounts) {
        core::StatementRequest request;
        request.StatementType = m_wiring.StatementType;
        request.Account = account;
        request.DateBeg = m_wiring.DateBeg;
        request.DateEnd = m_wiring.DateEnd;
        request.JournalsToExclude = m_wiring.JournalsToExclude;
        views::WriteAccountStatement(request);
        // Esc stops after the statement in progress.
        if (foundation::EscapePressed())
            break;
    }
}

void MarkRows::Search()
{
    MarkSearchForm form;
    form.Choose();
    // A cancelled form or an empty search text leaves the marks unchanged.
    if (form.DialogCanceled() || form.choice().SearchText().isEmpty())
        return;
    const MarkSearchResult result = sheet().Search(form.choice().Answers());
    ui::MsgBox(result.text, result.found ? ui::style::Information : ui::style::Exclamation, title());
}

void MarkRows::SortEntries()
{
    SortForm form;
    form.Choose(MarkSortOptions());
    // With no sort key chosen nothing is sorted and no message appears.
    if (form.choice().SelectedCount() == 0)
        return;
    sheet().Sort(form.choice().Selected());
    ui::MsgBox(MarkSortMessage(form.choice().SelectedText()), ui::style::OKOnly, title());
}

ReportingEntryActions& MarkRows::entries() const
{
    if (!m_entries)
        throw value::Error(value::err::MethodNotSupported,
            QStringLiteral("Die Einträge dieses Blattes können nicht bearbeitet werden."));
    return *m_entries;
}

bool MarkRows::ItemArch(std::int32_t excelRow) const
{
    // A row of 0 or below stands for the active row.
    const std::int32_t row = excelRow > 0 ? excelRow : std::int32_t(m_wiring.Sheet->activeRow());
    if (!m_layout.IsEntryExcelRow(row))
        return false;
    const value::Variant text = m_wiring.Sheet->Cells(row, m_layout.ArchiveColumn()).Value();
    return text.hasValue() && value::CStr(text).endsWith(QLatin1Char('*'));
}

void MarkRows::setItemArch(std::int32_t excelRow, bool archive)
{
    const std::int32_t row = excelRow > 0 ? excelRow : std::int32_t(m_wiring.Sheet->activeRow());
    // Rows outside the entries and rows already in the requested state are left alone.
    if (!m_layout.IsEntryExcelRow(row) || ItemArch(row) == archive)
        return;
    if (entries().ArchiveStore(sheet().ItemID(row), archive) == archive)
        return;
    xl::Range cell = m_wiring.Sheet->Cells(row, m_layout.ArchiveColumn());
    const QString text = cell.Value().hasValue() ? value::CStr(cell.Value()) : QString();
    // Archiving appends "*", unarchiving drops the last character, e.g. "Miete*" becomes "Miete".
    cell.setValue(value::Variant(archive ? text + QLatin1Char('*') : text.left(text.size() - 1)));
}

void MarkRows::ArchSet(bool archive)
{
    mcExcelRows = sheet().SelectedRowsCollect();
    ArchiveRows(mcExcelRows, archive);
}

void MarkRows::ArchiveRows(const QList<std::int32_t>& rows, bool archive)
{
    // One freeze covers the whole loop rather than one per row.
    const FrozenScreen screen;
    for (const std::int32_t row : rows)
        setItemArch(row, archive);
}

void InstallMarkRows()
{
    // Every marker the factory makes gets its own EntryEditorActions.
    views::StatementMarker::setFactory([] {
        auto marker = std::make_unique<MarkRows>();
        marker->setReportingEntries(std::make_shared<EntryEditorActions>());
        return marker;
    });
}

} // namespace selection
