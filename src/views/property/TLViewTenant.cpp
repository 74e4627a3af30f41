/*
 * Writes the tenant roster or the object list by walking the chart from a start account, or over
 * all collective accounts, down to the tenants, one sheet line per record. Populate and Refresh
 * both end in PopulateForward, which names the sheet, creates it from Frame on the first write and
 * runs writeRows. writeRows opens a ReportRows and dispatches on the start account's type code to
 * the nested Write functions: group, owner, property, object, tenant. The shared m_depth sets each
 * line's level. m_allSums, m_groupSums and m_ownerSums collect R1C1 references to the child
 * closing rows, so each parent's closing line sums its children.
 */
#include "views/property/TLViewTenant.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/PropertyModule.h"
#include "suite/property/GroupAccountList.h"
#include "suite/property/PropertyOwner.h"
#include "suite/property/RealEstate.h"
#include "suite/property/RentalObject.h"
#include "suite/property/Tenant.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/property/modLiegenConst.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

using foundation::CellWrite;
using foundation::IndentAllowed;
using foundation::OutlineAllowed;
using value::Currency;
using value::Variant;

// The walk keeps the current row and a depth. A header line goes one level deeper before it is
// written; a tenant line too, and back after it; the closing line of a collective account, owner or
// property goes back before it is written, that of a rental object after it (so it keeps the indent
// of its header). Each line's outline level is the depth, its indent the depth less 2 (the start
// account's closing line, at -1, takes 0).

namespace {

// The property books that each loaded record is built on; value::Required is applied to the
// property module global on every call.
std::shared_ptr<const suite::PropertyBooks> books()
{
    return value::Required(core::goPropertyModule).Books();
}

// Turns a generic engine account into the property record type R: R is constructed on the books,
// then the account is set on it.
template <class R> R loaded(const std::shared_ptr<suite::EngineAccount>& account)
{
    R record(books());
    record.setAccount(Variant(std::static_pointer_cast<value::Object>(account)));
    return record;
}

} // namespace

core::ReportFrame TLViewTenant::Frame() const
{
    // Mode 1 lists the objects without amounts: their columns stay hidden.
    const bool amounts = Mode == 0;
    const auto amount = [&](int column, const QString& name, const QString& caption) {
        core::FrameColumn c = AmountColumn(column, name, caption, core::TotalRule::Sum);
        // The hidden column keeps only its number, name and style, without caption, total or
        // width.
        if (!amounts)
            c = {.column = column, .name = name, .style = c.style, .hidden = true};
        return c;
    };
    const core::ColumnStyle right {.horizontalAlignment = xl::xlRight};
    core::ReportFrame frame = ItemListFrame(m_title, Description, amounts ? xl::xlLandscape : xl::xlPortrait);
    // Columns E to L follow the four from ItemListFrame; column 10 is not listed, because
    // IndentLevel is pinned to 11.
    frame.columns.insert(frame.columns.end(),
        {amount(GrossRent, QStringLiteral("GrossRent"), QStringLiteral("Bruttozins")),
            amount(NetRent, QStringLiteral("NetRent"), QStringLiteral("Nettozins")),
            amount(Costs, QStringLiteral("Costs"), QStringLiteral("Nebenkosten")),
            {.column = EntryDate,
                .name = QStringLiteral("EntryDate"),
                .caption = QStringLiteral("Eintritt"),
                .style = right,
                .width = 10},
            {.column = ExitDate,
                .name = QStringLiteral("ExitDate"),
                .caption = QStringLiteral("Austritt"),
                .style = right,
                .width = 10},
            {.column = IndentLevel, .name = QStringLiteral("IndentLevel"), .hidden = true},
            {.column = OutlineLevel, .name = QStringLiteral("OutlineLevel"), .hidden = true}});
    return frame;
}

bool TLViewTenant::TenantListed(const suite::Tenant& tenant, int mode, value::Date due)
{
    // Mode 1 lists every tenant.
    if (mode == 1)
        return true;
    const Currency months = tenant.DueMonths(due);
    Currency gross = tenant.GrossRent(Variant(due));
    // The gross rent is spread over the due months when there are any; for example, 3000 over 3
    // months gives 1000, and that tenant is listed.
    if (months > Currency())
        gross = Currency::fromDouble(gross / months);
    return gross > Currency();
}

void TLViewTenant::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TLViewTenant::PopulateForward()
{
    QString sheetName;
    std::shared_ptr<suite::EngineAccount> start;
    // With AccID 0 the sheet is named after the first letter of TypeName; for example, Mode 0 and
    // "Sammelkonto" give "Spiegel (S)" and the title "Sammelkonto Mieterspiegel".
    if (AccID == 0) {
        sheetName = (Mode == 0 ? QStringLiteral("Spiegel (") : QStringLiteral("Objekte (")) + TypeName.left(1)
            + QLatin1Char(')');
        m_title = TypeName + (Mode == 0 ? QStringLiteral(" Mieterspiegel") : QStringLiteral(" Liegenschaftsobjekte"));
    } else {
        // With a start account, its type name and code go into the name; for example, Mode 1, type
        // "Eigentümer" and code 300 give "Objekte (E) 300".
        start = value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(AccID)));
        // The start account is passed through value::Required before any of its members is used.
        value::Required(start);
        const QString type = AccountTypeName(start->TypeCode());
        sheetName = (Mode == 0 ? QStringLiteral("Spiegel (") : QStringLiteral("Objekte (")) + type.left(1)
            + QStringLiteral(") ") + start->Code();
        m_title = (Mode == 0 ? QStringLiteral("Mieterspiegel ") : QStringLiteral("Liegenschaftsobjekte ")) + type
            + QStringLiteral(": ") + start->DisplayName();
    }
    // A refresh writes the lines only: titles, captions, widths and orientation stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Only a first write creates the sheet from Frame; if no sheet results, the pass stops.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(sheetName, Frame()));
        if (!Sheet())
            return;
    }
    const auto sheet = Sheet();
    try {
        writeRows(start, write);
        // Only a sheet for one start account gets C1 selected and an extra activation before the
        // level cells are written.
        if (AccID != 0) {
            sheet->Range(QStringLiteral("C1")).Select();
            Sheet_Activate();
        }
        // The caption row's own indent and outline level, as each line's.
        CellWrite(sheet->Cells(FirstRow - 1, IndentLevel), sheet->Cells(FirstRow - 1, Name).IndentLevel());
        CellWrite(sheet->Cells(FirstRow - 1, OutlineLevel), sheet->Rows(FirstRow - 1).OutlineLevel());
        Sheet_Activate();
    } catch (...) {
        // The lines written so far (mlRows) are the ones a refresh deletes.
        core::TellWriterFailed(Frame().failure);
    }
}

void TLViewTenant::writeRows(const std::shared_ptr<suite::EngineAccount>& start, core::FrameWrite write)
{
    core::ReportRows out(Sheet(), Frame(), mlRows, write);
    // The level columns are hidden on every write.
    out.HideColumns(IndentLevel, OutlineLevel);
    // The walk starts at depth 1; that is how each Write function tells it is the start and must
    // write its own header and closing line.
    m_depth = 1;
    if (AccID == 0) {
        WriteAllAccounts(out);
    } else {
        switch (start->TypeCode()) {
        case suite::PropertyGroupAccount::Code:
            WriteGroupAccount(out, loaded<suite::PropertyGroupAccount>(start));
            break;
        case suite::PropertyOwner::Code: WriteOwner(out, loaded<suite::PropertyOwner>(start)); break;
        case suite::RealEstate::Code: WriteProperty(out, loaded<suite::RealEstate>(start)); break;
        // Any other type code writes no lines.
        default: break;
        }
    }
    // After Esc the stop row is written through the Kind column.
    if (out.Stopped())
        out.WriteEscRow(Kind);
    out.Flush();
}

bool TLViewTenant::line(
    core::ReportRows& out, const suite::PropertyRecord* record, long indent, long outline, bool bold)
{
    // Returns False without writing when NextRow refuses; the callers take this as the signal to
    // stop.
    if (!out.NextRow())
        return false;
    // The level, after OutlineAllowed, goes both into column L and onto the row's outline.
    const int level = OutlineAllowed(outline);
    if (record) {
        out.Set(ItemId, Variant(std::int32_t(record->AccountID())));
        out.Set(TypeCode, Variant(std::int32_t(record->TypeCode())));
        out.Set(Kind, AccountTypeName(record->TypeCode()));
        out.SetCellStyle(Name, {.indent = IndentAllowed(indent)});
        out.SetEntry(Name, record->Name());
    } else {
        out.Set(Kind, QStringLiteral("Alle"));
    }
    // The all-accounts line has no record, so its indent in K is 0.
    out.Set(IndentLevel, record ? IndentAllowed(indent) : 0);
    out.Set(OutlineLevel, level);
    out.SetRowOutlineLevel(level);
    if (bold)
        out.SetRowBold();
    return true;
}

void TLViewTenant::sumCells(core::ReportRows& out, const QString& formula)
{
    // Only the roster has amounts; Mode 1 lines get no sum cells.
    if (Mode != 0)
        return;
    // Columns E to G each get the same R1C1 formula, so each column sums its own children.
    for (int column = GrossRent; column <= Costs; ++column) {
        // A sum list without entries is no formula: zero instead.
        if (formula == QLatin1String("="))
            out.Set(column, Currency());
        else
            out.SetFormulaR1C1(column, formula);
    }
}

bool TLViewTenant::headerLine(core::ReportRows& out, const suite::PropertyRecord& record)
{
    // The depth goes deeper first; for example, from depth 1 a header gets outline 2 and indent 0.
    ++m_depth;
    return line(out, &record, m_depth - 2, m_depth, false);
}

bool TLViewTenant::closingLine(core::ReportRows& out, const suite::PropertyRecord* record, const QString& sums)
{
    // The depth goes back first, so the closing line shares its header's outline level and indent.
    --m_depth;
    if (!line(out, record, m_depth - 2, m_depth, true))
        return false;
    sumCells(out, sums);
    return true;
}

bool TLViewTenant::propertyClosingLine(core::ReportRows& out, const suite::RealEstate& property, long header)
{
    --m_depth;
    if (!line(out, &property, m_depth - 2, m_depth, true))
        return false;
    // WriteTotals gets the row count from the header line to this line; for example, a header in
    // row 8 and a closing line in row 14 give 6.
    out.WriteTotals(out.Row() - header);
    return true;
}

bool TLViewTenant::objectClosingLine(core::ReportRows& out, const suite::PropertyRecord& record)
{
    // The object's closing line keeps its header's indent, but its outline level is one less than
    // the header's.
    const bool written = line(out, &record, m_depth - 2, m_depth - 1, true);
    --m_depth;
    return written;
}

void TLViewTenant::WriteAllAccounts(core::ReportRows& out)
{
    // The "Alle" line opens the list one level in, at depth 2, with outline 2.
    ++m_depth;
    line(out, nullptr, 0, m_depth, false);
    // Each collective account's closing row is appended as +R<row>C; for example, rows 20 and 35
    // give "=+R20C+R35C".
    m_allSums = QStringLiteral("=");
    const auto groups = value::Required(core::goPropertyModule).GroupAccounts();
    for (const auto& group : groups->Items()) {
        if (!headerLine(out, *group))
            return;
        m_groupSums = QStringLiteral("=");
        // The depth is above 1 here, so WriteGroupAccount writes only the owners, not its own
        // header and closing line.
        WriteGroupAccount(out, *group);
        if (!closingLine(out, group.get(), m_groupSums))
            return;
        m_allSums += QStringLiteral("+R%1C").arg(out.Row());
    }
    // A list without collective accounts leaves m_allSums at "=", which sumCells writes as zeros.
    closingLine(out, nullptr, m_allSums);
}

void TLViewTenant::WriteGroupAccount(core::ReportRows& out, const suite::PropertyGroupAccount& group)
{
    // The depth is 1 only when this account starts the walk; only then does it write its own
    // header and closing line.
    const bool start = m_depth == 1;
    if (start) {
        headerLine(out, group);
        m_groupSums = QStringLiteral("=");
    }
    for (const auto& owner : group.Owners()) {
        if (!headerLine(out, *owner))
            return;
        m_ownerSums = QStringLiteral("=");
        WriteOwner(out, *owner);
        if (!closingLine(out, owner.get(), m_ownerSums))
            return;
        // out.Row() is the owner's closing line that was just written.
        m_groupSums += QStringLiteral("+R%1C").arg(out.Row());
    }
    if (start)
        closingLine(out, &group, m_groupSums);
}

void TLViewTenant::WriteOwner(core::ReportRows& out, const suite::PropertyOwner& owner)
{
    const bool start = m_depth == 1;
    if (start) {
        headerLine(out, owner);
        m_ownerSums = QStringLiteral("=");
    }
    for (const auto& property : owner.Properties()) {
        if (!headerLine(out, *property))
            return;
        // The row of the property's header line, which is the base of its WriteTotals count.
        const long header = out.Row();
        WriteProperty(out, *property);
        if (!propertyClosingLine(out, *property, header))
            return;
        // The property's closing row is added to the owner's sum list.
        m_ownerSums += QStringLiteral("+R%1C").arg(out.Row());
    }
    if (start)
        closingLine(out, &owner, m_ownerSums);
}

void TLViewTenant::WriteProperty(core::ReportRows& out, const suite::RealEstate& property)
{
    const bool start = m_depth == 1;
    if (start)
        headerLine(out, property);
    // Taken before the objects are written; this is the property's header row whether the header
    // was written here or by the caller.
    const long header = out.Row();
    for (const auto& object : property.RentalObjects()) {
        if (!headerLine(out, *object))
            return;
        WriteTenants(out, *object);
        if (!objectClosingLine(out, *object))
            return;
    }
    if (start)
        propertyClosingLine(out, property, header);
}

void TLViewTenant::WriteTenants(core::ReportRows& out, const suite::RentalObject& object)
{
    for (const auto& tenant : object.Tenants()) {
        // A tenant the roster does not list takes no row and changes no depth.
        if (!TenantListed(*tenant, Mode, DueDate))
            continue;
        // A tenant line sits one level below its object, and the depth is back before the next
        // tenant.
        ++m_depth;
        const bool written = line(out, tenant.get(), m_depth - 2, m_depth, false);
        --m_depth;
        if (!written)
            return;
        if (Mode == 0) {
            out.Set(GrossRent, tenant->GrossRent());
            out.Set(NetRent, tenant->NetRent());
            // Costs are gross rent less net rent in the same row: from column G, RC[-2] is E and
            // RC[-1] is F.
            out.SetFormulaR1C1(Costs, QStringLiteral("=RC[-2]-RC[-1]"));
        }
        // The dates as their texts typed in (read back as dates); an empty one keeps its cell's style.
        for (const auto& [column, date] :
            {std::pair(EntryDate, tenant->EntryDate()), std::pair(ExitDate, tenant->ExitDate())}) {
            if (date.isNull())
                out.SetStyled(column, Variant());
            else
                out.SetEntry(column, value::CStr(date));
        }
    }
}

void TLViewTenant::Refresh()
{
    refreshWith([this] {
        captureDatabaseName();
        PopulateForward();
    });
}

void TLViewTenant::DeleteRows()
{
    // The bounds passed are 5 and mlRows + 5; for example, 12 lines written give 5 and 17.
    deleteDataRows(5, mlRows + 5, QStringLiteral("C5"));
}

bool TLViewTenant::EditItem()
{
    // The ID is the one readItem last took from column A; the editor's result becomes Cancel
    // through TLItemView.
    return value::Required(core::goPropertyModule).TenantEdit(m_item.ItemID);
}

} // namespace views
