// The sheet writer of TRViewEntries (see TRViewEntries.h): the title rows of a new sheet, the entry
// rows of each pass with the group rows of the grouped passes, the total row.

#include "views/reporting/TRViewEntries.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/ReportRows.h"
#include "foundation/DateFunctions.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/reporting/modReporting1.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <array>
#include <vector>

namespace views {

namespace {

using namespace selcode;

const QString Duration = QStringLiteral("=IF(RC[-1]=0,\"\",IF(RC[-1]<0,\"-\",\"\") & TEXT(ABS(RC[-1]),\"[h]:mm\"))");
// In Total (P) this reads K + L + M + N - O, that is charges plus expenses plus adjustment plus
// VAT less billed; in Total1 (W) it reads R to V. For example, 100 + 20 + 0 + 7.7 - 50 = 77.7.
const QString TotalFormula = QStringLiteral("=RC[-5]+RC[-4]+RC[-3]+RC[-2]-RC[-1]");

bool grouped(int pass)
{
    // These are the three passes of a structured report, each written in groups of one item.
    return pass == ChargeType || pass == ExpenseType || pass == Invoice;
}

// The amount columns a pass fills (normal set; the proforma twin is ProformaOffset columns on).
QList<int> amountColumns(int pass)
{
    using V = TRViewEntries;
    // A pass writes only its own amounts: charge-type rows get charges alone, invoice rows get
    // adjustment, VAT and billed, and plain reports get all five.
    switch (pass) {
    case ChargeType: return {V::Charges};
    case ExpenseType: return {V::Expenses};
    case Invoice: return {V::Adapted, V::Vat, V::Billed};
    default: return {V::Charges, V::Expenses, V::Adapted, V::Vat, V::Billed};
    }
}

// The totals of a group's closing row: the pass's amounts and their proforma twins (none in a compact
// report) and the open totals summed over the group's rows, the balances carried.
std::vector<core::FrameColumn> groupTotals(int pass, bool compact)
{
    using V = TRViewEntries;
    // In a compact report the amount columns get no group formulas. Totals are summed over the
    // group's rows, while balances are carried.
    std::vector<core::FrameColumn> totals;
    if (!compact)
        for (const int column : amountColumns(pass))
            for (const int c : {column, column + V::ProformaOffset})
                totals.push_back({.column = c, .total = core::TotalRule::Sum});
    for (const int c : {V::Total, V::Total1})
        totals.push_back({.column = c, .total = core::TotalRule::Sum});
    for (const int c : {V::Balance, V::Balance1})
        totals.push_back({.column = c, .total = core::TotalRule::Carried});
    return totals;
}

double timeOf(jet::Field& field)
{
    const value::Variant v = field.Value();
    // A null time counts as 0 in the day-fraction arithmetic.
    return v.isNull() ? 0.0 : value::CDbl(v);
}

// The name of the entries without the item (no person, department, type, ...).
const QString UnassignedName = QStringLiteral("(nicht zugeordnet)");

// The title table of the plain reports: sheet-name suffix and description.
std::pair<QString, QString> plainTitle(int pass)
{
    switch (pass) {
    case AllProjects: return {QStringLiteral(" G"), QStringLiteral("Alle Geschäfte ")};
    case Project: return {QStringLiteral(" C"), QStringLiteral("Geschäft chronologisch: ")};
    case PersonByProject: return {QStringLiteral(" PG"), QStringLiteral("Person (nach Geschäft):  ")};
    case PersonByEntry: return {QStringLiteral(" PE"), QStringLiteral("Person (nach Eintrag):  ")};
    case Department: return {QStringLiteral(" A"), QStringLiteral("Abteilung:  ")};
    case ProjectType: return {QStringLiteral(" T"), QStringLiteral("Geschäftsart:  ")};
    case ChargeType: return {QStringLiteral(" GA"), QStringLiteral("Gebührenart:  ")};
    case ExpenseType: return {QStringLiteral(" AA"), QStringLiteral("Auslagenart:  ")};
    // The chosen and last-entries lists are titled elsewhere; any other type gets no suffix and an
    // empty description.
    default: return {};
    }
}

} // namespace

QString TRViewEntries::PassSql() const
{
    // This uses miPassSelType, not SelType, so each structured pass queries its own grouping.
    return TRSql(
        1, WorkType, miPassSelType, SelectedItem, DateFrom, DateTo, EntryType, Archive, Proforma, SelectedProject);
}

bool TRViewEntries::CreateSheet(jet::Recordset& entries, const QString& projectPerson)
{
    // A name is the kind, then the type's suffix, then the item. For example, a work report by
    // person for item X is named "Arbeit PE X".
    QString sheetName = WorkType ? QStringLiteral("Arbeit") : QStringLiteral("Gebühren");
    QString description;
    if (miStructPass == 1) {
        sheetName += QStringLiteral(" S");
        description = QStringLiteral("Geschäft strukturiert: ");
        if (!SelectedProject.isEmpty()) {
            // The project's display name comes from the finance engine's accounts. On any error
            // the description keeps only its prefix.
            value::ErrorsIgnored([&] {
                description += value::Required(
                    value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(SelectedProject))
                                   .DisplayName();
            });
            sheetName += QLatin1Char(' ') + SelectedProject;
        } else {
            description += QStringLiteral("Alle");
        }
    } else {
        if (miPassSelType == Chosen || miPassSelType == LastEntries) {
            description = SelectedName;
        } else {
            const auto [suffix, text] = plainTitle(miPassSelType);
            sheetName += suffix;
            description = text;
        }
        // For item-based lists the code and name are read from the first record, which
        // WriteEntries guarantees exists for plain reports. A missing name reads as "(nicht
        // zugeordnet)".
        if (miPassSelType != Chosen && miPassSelType != AllProjects && miPassSelType != LastEntries) {
            if (SelectedItem.isEmpty()) {
                description += QStringLiteral("Alle");
            } else {
                if (!projectPerson.isEmpty())
                    description += QLatin1Char('(') + projectPerson + QLatin1Char(')');
                value::ErrorsIgnored([&] {
                    const QString code = TRFieldText(entries.Fields("ItemCode"));
                    const QString name = TRFieldText(entries.Fields("ItemName"));
                    description += QStringLiteral("    ") + (code.isEmpty() ? QString() : code + QStringLiteral("  "))
                        + (name.isEmpty() ? UnassignedName : name);
                });
            }
        }
        sheetName += QLatin1Char(' ') + SelectedItem;
    }
    setSheet(core::FrameSheetNew(sheetName, Frame()));
    const auto sheet = Sheet();
    // Without a sheet the caller closes the query and writes nothing.
    if (!sheet)
        return false;
    // A chosen list puts its possibly long description in a merged, wrapping, non-bold D3 range of
    // double height. Other reports write the period in M3, or in Q3 and X3 for the normal and
    // proforma column sets.
    if (miPassSelType == Chosen && miStructPass == 0) {
        const xl::Range range = sheet->Range(WorkType ? QStringLiteral("D3:M3") : QStringLiteral("D3:Q3"));
        range.Merge();
        range.setHorizontalAlignment(xl::xlLeft);
        range.setRowHeight(2 * value::CDbl(range.RowHeight()));
        range.setWrapText(true);
        range.Font().setBold(false);
        range.Cells(1, 1).setValue(description);
    } else {
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("D3")), description);
        const QString period = foundation::DateRangeText(DateFrom, DateTo);
        for (const QString& cell :
            WorkType ? QStringList {QStringLiteral("M3")} : QStringList {QStringLiteral("Q3"), QStringLiteral("X3")}) {
            sheet->Range(cell).setValue(period);
            sheet->Range(cell).setWrapText(false);
        }
    }
    // On the fresh sheet A2 is still empty, so this stores the title and leaves the normal view
    // (state 0).
    ProformaToggle();
    return true;
}

QString TRViewEntries::PersonShort(const value::Variant& value, long personId) const
{
    // A short name stored on the record wins. Otherwise the person is looked up by ID, and an
    // unknown ID shows as "(17)" for ID 17. A missing ID gives empty.
    const QString text = value.isNull() ? QString() : value::CStr(value).trimmed();
    if (!text.isEmpty() || personId <= 0)
        return text;
    const auto found = mPersons.constFind(personId);
    return found == mPersons.constEnd() ? QStringLiteral("(%1)").arg(personId) : *found;
}

void TRViewEntries::WriteSubtotal(long firstRow, long rowCount, long level)
{
    const auto sheet = Sheet();
    // Called with level 0 after mlRows rows, say 10, the total lands in row 15. The sum then reads
    // R[-10]C to R[-1]C, which are rows 5 to 14, and the carry reads the row above.
    const int row = int(firstRow + rowCount + level);
    const QString sum = QStringLiteral("=(SUM(R[-%1]C:R[-%2]C))").arg(rowCount + level).arg(level + 1);
    const QString carry = QStringLiteral("=(R[-%1]C)").arg(level + 1);
    const auto cell = [&](int column) { return sheet->Cells(row, column); };
    const core::ReportFrame frame = Frame();
    core::WriteFrameTotalRow(*sheet, frame, row, rowCount);
    if (rowCount > 0) {
        if (WorkType) {
            cell(TimeBreak).setFormulaR1C1(sum);
            cell(Hours).setFormulaR1C1(sum);
            cell(RunningHours).setFormulaR1C1(carry);
        } else {
            // When the last pass is grouped, each group's closing row repeats its entries' sums in
            // the same columns. A column sum would then count every amount twice, so it is halved,
            // and the balance is just the row's own total.
            const bool halved = grouped(miPassSelType);
            cell(Days).setFormulaR1C1(sum);
            cell(HoursText).setFormulaR1C1(Duration);
            // The loop sets the sums for both amount sets, K to P and R to W, and skips the normal
            // balance that lies between them.
            for (int column = Charges; column <= Total1; ++column)
                if (column != Balance)
                    cell(column).setFormulaR1C1(halved ? sum + QStringLiteral("/2") : sum);
            cell(Balance).setFormulaR1C1(halved ? QStringLiteral("=RC[-1]") : carry);
            cell(Balance1).setFormulaR1C1(halved ? QStringLiteral("=RC[-1]") : carry);
        }
        cell(Short).setHorizontalAlignment(xl::xlCenter);
    }
    sheet->Range(cell(frame.totalRow.firstColumn), cell(frame.totalRow.lastColumn)).Select();
}

void TRViewEntries::loadNameLookups(jet::Database& database)
{
    // The lookups are refilled on each run. QHash::insert replaces the value, so a repeated ID
    // keeps the last record read.
    mPersons.clear();
    mProjectCodes.clear();
    for (const auto& [table, target] :
        {std::pair {QStringLiteral("SELECT ID, PersonNameShort FROM Person;"), &mPersons},
            std::pair {QStringLiteral("SELECT ID, AccountCode FROM Project;"), &mProjectCodes}}) {
        const auto rs = database.OpenRecordset(table, jet::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            target->insert(TRFieldLong(rs->Fields(0)), TRFieldText(rs->Fields(1)));
        rs->Close();
    }
}

// The fields of one pass's entries, each found by name on its first use.
struct TRViewEntries::Fields {
    enum Name {
        ItemID,
        ItemName,
        ItemShort,
        ItemCode,
        EntryID,
        RecTypeText,
        Archive,
        BookDate,
        ProjectID,
        PersonID,
        TextLine,
        TimeFrom,
        TimeTo,
        TimeBreak,
        IsBaseCharge,
        Amount, // the five amounts of columns K to O
        // Amount + i is the i-th amount from Charges on; for example, VAT is Amount + 3 and VAT1
        // is ProformaAmount + 3.
        ProformaAmount = Amount + 5, // the same of columns R to V
        Count = ProformaAmount + 5
    };

    explicit Fields(jet::Recordset& entries)
        : rs(entries)
    {
    }
    jet::Field& operator[](int name)
    {
        // The order must match the Name enum exactly, and the array holds Count (25) names.
        static const char* const names[Count]
            = {"ItemID", "ItemName", "ItemShort", "ItemCode", "EntryID", "RecTypeText", "Archive", "BookDate",
                "ProjectID", "PersonID", "TextLine", "TimeFrom", "TimeTo", "TimeBreak", "IsBaseCharge", "Charges",
                "Expenses", "Adapted", "VAT", "Billed", "Charges1", "Expenses1", "Adapted1", "VAT1", "Billed1"};
        jet::Field*& field = found[std::size_t(name)];
        if (!field)
            field = &rs.Fields(names[name]);
        return *field;
    }
    value::Variant value(int name) { return (*this)[name].Value(); }

    jet::Recordset& rs;
    std::array<jet::Field*, Count> found {};
};

void TRViewEntries::writeEntryRow(core::ReportRows& rows, Fields& f, const QString& projectPerson, int outline)
{
    // Only the very first entry row starts the running totals afresh, so in a structured report
    // they carry on across passes.
    const bool first = rows.Row() == FirstRow;
    rows.Set(SheetType, WorkType ? 1 : 2);
    rows.SetEntry(ItemId, f.value(Fields::ItemID));
    rows.SetEntry(EntryId, f.value(Fields::EntryID));
    const value::Variant archive = f.value(Fields::Archive);
    const bool archived = !archive.isNull() && value::CBool(archive);
    // An archived entry shows "*" after its type text.
    rows.SetQuoted(Type, TRFieldText(f[Fields::RecTypeText]) + (archived ? QStringLiteral("*") : QString()));
    rows.SetStyled(Date, f.value(Fields::BookDate));
    rows.SetQuoted(Account,
        miStructPass ? mProjectCodes.value(TRFieldLong(f[Fields::ProjectID])) : TRFieldText(f[Fields::ItemCode]));
    const QString person = PersonShort(f.value(Fields::ItemShort), TRFieldLong(f[Fields::PersonID]));
    // The person is taken from the record first, then looked up by PersonID, and last falls back
    // to the project's person.
    rows.SetEntry(Short, person.isEmpty() ? projectPerson : person);
    const value::Variant text = f.value(Fields::TextLine);
    if (outline > 0) {
        // Grouped: the row on its level, its text indented (also an empty text's cell).
        rows.SetRowOutlineLevel(outline);
        rows.SetCellStyle(Text, {.indent = outline - 1});
        if (value::TextOf(text).isEmpty())
            rows.SetStyled(Text, value::Variant());
        else
            rows.SetEntry(Text, text);
    } else {
        rows.SetEntry(Text, text);
    }
    if (WorkType) {
        rows.SetEntry(TimeFrom, f.value(Fields::TimeFrom));
        rows.SetEntry(TimeTo, f.value(Fields::TimeTo));
        rows.SetEntry(TimeBreak, f.value(Fields::TimeBreak));
        // Hours = to - from - break, that is J - I - K.
        rows.SetFormulaR1C1(Hours, QStringLiteral("=RC[-2]-RC[-3]-RC[-1]"));
        rows.SetFormulaR1C1(RunningHours, first ? QStringLiteral("=RC[-1]") : QStringLiteral("=RC[-1]+R[-1]C"));
    } else {
        // Day fractions and the hours text are written only in a plain report or the first
        // structured pass, the charge-type pass.
        if (miStructPass <= 1) {
            rows.Set(Days, timeOf(f[Fields::TimeTo]) - timeOf(f[Fields::TimeFrom]) - timeOf(f[Fields::TimeBreak]));
            rows.SetFormulaR1C1(HoursText, Duration);
        }
        for (const int column : amountColumns(miPassSelType)) {
            for (const auto& [offset, field] :
                {std::pair {0, Fields::Amount}, std::pair {ProformaOffset, Fields::ProformaAmount}}) {
                const value::Variant amount = f.value(field + column - Charges);
                // Zero or null amounts leave the cell empty; a non-zero amount is written to both
                // the normal and the proforma column.
                if (!amount.isNull() && value::CCur(amount) != value::Currency())
                    rows.SetEntry(column + offset, amount);
            }
        }
        // The balance runs down the column: each row adds its own total to the balance above.
        const QString balance = first ? QStringLiteral("=RC[-1]") : QStringLiteral("=R[-1]C+RC[-1]");
        rows.SetFormulaR1C1(Total, TotalFormula);
        rows.SetFormulaR1C1(Balance, balance);
        rows.SetFormulaR1C1(Total1, TotalFormula);
        rows.SetFormulaR1C1(Balance1, balance);
    }
    const value::Variant base = f.value(Fields::IsBaseCharge);
    if (!base.isNull() && value::CBool(base))
        rows.SetRowBold();
}

void TRViewEntries::writeGroupOpen(core::ReportRows& rows, EntryGroup& group, long item, Fields& f)
{
    group.item = item;
    // An item of -1 gives an unassigned group.
    group.name = item > 0 ? TRFieldText(f[Fields::ItemName]) : UnassignedName;
    group.shortText = TRFieldText(f[Fields::ItemShort]);
    // The indent uses the outer level; the opening row and the entries after it sit one level
    // deeper.
    rows.SetCellStyle(Text, {.indent = group.outline - 1});
    ++group.outline;
    // The opening row is counted here; writePass then adds one for each entry. Three entries
    // therefore close with 4 rows.
    group.rows = 1;
    if (item > 0)
        rows.Set(Type, qint32(item));
    rows.SetEntry(Short, group.shortText);
    rows.SetEntry(Text, group.name);
    rows.SetRowOutlineLevel(group.outline);
    rows.SetFormulaR1C1(Total, TotalFormula);
    rows.SetFormulaR1C1(Total1, TotalFormula);
}

void TRViewEntries::writeGroupClose(core::ReportRows& rows, EntryGroup& group, bool compact)
{
    // The closing row returns to the outer level and is bold, so it stays visible when the outline
    // is collapsed.
    --group.outline;
    if (group.item > 0)
        rows.Set(Type, qint32(group.item));
    rows.SetEntry(Short, group.shortText);
    rows.SetEntry(Text, group.name);
    rows.SetRowBold();
    rows.SetRowOutlineLevel(group.outline);
    for (const core::FrameColumn& c : groupTotals(miPassSelType, compact))
        rows.SetFormulaR1C1(c.column, core::TotalFormula(c.total, group.rows));
}

bool TRViewEntries::writePass(
    core::ReportRows& rows, jet::Recordset& entries, const QString& projectPerson, bool compact)
{
    Fields f(entries);
    const bool groups = grouped(miPassSelType);
    EntryGroup group;
    // Each pass runs once more at Eof with item 0, which closes the last group. Consecutive
    // records with the same item form one group, so the query's order decides the grouping.
    for (;; entries.MoveNext()) {
        if (groups) {
            // An entry without a type forms a group of its own (item -1).
            const value::Variant itemId = entries.Eof() ? value::Variant() : f.value(Fields::ItemID);
            // Eof gives 0 (no group), a null ItemID gives -1, and any other value gives the item's
            // ID.
            const long item = entries.Eof() ? 0 : itemId.isNull() ? -1 : long(value::CLng(itemId));
            if (item != group.item) {
                if (group.item != 0) {
                    // NextRow fails when Esc stops the writing; the pass then reports false.
                    if (!rows.NextRow())
                        return false;
                    writeGroupClose(rows, group, compact);
                }
                if (item != 0) {
                    if (!rows.NextRow())
                        return false;
                    writeGroupOpen(rows, group, item, f);
                }
            }
            ++group.rows;
        }
        // An empty pass writes no rows and returns true.
        if (entries.Eof())
            return true;
        if (!rows.NextRow())
            return false;
        writeEntryRow(rows, f, projectPerson, groups ? group.outline : 0);
    }
}

bool TRViewEntries::nextPass()
{
    // The passes go ChargeType (1), then ExpenseType (2), then Invoice (3). After the third, or in
    // a plain report, the counter becomes 0 and no pass follows.
    if (miStructPass == 1) {
        miPassSelType = ExpenseType;
        miStructPass = 2;
    } else if (miStructPass == 2) {
        miStructPass = 3;
        miPassSelType = Invoice;
    } else {
        miStructPass = 0;
    }
    return miStructPass != 0;
}

void TRViewEntries::writeTotals(bool created, bool compact)
{
    const auto sheet = Sheet();
    // The total row goes right under the last written row, at FirstRow + mlRows.
    WriteSubtotal(FirstRow, mlRows, 0);
    if (created) {
        // On a new sheet for one item, H takes F's width and F is hidden at width 0.
        if (!SelectedItem.isEmpty()) {
            sheet->Columns(QStringLiteral("H"))
                .setColumnWidth(value::CDbl(sheet->Columns(QStringLiteral("F")).ColumnWidth())
                    + value::CDbl(sheet->Columns(QStringLiteral("H")).ColumnWidth()));
            sheet->Columns(QStringLiteral("F")).setColumnWidth(0);
        }
        if (compact)
            sheet->Columns(QStringLiteral("H"))
                .setColumnWidth(2 * value::CDbl(sheet->Columns(QStringLiteral("H")).ColumnWidth()));
    }
    // A compact report drops M to X, on a refresh too.
    if (compact)
        sheet->Columns(QStringLiteral("M:X")).Delete();
    // The outline is collapsed to level 1: grouped entries and their opening rows are hidden
    // behind the bold closing rows.
    sheet->Outline().ShowLevels(1);
}

void TRViewEntries::WriteEntries()
{
    miStructPass = 0;
    // A ready list of entries (the archive list) is the report: one plain pass, no further passes
    // over entries it does not name.
    if (!SQL.isEmpty() && (miPassSelType == ProjectStructured || miPassSelType == AllStructured))
        miPassSelType = Chosen;
    if (miPassSelType == ProjectStructured || miPassSelType == AllStructured) {
        miPassSelType = ChargeType;
        miStructPass = 1;
    }
    std::shared_ptr<jet::Recordset> entries = TROpenQuery(
        QStringLiteral("TRViewEntries"), [this] { return SQL.isEmpty() ? PassSql() : SQL; }, Sheet());
    // A failed query writes nothing; only the row counts are reset.
    if (!entries) {
        NoRows();
        return;
    }
    // An empty first structured pass goes on, because the later passes may still have entries.
    if (entries->Eof() && miStructPass == 0) {
        entries->Close();
        if (Sheet())
            Sheet()->Range(QStringLiteral("C1")).Activate();
        ui::MsgBox(QStringLiteral("Keine solchen Einträge vorhanden!\r\nKonto ") + SelectedItem, ui::style::Information,
            TRReportTitle(WorkType));
        platform::eventPump().processEvents();
        NoRows();
        return;
    }
    platform::eventPump().processEvents();
    QString projectPerson;
    if (miPassSelType == Project && miStructPass == 0)
        value::ErrorsIgnored([&] { projectPerson = ProjectPersonShort(SelectedItem); });
    bool created = false;
    // A refresh writes into the existing sheet and leaves created false, so the widths are set
    // only once.
    if (!Sheet()) {
        if (!CreateSheet(*entries, projectPerson)) {
            entries->Close();
            mlEntryRowCount = -1;
            return;
        }
        created = true;
    }

    try {
        const auto sheet = Sheet();
        auto& database = value::Required(value::Required(core::goReportingModule).Database());
        loadNameLookups(database);
        // SelType is read here because miPassSelType has already been rewritten for the structured
        // passes.
        const bool compact = WorkType && !SelectedName.isEmpty() && SelType == ProjectStructured;

        {
            // A refresh writes the captions again and leaves the columns (the proforma set) as they stand.
            core::ReportRows rows(sheet, Frame(), mlRows,
                created ? core::FrameWrite::CaptionsAndRows : core::FrameWrite::CaptionsKeepingColumns);
            // Esc writes the Esc row with its text in F and ends any remaining passes. Otherwise
            // the old recordset is closed before the next pass opens as a forward-only snapshot.
            for (;;) {
                if (!writePass(rows, *entries, projectPerson, compact)) {
                    rows.WriteEscRow(Account);
                    miStructPass = 0;
                    break;
                }
                if (!nextPass())
                    break;
                entries->Close();
                const QString next = PassSql();
                platform::eventPump().processEvents();
                core::HandlerTrace(
                    QStringLiteral("Reports"), QStringLiteral("TRViewEntries"), QStringLiteral("sql=") + next);
                entries = database.OpenRecordset(next, jet::dbOpenSnapshot, jet::dbForwardOnly);
            }
            // Rows are flushed before the total row is written.
            rows.Flush();
        }
        writeTotals(created, compact);
        sheet->Range(QStringLiteral("D1")).Select();
        Sheet_Activate();
        entries->Close();
        // The row marker gets the new last row on the next click, through MarkRowsSetup.
        mlEntryRowCount = mlRows - 1;
    } catch (...) {
        // A failure while closing is ignored, so the writer's failure message is always told.
        value::ErrorsIgnored([&] { entries->Close(); });
        core::TellWriterFailed(Frame().failure);
    }
}

} // namespace views
