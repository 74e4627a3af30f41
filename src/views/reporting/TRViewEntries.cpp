/*
 * Builds and drives one entries report sheet. Frame() picks the caption set for a work report or a
 * fee statement and lays out the title rows and the total row. Populate and Refresh copy SelType
 * into the pass type and run WriteEntries in the writer file. The sheet's double-click and
 * right-click handlers first hand the row marker the current entry rows, then open editors,
 * archive-flag actions or the proforma switch. That switch flips the title in D2 and swaps the
 * normal and proforma amount columns, with its state kept in A2.
 */
#include "views/reporting/TRViewEntries.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "foundation/Screen.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ArchiveHelper.h"
#include "suite/reporting/ProjectEditor.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/reporting/modReporting1.h"
#include "xl/Application.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace views {

namespace {

// A cell's value as a whole number; 0 for an empty or non-numeric cell.
long cellNumber(const xl::Worksheet& sheet, long row, int column)
{
    const value::Variant v = sheet.cellValue(int(row), column);
    // Only numbers and strings are converted; a string that CLng cannot read throws value::Error,
    // which yields 0 just like an empty cell.
    try {
        return v.isNumber() || v.isString() ? long(value::CLng(v)) : 0;
    } catch (const value::Error&) {
        return 0;
    }
}

} // namespace

core::ReportFrame TRViewEntries::Frame() const
{
    struct Caption {
        int column;
        const char* name;
        const char* caption;
    };
    // The common captions are listed in Column order, A to H, so they can be found by index in the
    // lines below.
    static const Caption common[] = {{SheetType, "SheetType", "SheetType"}, {ItemId, "ItemID", "ItemID"},
        {EntryId, "EntryID", "EntryID"}, {Type, "RecTypeText", "Typ"}, {Date, "BookDate", "Datum"},
        {Account, "ItemCode", "Konto"}, {Short, "ItemShort", "Kurz"}, {Text, "TextLine", "Text"}};
    static const Caption work[] = {{TimeFrom, "TimeFrom", "von"}, {TimeTo, "TimeTo", "bis"},
        {TimeBreak, "TimeBreak", "Pause"}, {Hours, "Hours", "Stunden"}, {RunningHours, "RunningHours", "Total"}};
    static const Caption fees[] = {{Days, "Days", "Stunden (dec)"}, {HoursText, "HoursText", "Stunden"},
        {Charges, "Charges", "Gebühren"}, {Expenses, "Expenses", "Auslagen"}, {Adapted, "Adapted", "Ausgleich"},
        {Vat, "VAT", "MWST"}, {Billed, "Billed", "Rechnung"}, {Total, "Total", "Total"}, {Balance, "Balance", "Saldo"},
        {Charges1, "Charges1", "Gebühren*"}, {Expenses1, "Expenses1", "Auslagen*"},
        {Adapted1, "Adapted1", "Ausgleich*"}, {Vat1, "VAT1", "MWST*"}, {Billed1, "Billed1", "Rechnung*"},
        {Total1, "Total1", "Total*"}, {Balance1, "Balance1", "Saldo*"}};
    // A chosen list of entries is titled as such; a structured report is not.
    const bool chosen
        = miStructPass == 0 && (miPassSelType == selcode::Chosen || miPassSelType == selcode::LastEntries);
    // The total row spans D to M on a work report and D to X on a fee statement; its label goes in
    // H.
    core::ReportFrame frame {.templateKey = WorkType ? QStringLiteral("TRWorked") : QStringLiteral("TRCharged"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .titles = {core::FrameTitle::client(QStringLiteral("D1")),
            core::FrameTitle::line(
                QStringLiteral("D2"), TRReportTitle(WorkType) + (chosen ? QStringLiteral(" (Auswahl)") : QString()))},
        .firstRow = FirstRow,
        .keyColumn = EntryId,
        // The totals are the writer's (WriteSubtotal): the columns name none.
        .totalRow = {.labelColumn = Text,
            .firstColumn = Type,
            .lastColumn = WorkType ? int(RunningHours) : int(Balance1),
            .line = core::RowLine::TotalLine,
            .bold = true}};
    // Appends one caption list to the frame in the order given; fromUtf8 keeps umlauts such as in
    // "Gebühren".
    const auto add = [&](const auto& captions) {
        for (const Caption& c : captions)
            frame.columns.push_back(
                {.column = c.column, .name = QLatin1String(c.name), .caption = QString::fromUtf8(c.caption)});
    };
    add(common);
    if (WorkType)
        add(work);
    else
        add(fees);
    // The common list was added first and in column order, so column c sits at index c - 1.
    // Reordering common would hide or format the wrong column.
    frame.columns[SheetType - 1].hidden = true;
    frame.columns[ItemId - 1].hidden = true;
    frame.columns[Date - 1].style = {.numberFormat = QStringLiteral("dd/mm/yy")};
    return frame;
}

TRViewEntries::TRViewEntries()
    : moMarkRows(StatementMarker::create())
{
}

TRViewEntries::~TRViewEntries() = default;

void TRViewEntries::MarkRowsSetup()
{
    StatementWiring wiring;
    wiring.Sheet = Sheet();
    wiring.TopMargin = 3;
    wiring.LeftMargin = 3;
    wiring.EntryRowFirst = FirstRow;
    // mlEntryRowCount is the row count less one, so a run of 12 rows gives rows 5 to 16. With -1
    // (no rows) the last row is 4, which lies before the first.
    wiring.EntryRowLast = FirstRow + mlEntryRowCount;
    wiring.IsReporting = true;
    moMarkRows->Wire(wiring);
}

void TRViewEntries::Populate()
{
    populateWith([this] {
        // This is reset from SelType on every run because a structured report overwrites
        // miPassSelType with ChargeType, ExpenseType and Invoice as its passes go on.
        miPassSelType = SelType;
        WriteEntries();
    });
}

void TRViewEntries::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TRViewEntries::DeleteRows()
{
    deleteDataRows(FirstRow, FirstRow + mlRows, QStringLiteral("D5"));
}

void TRViewEntries::NoRows()
{
    // Without a sheet there is nothing to describe, so the counts are left alone.
    if (Sheet()) {
        mlRows = 0;
        mlEntryRowCount = -1;
    }
}

long TRViewEntries::ItemOfRow(long row) const
{
    // The key is looked up only between FirstRow and the last written row; max keeps the result at
    // 0 or more.
    return std::max(keyOfRow(row, FirstRow, FirstRow + mlRows - 1), 0L);
}

long TRViewEntries::activeEntryId() const
{
    return Sheet() ? ItemOfRow(Sheet()->activeRow()) : 0;
}

void TRViewEntries::ProformaToggle()
{
    // Pending events are handled before and after the switch. A work report has no proforma set,
    // so the switch returns at once.
    platform::eventPump().processEvents();
    if (WorkType)
        return;
    const auto sheet = Sheet();
    const value::Variant state = sheet->Range(QStringLiteral("A2")).Value();
    // An empty A2 marks a fresh sheet: it is set to 1 and the title is stored, so the test below
    // switches to normal. Thus the first call leaves state 0 and the plain D2 title.
    if (state.isEmpty()) {
        sheet->Range(QStringLiteral("A2")).setValue(1);
        msTitle = value::CStr(sheet->Range(QStringLiteral("D2")).Value());
    }
    // To proforma: K to Q are hidden and R to X shown, then T to V are hidden again. This leaves
    // R, S, W and X (charges, expenses, total, balance). The show must come before that hide.
    if (value::CLng(sheet->Range(QStringLiteral("A2")).Value()) == 0) {
        sheet->Range(QStringLiteral("A2")).setValue(1);
        sheet->Range(QStringLiteral("D2")).setValue(msTitle + QStringLiteral(" (Proforma)"));
        sheet->Columns(QStringLiteral("K:Q")).setHidden(true);
        sheet->Columns(QStringLiteral("R:X")).setHidden(false);
        sheet->Columns(QStringLiteral("T:V")).setHidden(true);
    } else {
        sheet->Range(QStringLiteral("A2")).setValue(0);
        sheet->Range(QStringLiteral("D2")).setValue(msTitle);
        sheet->Columns(QStringLiteral("K:Q")).setHidden(false);
        sheet->Columns(QStringLiteral("R:X")).setHidden(true);
        sheet->Columns(QStringLiteral("M:O")).setHidden(true);
    }
    platform::eventPump().processEvents();
}

void TRViewEntries::ProformaSwitch()
{
    // Screen updating stays off while the columns switch and D1 is selected, then it is turned
    // back on.
    foundation::ScreenOff();
    ProformaToggle();
    Sheet()->Range(QStringLiteral("D1")).Select();
    foundation::ScreenOn();
}

QString TRViewEntries::ProjectPersonShort(const QString& accountCode) const
{
    // A blank code runs no query and gives no person.
    if (accountCode.trimmed().isEmpty())
        return QString();
    const auto rs = value::Required(value::Required(core::goReportingModule).Database())
                        .OpenRecordset(
                            QStringLiteral("SELECT Person.ID, Person.PersonNameShort FROM Person RIGHT JOIN Project ON "
                                           "Person.ID = Project.PersonID WHERE (((Project.AccountCode)=")
                            + foundation::StrQuote(accountCode.trimmed()) + QStringLiteral("));"));
    // The short name comes from the first record only; an unknown account code gives an empty
    // result.
    const QString person = rs->Eof() ? QString() : TRFieldText(rs->Fields("PersonNameShort"));
    rs->Close();
    return person;
}

void TRViewEntries::Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel)
{
    // Cancel is always set, so the spreadsheet never starts editing the cell. The marker is wired
    // before the check for a closed database.
    Cancel = true;
    MarkRowsSetup();
    if (refusedForClosedDatabase())
        return;
    const long row = Target.Row();
    value::ErrorsIgnored([&] {
        auto& module = value::Required(core::goReportingModule);
        // Rows 1 to 3 toggle proforma. Row 4, the captions row, opens the project editor for the
        // item in column B of the first entry row. Group, total and Esc rows give entry 0 and do
        // nothing.
        if (row <= 3) {
            ProformaSwitch();
        } else if (row == 4) {
            bool changed = false;
            value::Required(module.ProjectEditor()).Edit(cellNumber(*Sheet(), FirstRow, 2), changed);
        } else if (row >= FirstRow + mlRows) {
            ui::MsgBox(QStringLiteral("Doppelklicken Sie eine Zeile mit einem Eintrag!"), ui::style::Exclamation,
                QStringLiteral("Eintrag öffnen"));
        } else if (const long entry = ItemOfRow(row); entry > 0) {
            const auto editor = module.EntryEditor();
            core::EditorWindowForm form(editor->Form());
            foundation::FormPlaceAtCursor(form, 0, 240, 0);
            editor->Edit(entry, 0, 0);
        }
    });
}

void TRViewEntries::Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel)
{
    MarkRowsSetup();
    ReportView::Sheet_BeforeRightClick(Target, Cancel);
}

QList<core::PopupRow> TRViewEntries::PopupRows(long)
{
    // Entry-bound actions are enabled only while the active row holds an entry ID.
    const bool entry = activeEntryId() > 0;
    const QString archive = QStringLiteral("ArchMenu");
    const value::Variant state = Sheet()->Range(QStringLiteral("A2")).Value();
    const auto module = []() -> auto&
    {
        return value::Required(core::goReportingModule);
    };
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, entry,
            [this, module] { module().EntryEditor()->Edit(activeEntryId(), 0, 0); }},
        {QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true,
            [this, module] { module().EntryEditor()->New(0, cellNumber(*Sheet(), Sheet()->activeRow(), 2)); }},
        {QStringLiteral("Löschen..."), QStringLiteral("ItemDel"), 6607, entry, [this] { moMarkRows->DelDo(); }},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("Archivflag..."), archive, 6102, entry},
        {QStringLiteral("Setzen"), QStringLiteral("ArchSet"), 6984, true, [this] { moMarkRows->ArchSet(true); },
            archive},
        {QStringLiteral("Löschen"), QStringLiteral("ArchClr"), 6968, true, [this] { moMarkRows->ArchSet(false); },
            archive},
        {QStringLiteral("-"), QString(), 0, true, nullptr, archive},
        {QStringLiteral("Auswählen..."), QStringLiteral("ArchSelect"), 6102, true,
            [this, module] {
                // Flags the item in column B and passes the row's date (column E) to ArchiveSet; a
                // row with no item in column B is told instead.
                const long row = Sheet()->activeRow();
                const long item = cellNumber(*Sheet(), row, 2);
                if (item < 1)
                    ui::MsgBox(QStringLiteral("Klicken Sie auf eine Zeile mit einem Eintrag!"), ui::style::Exclamation,
                        QStringLiteral("Archivflag"));
                else
                    module().EntryEditor()->Archive()->ArchiveSet(qint32(item), Sheet()->cellValue(int(row), 5));
            },
            archive},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("Proforma"), QStringLiteral("Proforma"), 6929, !WorkType, [this] { ProformaSwitch(); },
            QString(), state.isNumber() && value::CDbl(state) > 0},
    };
}

core::PopupExtension TRViewEntries::PopupExtra()
{
    // The marker adds its own rows for the active entry and runs the keys it owns.
    return {[this](long) { moMarkRows->PopUpAdd(activeEntryId()); },
        [this](const QString& key) { return moMarkRows->PopUpExec(key); }};
}

} // namespace views
