/*
 * Writes one master-data table of the time-and-fee database as a list. The report type picks the
 * table, the title, the order, which generic columns are captioned or hidden, and how each record
 * fills them. Frame lays out the sheet, makeSheet adjusts the template's widths on a new sheet,
 * writeRows fills the rows and closeRows writes the closing row. Type 8, the projects, instead
 * builds a filtered join against the Finance database's accounts, using the options the launcher
 * copied into the view. The editors and the popup route by type to the project editor or to the
 * table editor named by TableName.
 */
#include "views/reporting/TRViewData.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ScreenState.h"
#include "foundation/TypeCode.h"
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
#include "views/reporting/TRRun.h"
#include "views/reporting/modReporting1.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace views {

namespace {

// One entry per supported report type: its number, its sheet title, its table and its ORDER BY
// suffix.
struct ListType {
    int type;
    const char* topic;
    const char* table;
    const char* order;
};

// Type 8's order stays empty because GetSQL builds the project query itself; types 20 and 21 are
// selected unsorted.
const ListType Types[] = {
    {4, "Personen", "Person", " ORDER BY PersonNameFull"},
    {5, "Geschäftsarten", "ProjectType", " ORDER BY ProjectTypeNameFull"},
    {6, "Abteilungen", "Department", " ORDER BY DepartmentNameFull"},
    {7, "Standardtexte", "Template", " ORDER BY TemplateNameFull"},
    {8, "Geschäfte", "Project", ""},
    {9, "Standardtexte Finance", "TemplateFinance", " ORDER BY TemplateFinanceNameFull"},
    {20, "Eintragsarten Gebühren", "TypeCharges", ""},
    {21, "Eintragsarten Auslagen", "TypeExpenses", ""},
};

// A linear search; an unknown type gives null, which Topic, TableName and the editors turn into a
// fallback or into nothing done.
const ListType* typeOf(int reportType)
{
    for (const ListType& t : Types)
        if (t.type == reportType)
            return &t;
    return nullptr;
}

// "" for 0 or Null, else the value.
value::Variant zeroBlank(const value::Variant& v)
{
    // Numbers are compared as doubles, so 0.5 is kept and 0.0 blanks; a value that is not a
    // number, such as text, passes through unchanged.
    return v.isNull() || (v.isNumber() && value::CDbl(v) == 0) ? value::Variant(QString()) : v;
}

} // namespace

core::ReportFrame TRViewData::Frame() const
{
    // Each group of types holds caption overrides and the columns to hide; a type in no group
    // keeps the defaults.
    struct TypeColumns {
        std::vector<int> types;
        std::vector<std::pair<int, const char*>> captions;
        std::vector<int> hidden;
    };
    // The column numbers are one-based and index frame.columns by position, so the columns list
    // below must stay in column order.
    static const TypeColumns byType[] = {
        {{4}, {{Code, "ID"}, {Short, "Kurz"}, {Value, "Ansatz"}}, {Extra}},
        {{5, 6}, {{Code, "ID"}, {Value, "Ansatz"}}, {Short, Extra}},
        {{7}, {{Code, "Typ G"}, {Short, "Typ A"}, {Name, "Standardtext"}, {Value, "Gebühren"}, {Extra, "Auslagen"}},
            {}},
        {{8}, {{Code, "Konto"}, {Value, "Finance"}, {Extra, "Klient"}}, {}},
        {{9}, {{Code, "Standardtext Finance"}, {Value, "Betrag"}}, {Short, Name, Extra}},
        {{20, 21}, {{Code, "Nr"}, {Short, "Kurz"}, {Value, "Konto"}}, {Extra}},
    };
    // Types 7 and 8 fill up to Extra, so their closing row reaches that column; the other types
    // stop at Value.
    core::ReportFrame frame {.templateKey = QStringLiteral("TRData"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .titles
        = {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), Topic()),
            core::FrameTitle::line(QStringLiteral("C3"), listDescription())},
        .firstRow = FirstRow,
        .columns = {{.column = SheetType,
                        .name = QStringLiteral("ReportType"),
                        .caption = QStringLiteral("SheetType"),
                        .hidden = true},
            {.column = ItemId, .name = QStringLiteral("ID"), .caption = QStringLiteral("ItemID"), .hidden = true},
            {.column = Code, .name = QStringLiteral("Code")}, {.column = Short, .name = QStringLiteral("Short")},
            {.column = Name, .name = QStringLiteral("Name"), .caption = QStringLiteral("Name")},
            {.column = Value, .name = QStringLiteral("Value")}, {.column = Extra, .name = QStringLiteral("Extra")}},
        .keyColumn = ItemId,
        // No total row: the double line under the last row, over the columns the type fills.
        .totalRow = {.firstColumn = SheetType,
            .lastColumn = ReportType == 7 || ReportType == 8 ? Extra : Value,
            .lineAbove = core::RowLine::ThickDoubleBelow}};
    // Each type is in at most one group, so at most one set of overrides applies. For example,
    // type 5 captions Code "ID" and Value "Ansatz" and hides Short and Extra.
    for (const TypeColumns& t : byType) {
        if (std::find(t.types.begin(), t.types.end(), ReportType) == t.types.end())
            continue;
        for (const auto& [column, caption] : t.captions)
            frame.columns[std::size_t(column - 1)].caption = QString::fromUtf8(caption);
        for (const int column : t.hidden)
            frame.columns[std::size_t(column - 1)].hidden = true;
    }
    // The standard texts' type codes are centred, captions too.
    if (ReportType == 7)
        for (const int column : {Code, Short})
            frame.columns[std::size_t(column - 1)].captionAlignment = xl::xlCenter;
    return frame;
}

QString TRViewData::Topic() const
{
    const ListType* t = typeOf(ReportType);
    return t ? QString::fromUtf8(t->topic) : QStringLiteral("(unbekannt)");
}

QString TRViewData::TableName() const
{
    const ListType* t = typeOf(ReportType);
    return t ? QString::fromLatin1(t->table) : QStringLiteral("CallBackErr");
}

QString TRViewData::GetSQL() const
{
    // Every other type selects the whole table with its order suffix; an unknown type gives the
    // table name CallBackErr with no order.
    if (ReportType != 8) {
        const ListType* t = typeOf(ReportType);
        return QStringLiteral("SELECT * FROM ") + TableName() + (t ? QString::fromLatin1(t->order) : QString())
            + QLatin1Char(';');
    }
    // Each mode has three cases: positive requires, negative excludes and zero does not filter.
    // For example, client mode 1 with Finance mode -1 gives " WHERE ((Project.ClientID > 0) AND
    // (Accounts.Code Is Null))".
    QStringList conditions;
    if (ProjectClientMode > 0)
        conditions << QStringLiteral("(Project.ClientID > 0)");
    else if (ProjectClientMode < 0)
        conditions << QStringLiteral("(Project.ClientID = 0)");
    if (ProjectFibuMode > 0)
        conditions << QStringLiteral("(Accounts.Code > \"\")");
    else if (ProjectFibuMode < 0)
        conditions << QStringLiteral("(Accounts.Code Is Null)");
    // The LEFT JOIN keeps projects with no matching account, leaving their Accounts.Code Null;
    // both the Finance filter and the "nein" in writeRows depend on this.
    return QStringLiteral("SELECT Project.*, Accounts.Code FROM Project LEFT JOIN ")
        + SqlDatabasePath(value::Required(core::goReportingModule).FinanceDatabasePath())
        + QStringLiteral(".Accounts ON Project.AccountCode = Accounts.Code")
        + (conditions.isEmpty()
                ? QString()
                : QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')'))
        + (ProjectSortName ? QStringLiteral(" ORDER BY AccountName") : QStringLiteral(" ORDER BY AccountCode"))
        + QLatin1Char(';');
}

QString TRViewData::listDescription() const
{
    if (ReportType != 8)
        return QStringLiteral("Alle Einträge");
    // Only the client mode and the order appear in the description; the Finance mode does not.
    QString text = ProjectClientMode > 0 ? QStringLiteral("Einträge mit Klienten")
        : ProjectClientMode < 0          ? QStringLiteral("Einträge ohne Klienten")
                                         : QStringLiteral("Alle Einträge");
    return text + (ProjectSortName ? QStringLiteral(" (nach Name)") : QStringLiteral(" (nach Konto)"));
}

std::shared_ptr<xl::Worksheet> TRViewData::makeSheet()
{
    // A null base sheet is returned as it is, so PopulateForward stops without writing.
    const auto sheet = TRListView::makeSheet();
    if (!sheet)
        return sheet;
    // The type's widths from the template's, and the alignment of the charge and expense types' columns.
    value::ErrorsIgnored([&] {
        const auto width
            = [&](const char* column) { return value::CDbl(sheet->Columns(QLatin1String(column)).ColumnWidth()); };
        const auto setWidth
            = [&](const char* column, double w) { sheet->Columns(QLatin1String(column)).setColumnWidth(w); };
        // Any error while sizing the columns is ignored, and the sheet is still returned.
        switch (ReportType) {
        case 5:
        // Types 5 and 6 hide Short in D, so D's width is added to the name column E.
        case 6: setWidth("E", width("E") + width("D")); break;
        case 7: {
            // For example, C 10 and D 6 become 8 each, and E gives up G's width.
            const double half = (width("C") + width("D")) / 2;
            setWidth("C", half);
            setWidth("D", half);
            setWidth("E", width("E") - width("G"));
            break;
        }
        // Type 9 hides D, E and G and writes its text into C, so C is widened.
        case 9: setWidth("C", 70); break;
        case 20:
        case 21:
            // D holds the entry type's code and F its account.
            sheet->Columns(QStringLiteral("D")).setHorizontalAlignment(xl::xlCenter);
            sheet->Columns(QStringLiteral("F")).setHorizontalAlignment(xl::xlLeft);
            break;
        default: break;
        }
    });
    return sheet;
}

void TRViewData::writeRows(jet::Recordset& result)
{
    // Most fields are named by the table plus a suffix, for example "Person" + "NameFull" for type
    // 4.
    const QString table = TableName();
    core::ReportRows rows(Sheet(), Frame(), mlRows, frameWrite());
    // NextRow is asked only while records remain; when it refuses, records are left over, and the
    // escape row below marks them.
    for (; !result.Eof() && rows.NextRow(); result.MoveNext()) {
        const auto field = [&](const QString& suffix) { return result.Fields(table + suffix).Value(); };
        const value::Variant id = result.Fields("ID").Value();
        const value::Variant archived = field(QStringLiteral("Archive"));
        // An archived record's ID gets a leading "*", e.g. "*12"; a Null Archive counts as not
        // archived.
        const QString mark
            = (!archived.isNull() && value::CBool(archived) ? QStringLiteral("*") : QString()) + value::TextOf(id);
        rows.Set(SheetType, ReportType);
        // The ID goes into the hidden frame key column.
        rows.SetQuoted(ItemId, value::TextOf(id));
        // Column F wraps in every row, also where it stays empty.
        value::Variant shown = QString();
        bool quoted = false;
        switch (ReportType) {
        case 4:
            rows.SetEntry(Code, mark);
            rows.SetEntry(Short, value::TextOf(field(QStringLiteral("NameShort"))));
            rows.SetEntry(Name, value::TextOf(field(QStringLiteral("NameFull"))));
            shown = zeroBlank(field(QStringLiteral("Rate")));
            break;
        case 5:
        case 6:
            rows.SetEntry(Code, mark);
            rows.SetEntry(Name, value::TextOf(field(QStringLiteral("NameFull"))));
            shown = zeroBlank(field(QStringLiteral("Rate")));
            break;
        case 7:
            for (const auto& [column, suffix] : {std::pair {Code, "TypeCharges"}, std::pair {Short, "TypeExpenses"}}) {
                const value::Variant code = field(QLatin1String(suffix));
                // A Null type code is passed to TypeCodeChar as 0.
                rows.SetQuoted(column, foundation::TypeCodeChar(code.isNull() ? 0 : value::CLng(code)));
                rows.SetCellStyle(column, {.horizontalAlignment = xl::xlCenter});
            }
            rows.SetEntry(Name, value::TextOf(field(QStringLiteral("NameFull"))));
            shown = zeroBlank(field(QStringLiteral("Charges")));
            rows.SetEntry(Extra, zeroBlank(field(QStringLiteral("Expenses"))));
            break;
        case 8: {
            rows.SetQuoted(Code, value::TextOf(result.Fields("AccountCode").Value()));
            rows.SetWrapped(Name, value::TextOf(result.Fields("AccountName").Value()));
            // "ja" when the LEFT JOIN found an account, "nein" when Accounts.Code is Null.
            shown = result.Fields("Code").Value().isNull() ? QStringLiteral("nein") : QStringLiteral("ja");
            const value::Variant client = result.Fields("ClientID").Value();
            rows.Set(
                Extra, !client.isNull() && value::CLng(client) > 0 ? QStringLiteral("ja") : QStringLiteral("nein"));
            break;
        }
        case 9:
            rows.SetEntry(Code, value::TextOf(field(QStringLiteral("NameFull"))));
            shown = zeroBlank(field(QStringLiteral("Rate")));
            break;
        case 20:
        case 21:
            rows.SetEntry(Code, mark);
            rows.SetEntry(Short, value::TextOf(field(QStringLiteral("Code"))));
            rows.SetEntry(Name, value::TextOf(field(QStringLiteral("Name"))));
            shown = value::TextOf(field(QStringLiteral("Account")));
            // Only the entry types write their value quoted.
            quoted = true;
            break;
        default: break;
        }
        rows.SetWrapped(Value, shown, quoted);
    }
    if (rows.Stopped())
        rows.WriteEscRow(Name);
    rows.Flush();
}

void TRViewData::closeRows()
{
    const auto sheet = Sheet();
    const core::ReportFrame frame = Frame();
    const core::FrameTotalRow& close = frame.totalRow;
    // The last data row; for example, mlRows 8 means rows 5 to 12, and the closing row is written
    // at 13 after the last row's type columns are selected.
    const int last = int(FirstRow + mlRows - 1);
    sheet->Range(sheet->Cells(last, close.firstColumn), sheet->Cells(last, close.lastColumn)).Select();
    core::WriteFrameTotalRow(*sheet, frame, last + 1, mlRows);
}

void TRViewData::NewItem()
{
    auto& module = value::Required(core::goReportingModule);
    long id = 0;
    // Type 8 goes to the project editor, a list-editor-only type opens the table's list editor,
    // and any other known type opens a new record; an unknown type does nothing.
    if (ReportType == 8)
        module.ProjectEditor()->New(id);
    else if (listEditorOnly())
        module.TableEditor(TableName())->EditList();
    else if (typeOf(ReportType))
        module.TableEditor(TableName())->New(value::Variant::missing(), id);
}

void TRViewData::EditItem(long id)
{
    // An ID of 0 or below does nothing.
    if (id <= 0)
        return;
    auto& module = value::Required(core::goReportingModule);
    bool changed = false;
    if (ReportType == 8)
        module.ProjectEditor()->Edit(id, changed);
    else if (listEditorOnly())
        module.TableEditor(TableName())->EditList();
    else if (typeOf(ReportType))
        module.TableEditor(TableName())->Edit(id);
}

void TRViewData::DeleteItem(long id)
{
    if (id <= 0 || !typeOf(ReportType) || listEditorOnly())
        return;
    // The confirmation names the item by column 5, the Name column, of the active row.
    const QString name = value::TextOf(Sheet()->cellValue(Sheet()->activeRow(), 5));
    // Only Yes deletes; No and Cancel both end without deleting.
    if (ui::MsgBox(QStringLiteral("Eintrag: \r\n") + name + QStringLiteral("\r\nwiklich löschen?"),
            ui::style::DeleteQuestionWithCancel, Topic())
        != ui::Answer::Yes)
        return;
    auto& module = value::Required(core::goReportingModule);
    if (ReportType == 8)
        module.ProjectEditor()->Delete(id);
    else
        module.TableEditor(TableName())->Delete(id);
}

QList<core::PopupRow> TRViewData::PopupRows(long)
{
    // Edit and Delete are disabled where there is no item and New is always enabled;
    // list-editor-only types get Edit alone.
    const bool item = activeItem() > 0;
    QList<core::PopupRow> rows {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { EditItem(activeItem()); }}};
    if (listEditorOnly())
        return rows;
    rows.append({QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true, [this] { NewItem(); }});
    rows.append({QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, item, [this] { DeleteItem(activeItem()); }});
    return rows;
}

} // namespace views
