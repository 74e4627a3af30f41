/*
 * Writes a sheet of per-item totals of time and fee entries and handles clicks and menus on it.
 * PopulateForward opens the query and, only for a non-empty result, makes the sheet through
 * CreateSheet, which takes the heading, the frame and the first proforma state. writeRows then
 * fills one row per record, and the total row follows at FirstRow + mlRows. Cell A2 holds the
 * proforma state that ProformaToggle flips and PopupRows reads for its check mark. Column A of
 * each item row holds the row code that activeRowCode reads back to choose the drill-down, the
 * editor and the popup entries.
 */
#include "views/reporting/TRViewProjects.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/DateFunctions.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/CodeTableEditor.h"
#include "suite/reporting/ProjectEditor.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/modReporting1.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

using namespace selcode;

// Column numbers run from 1 (A) to 18 (R). AmountNames, indexed by column - Charges, and the R1C1
// offsets of OpenTotal both depend on Charges to Total1 staying consecutive.
enum Column {
    RowCode = 1,
    ItemId,
    Code,
    Short,
    Name,
    Hours,
    Charges,
    Expenses,
    Adapted,
    Billed,
    Vat,
    Total,
    Charges1,
    Expenses1,
    Adapted1,
    Billed1,
    Vat1,
    Total1
};

// The reference is relative, so one string serves both L and R. In L it reads G+H+I-J+K, in R it
// reads M+N+O-P+Q. For example, charges 100, expenses 20, adapted 5, billed 80 and VAT 8 give
// 100+20+5-80+8 = 53.
const QString OpenTotal = QStringLiteral("=RC[-5]+RC[-4]+RC[-3]-RC[-2]+RC[-1]");

// Paired by index with ProformaFields: entry i goes to column Charges + i, and its proforma twin
// to Charges1 + i.
const char* const AmountFields[] = {"Charges", "Expenses", "Adapted", "Billed", "VAT"};
// What the columns G to R hold: the amounts, the open total, the same of the proforma entries.
const char* const AmountNames[] = {"Charges", "Expenses", "Adapted", "Billed", "VAT", "Total", "Charges1", "Expenses1",
    "Adapted1", "Billed1", "VAT1", "Total1"};
const char* const ProformaFields[] = {"Charges1", "Expenses1", "Adapted1", "Billed1", "VAT1"};

// A Null field counts as 0, so a missing break or time still gives a number for the hours.
double sumOf(jet::Field& field)
{
    const value::Variant v = field.Value();
    return v.isNull() ? 0.0 : value::CDbl(v);
}

// The code of a row as the view wrote it (102 to 108); 0 for any other row.
int rowCodeOf(const value::Variant& cell)
{
    // Text, an empty cell or the Esc row all give 0 here, and the callers read 0 as no drill-down,
    // no editor and no item menu.
    if (!cell.isNumber())
        return 0;
    const int code = int(value::CLng(cell));
    return code >= Project && code <= ExpenseType ? code : 0;
}

} // namespace

core::ReportFrame TRViewProjects::Frame() const
{
    const Heading h = heading();
    // A work report shows the hours and the open total, a fee statement the amounts (the proforma
    // set hidden or shown by the proforma switch).
    const bool work = WorkType;
    // Each amount column takes its field name from AmountNames by its offset from Charges and is
    // summed in the total row. Total is the only amount column that is never hidden.
    const auto amount = [&](int column, const char* caption, bool hidden) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(AmountNames[column - Charges]),
            .caption = QString::fromUtf8(caption),
            .hidden = hidden,
            .total = core::TotalRule::Sum};
    };
    return {.templateKey = QStringLiteral("TRProject"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .orientation = work ? int(xl::xlPortrait) : 0,
        .titles = {core::FrameTitle::client(QStringLiteral("C1")),
            core::FrameTitle::line(QStringLiteral("C2"), TRReportTitle(WorkType) + QLatin1Char(' ')),
            core::FrameTitle::line(QStringLiteral("C3"), h.title)},
        .firstRow = FirstRow,
        .columns = {{.column = RowCode,
                        .name = QStringLiteral("RowCode"),
                        .caption = QStringLiteral("SheetType"),
                        .hidden = true},
            {.column = ItemId, .name = QStringLiteral("ItemID"), .caption = QStringLiteral("ItemID"), .hidden = true},
            {.column = Code, .name = QStringLiteral("ItemCode"), .caption = h.codeCaption},
            {.column = Short, .name = QStringLiteral("ItemShort"), .caption = QStringLiteral("Kurz")},
            {.column = Name, .name = QStringLiteral("ItemName"), .caption = h.nameCaption},
            {.column = Hours,
                .name = QStringLiteral("Hours"),
                .caption = QStringLiteral("Stunden"),
                .hidden = !work,
                .total = core::TotalRule::Sum},
            amount(Charges, "Gebühren", work), amount(Expenses, "Auslagen", work), amount(Adapted, "Ausgleich", work),
            amount(Billed, "Rechnung", work), amount(Vat, "MWST", work), amount(Total, "Total", false),
            amount(Charges1, "Gebühren*", work), amount(Expenses1, "Auslagen*", work),
            amount(Adapted1, "Ausgleich*", work), amount(Billed1, "Rechnung*", work), amount(Vat1, "MWST*", work),
            amount(Total1, "Total*", work)},
        .keyColumn = ItemId,
        // Bold up to the proforma set's last amount: its open total stays plain.
        .totalRow = {.labelColumn = Name,
            .firstColumn = Code,
            .lastColumn = Total1,
            .line = core::RowLine::TotalLine,
            .bold = true,
            .boldLastColumn = Vat1}};
}

void TRViewProjects::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TRViewProjects::Refresh()
{
    // Refresh reruns Populate, which reaches PopulateForward through populateWith.
    refreshWith([this] { Populate(); });
}

void TRViewProjects::DeleteRows()
{
    // The range ends at FirstRow + mlRows, the position of the total row under the last item row.
    deleteDataRows(FirstRow, FirstRow + mlRows, QStringLiteral("C5"));
}

TRViewProjects::Heading TRViewProjects::heading() const
{
    // The prefix is extended below by a short part naming the selection, e.g. "Arbeit PG 17" or
    // "Gebühren alle A".
    Heading h {.sheetName = WorkType ? QStringLiteral("Arbeit ") : QStringLiteral("Gebühren ")};
    // With one chosen item, the rows are that item's projects, so the row code is Project whatever
    // SelType is; the switch only labels the selection. A SelType not in the switch, such as
    // AllProjects, leaves label and part empty, so the title becomes three spaces and
    // SelectedName.
    if (!SelectedItem.isEmpty()) {
        h.rowCode = Project;
        h.codeCaption = QStringLiteral("Konto");
        h.nameCaption = QStringLiteral("Geschäft");
        QString label;
        QString part;
        switch (SelType) {
        case PersonByProject: label = QStringLiteral("Person (nach Geschäft): "), part = QStringLiteral("PG "); break;
        case PersonByEntry: label = QStringLiteral("Person (nach Eintrag): "), part = QStringLiteral("PE "); break;
        case Department: label = QStringLiteral("Abteilung:"), part = QStringLiteral("A "); break;
        case ProjectType: label = QStringLiteral("Geschäftsart: "), part = QStringLiteral("T "); break;
        case ChargeType: label = QStringLiteral("Gebührenart: "), part = QStringLiteral("G "); break;
        case ExpenseType: label = QStringLiteral("Auslagenart: "), part = QStringLiteral("A "); break;
        default: break;
        }
        h.sheetName += part + SelectedItem;
        h.title = label + QStringLiteral("   ") + SelectedName;
        return h;
    }
    // With no chosen item there is one row per item of SelType. AllProjects rows carry the Project
    // code, and a SelType with no entry here leaves title and captions empty and the sheet name as
    // its bare prefix.
    struct All {
        int code;
        const char* title;
        const char* part;
        const char* codeCaption;
        const char* nameCaption;
    } static const all[] = {
        {AllProjects, "Alle Geschäfte", "alle G", "Konto", "Geschäft"},
        {PersonByProject, "Alle Personen (nach Geschäft)", "alle PG", "Nr", "Person"},
        {PersonByEntry, "Alle Personen (nach Eintrag)", "alle PE", "Nr", "Person"},
        {Department, "Alle Abteilungen", "alle A", "Nr", "Abteilung"},
        {ProjectType, "Alle Geschäftsarten", "alle T", "Nr", "Geschäftsart"},
        {ChargeType, "Alle Gebührenarten", "alle GA", "Nr", "Gebührenart"},
        {ExpenseType, "Alle Auslagenarten", "alle AA", "Nr", "Auslagenarten"},
    };
    h.rowCode = SelType == AllProjects ? Project : SelType;
    for (const All& a : all)
        if (a.code == SelType) {
            h.title = QString::fromUtf8(a.title);
            h.sheetName += QString::fromUtf8(a.part);
            h.codeCaption = QString::fromUtf8(a.codeCaption);
            h.nameCaption = QString::fromUtf8(a.nameCaption);
        }
    return h;
}

bool TRViewProjects::CreateSheet()
{
    const Heading h = heading();
    // Stored before any row is written, because writeRows puts miRowCode into column A of every
    // item row.
    miRowCode = h.rowCode;
    setSheet(core::FrameSheetNew(h.sheetName, Frame()));
    const auto sheet = Sheet();
    if (!sheet)
        return false;
    const QString period = foundation::DateRangeText(DateFrom, DateTo);
    // The period goes above both open-total columns, so it shows whichever set is visible.
    for (const char* cell : {"L3", "R3"}) {
        sheet->Range(QLatin1String(cell)).setValue(period);
        sheet->Range(QLatin1String(cell)).setWrapText(false);
    }
    // On a new sheet A2 is empty, so this first call sets the state to 0, keeps the C2 title in
    // msTitle and hides M:R. A work report skips it entirely.
    ProformaToggle();
    return true;
}

void TRViewProjects::PopulateForward()
{
    const std::shared_ptr<jet::Recordset> result = TROpenQuery(
        QStringLiteral("TRViewProjects"),
        [this] {
            // Mode 2 is for all items and 3 for one chosen item; the remaining arguments carry
            // this run's filters.
            return TRSql(SelectedItem.isEmpty() ? 2 : 3, WorkType, SelType, SelectedItem, DateFrom, DateTo, EntryType,
                Archive, Proforma, QString());
        },
        Sheet());
    // With no recordset, only the row count is reset and nothing is written.
    if (!result) {
        if (Sheet())
            mlRows = 0;
        return;
    }
    // An empty result resets the count and tells the user, and no sheet is created for it.
    if (result->Eof()) {
        result->Close();
        if (Sheet()) {
            Sheet()->Range(QStringLiteral("C1")).Activate();
            mlRows = 0;
        }
        ui::MsgBox(
            QStringLiteral("Keine solchen Einträge vorhanden!"), ui::style::Information, QStringLiteral("Geschäfte"));
        platform::eventPump().processEvents();
        return;
    }
    platform::eventPump().processEvents();
    if (!Sheet() && !CreateSheet()) {
        result->Close();
        return;
    }
    const auto sheet = Sheet();
    try {
        writeRows(*result);
        // writeRows has advanced mlRows, so the total row lands right under the last item row.
        core::WriteFrameTotalRow(*sheet, Frame(), FirstRow + mlRows, mlRows);
        if (WorkType)
            sheet->Columns(QStringLiteral("E")).setColumnWidth(40);
        // Every write turns a work report upright again, also after the user turned it.
        core::WriteFrameLayout(*sheet, Frame());
        sheet->Range(QStringLiteral("C1")).Select();
        Sheet_Activate();
        result->Close();
    } catch (...) {
        value::ErrorsIgnored([&] { result->Close(); });
        core::TellWriterFailed(Frame().failure);
    }
}

void TRViewProjects::writeRows(jet::Recordset& result)
{
    const auto sheet = Sheet();
    core::ReportRows rows(sheet, Frame(), mlRows);
    auto& f = result.Fields();
    // The loop stops at the end of the records or when NextRow refuses a row, after which the Esc
    // row is written below.
    for (; !result.Eof() && rows.NextRow(); result.MoveNext()) {
        const value::Variant id = f.Item("ItemID").Value();
        const value::Variant code = f.Item("ItemCode").Value();
        const value::Variant name = f.Item("ItemName").Value();
        rows.Set(RowCode, miRowCode);
        // A Null ID and a Null or empty code are written as 0, and a missing name as "(nicht
        // zugeordnet)".
        rows.SetEntry(ItemId, id.isNull() ? value::Variant(0) : id);
        rows.SetEntry(Code, code.isNull() || value::CStr(code).isEmpty() ? value::Variant(0) : code);
        // A failure reading ItemShort leaves column D empty instead of ending the write.
        value::ErrorsIgnored([&] { rows.SetEntry(Short, TRFieldText(f.Item("ItemShort"))); });
        rows.SetEntry(Name, name.isNull() || value::CStr(name).isEmpty() ? QStringLiteral("(nicht zugeordnet)") : name);
        // Times are fractions of a day: TimeTo 0.5, TimeFrom 0.25 and TimeBreak 0.0625 give 0.1875
        // days, written as 4.5 hours. A zero result leaves F empty.
        const double days = sumOf(f.Item("TimeTo")) - sumOf(f.Item("TimeFrom")) - sumOf(f.Item("TimeBreak"));
        if (days != 0)
            rows.Set(Hours, days * 24);
        // Null and zero amounts are skipped, so their cells stay blank rather than show 0.
        for (int i = 0; i < 5; ++i) {
            for (const auto& [column, field] :
                {std::pair {Charges + i, AmountFields[i]}, std::pair {Charges1 + i, ProformaFields[i]}}) {
                const value::Variant amount = f.Item(field).Value();
                if (!amount.isNull() && value::CCur(amount) != value::Currency())
                    rows.SetEntry(column, amount);
            }
        }
        rows.SetFormulaR1C1(Total, OpenTotal);
        rows.SetFormulaR1C1(Total1, OpenTotal);
        // Only column L decides. When it is 0, the row is hidden and G to R cleared, so the
        // proforma amounts go with it.
        if (HideZeroTotals) {
            // The open total as the sheet works it out: the row is written first, then read back.
            rows.Flush();
            const int row = int(rows.Row());
            if (value::CDbl(sheet->Cells(row, Total).Value()) == 0) {
                sheet->Rows(row).setHidden(true);
                sheet->Range(sheet->Cells(row, Charges), sheet->Cells(row, Total1)).ClearContents();
            }
        }
    }
    if (rows.Stopped())
        rows.WriteEscRow(Name);
    rows.Flush();
}

// A2 steps from empty to 0 (set-up), from 0 to 1 (M:R shown, G:L hidden, title marked) and from
// any other number back to 0. Work reports leave A2 empty.
void TRViewProjects::ProformaToggle()
{
    if (WorkType)
        return;
    const auto sheet = Sheet();
    const value::Variant state = sheet->Range(QStringLiteral("A2")).Value();
    // Only this first step captures msTitle; the later states rebuild C2 from it.
    if (state.isEmpty()) {
        sheet->Range(QStringLiteral("A2")).setValue(0);
        msTitle = value::CStr(sheet->Range(QStringLiteral("C2")).Value());
        sheet->Columns(QStringLiteral("M:R")).setHidden(true);
    } else if (value::CLng(state) == 0) {
        sheet->Range(QStringLiteral("A2")).setValue(1);
        sheet->Range(QStringLiteral("C2")).setValue(msTitle + QStringLiteral(" (Proforma)"));
        sheet->Columns(QStringLiteral("G:L")).setHidden(true);
        sheet->Columns(QStringLiteral("M:R")).setHidden(false);
    } else {
        sheet->Range(QStringLiteral("A2")).setValue(0);
        sheet->Range(QStringLiteral("C2")).setValue(msTitle);
        sheet->Columns(QStringLiteral("G:L")).setHidden(false);
        sheet->Columns(QStringLiteral("M:R")).setHidden(true);
    }
}

void TRViewProjects::ProformaSwitch()
{
    // The screen is off while columns are hidden and shown.
    foundation::ScreenOff();
    ProformaToggle();
    Sheet()->Range(QStringLiteral("C1")).Select();
    foundation::ScreenOn();
}

int TRViewProjects::activeRowCode() const
{
    return rowCodeOf(Sheet()->cellValue(Sheet()->activeRow(), RowCode));
}

void TRViewProjects::ShowDetails()
{
    const int row = Sheet()->activeRow();
    const int code = activeRowCode();
    if (code == 0)
        return;
    // Rows whose item has entries of its own (project, person by entry, charge or expense type)
    // open the entries report (mode 1), keyed by the code in column C. Person by project,
    // department and project type open the totals per project (mode 2), keyed by the ID in column
    // B.
    const bool entries = code == Project || code == PersonByEntry || code == ChargeType || code == ExpenseType;
    const auto text = [&](int column) {
        const value::Variant v = Sheet()->cellValue(row, column);
        return value::TextOf(v);
    };
    // A copy of this view's run settings, including period and filters, narrowed to the row's
    // item. Project and SQL are cleared so this view's are not carried over.
    TRRun run = *this;
    run.SelType = code;
    run.SelectedItem = text(entries ? Code : ItemId);
    run.SelectedName = run.SelectedItem + QLatin1Char(' ') + text(Short);
    run.SelectedProject.clear();
    run.SQL.clear();
    views::TRWriteEntries(entries ? 1 : 2, run);
}

void TRViewProjects::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    // Without refresh rights, the double-click keeps its default action.
    Cancel = false;
    if (!CanRefresh())
        return;
    Cancel = true;
    const long row = Sheet()->activeRow();
    // Rows 1 to 4 (titles and captions) switch the proforma set; in a work report the switch only
    // selects C1. Rows from FirstRow + mlRows down, and rows without a row code, keep the default
    // action.
    if (row <= 4)
        ProformaSwitch();
    else if (row >= FirstRow + mlRows || activeRowCode() == 0)
        Cancel = false;
    else
        ShowDetails();
}

QList<core::PopupRow> TRViewProjects::PopupRows(long)
{
    const int code = activeRowCode();
    const bool item = activeItem() > 0;
    const core::PopupRow edit {
        QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { EditRowRecord(); }};
    const auto report = [this] { ShowDetails(); };
    QList<core::PopupRow> rows;
    // Project rows get the editor and a report named by the report title, and person-by-entry rows
    // get only the entries report. Other rows get the editor and the project totals, the latter
    // enabled even for item ID 0 as long as the row has a code.
    if (code == Project) {
        rows = {edit, {TRReportTitle(WorkType) + QStringLiteral("..."), QStringLiteral("Report"), 6101, item, report}};
    } else if (code == PersonByEntry) {
        rows = {{QStringLiteral("Einträge..."), QStringLiteral("Report"), 6101, item, report}};
    } else {
        rows = {
            edit, {QStringLiteral("Geschäfte"), QStringLiteral("Report"), 6101, activeItem() >= 0 && code != 0, report}};
    }
    // The Proforma entry is enabled only for fee statements and checked while A2 holds a positive
    // number.
    const value::Variant state = Sheet()->Range(QStringLiteral("A2")).Value();
    rows.append({QStringLiteral("-"), QString()});
    rows.append({QStringLiteral("Proforma"), QStringLiteral("Proforma"), 6929, !WorkType, [this] { ProformaSwitch(); },
        QString(), state.isNumber() && value::CDbl(state) > 0});
    return rows;
}

void TRViewProjects::EditRowRecord()
{
    // The editor of the row's record: a project, person, department, project type, charge or expense type.
    auto& module = value::Required(core::goReportingModule);
    const long id = activeItem();
    const int code = activeRowCode();
    if (code == Project) {
        bool changed = false;
        module.ProjectEditor()->Edit(id, changed);
    } else if (code != 0) {
        // Both person codes, up to PersonByEntry, open Person; a code past ChargeType falls
        // through to TypeExpenses.
        const char* table = code <= PersonByEntry ? "Person"
            : code == Department                  ? "Department"
            : code == ProjectType                 ? "ProjectType"
            : code == ChargeType                  ? "TypeCharges"
                                                  : "TypeExpenses";
        module.TableEditor(QLatin1String(table))->Edit(id);
    }
}

} // namespace views
