/*
 * Builds the tenant arrears sheet. PopulateForward names the sheet and its title, creates the
 * sheet from Frame when none exists, and hands a core::ReportRows writer to writeRows. writeRows
 * walks AccIDs and emits owner, property and tenant rows, tying the sum rows together with R1C1
 * formulas. TenantFigures computes each tenant's amounts, and Listed filters them by Mode and
 * Tolerance. Refresh rewrites only the rows into the existing sheet. The edit and statement
 * actions work on the row that readItem last loaded into m_item, and only when its code is
 * TenantCode.
 */
#include "views/property/TLViewTenantBalance.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/PropertyModule.h"
#include "suite/property/PropertyOwner.h"
#include "suite/property/RealEstate.h"
#include "suite/property/RentalObject.h"
#include "suite/property/Tenant.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/property/modLiegenConst.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <cstdlib>

namespace views {

using foundation::IndentAllowed;
using value::Currency;
using value::Variant;

namespace {

// The type code a row's item must carry before the edit and statement actions act on it.
constexpr int TenantCode = 70;

} // namespace

core::ReportFrame TLViewTenantBalance::Frame() const
{
    const auto sum = core::TotalRule::Sum;
    // Appends five amount columns, E to I, to the item-list frame. The first four get sums in
    // total rows; the difference in months gets none, because a sum of ratios would say nothing.
    core::ReportFrame frame = ItemListFrame(m_title, Description, xl::xlLandscape);
    frame.columns.insert(frame.columns.end(),
        {AmountColumn(MonthlyRent, QStringLiteral("MonthlyRent"), QStringLiteral("Bruttozins"), sum),
            AmountColumn(Owed, QStringLiteral("Owed"), QStringLiteral("Geschuldet"), sum),
            AmountColumn(Paid, QStringLiteral("Paid"), QStringLiteral("Guthaben"), sum),
            AmountColumn(Difference, QStringLiteral("Difference"), QStringLiteral("Differenz"), sum),
            AmountColumn(DifferenceMonths, QStringLiteral("DifferenceMonths"), QStringLiteral("Diff. Bruttozins"),
                core::TotalRule::None)});
    return frame;
}

TLViewTenantBalance::Figures TLViewTenantBalance::TenantFigures(
    const suite::Tenant& tenant, value::Date due, value::Date cash)
{
    Figures f;
    // A tenant without due months counts as one month, so the gross rent is taken whole instead of
    // being divided by zero. For example, a gross rent of 6000 over 3 due months gives a monthly
    // rent of 2000.
    double months = tenant.DueMonths(due).toDouble();
    if (months == 0)
        months = 1;
    f.MonthlyRent = Currency::fromDouble(tenant.GrossRent(Variant(due)).toDouble() / months);
    f.Owed = tenant.OwedUpTo(due);
    f.Paid = tenant.PaidUpTo(cash);
    // A negative difference is an arrear. For example, paid 4000 against owed 6000 gives -2000,
    // which with a monthly rent of 2000 is -1 month.
    f.Difference = f.Paid - f.Owed;
    // With no monthly rent the difference in months stays zero, which Listed counts as within any
    // tolerance of zero or more.
    f.DifferenceMonths = f.MonthlyRent != Currency() ? Currency::fromDouble(f.Difference / f.MonthlyRent) : Currency();
    return f;
}

bool TLViewTenantBalance::Listed(const Figures& f, int mode, int tolerance)
{
    // |months| * 100 <= tolerance, compared in ten-thousandths so that the limit itself is within.
    const bool within = std::llabs(f.DifferenceMonths.units()) * 100 <= std::int64_t(tolerance) * Currency::Scale;
    // Example with Tolerance 50: -0.5 months is 5000 units, and 5000 * 100 = 500000 equals 50 *
    // 10000, so it is within; -0.6 months is not. Mode 0 lists every tenant, 1 arrears beyond
    // tolerance, 2 overpayment beyond it, 3 those within, and 4 those beyond either way; any other
    // mode lists none.
    switch (mode) {
    case 0: return true;
    case 1: return f.Difference < Currency() && !within;
    case 2: return f.Difference > Currency() && !within;
    case 3: return within;
    case 4: return !within;
    default: return false;
    }
}

void TLViewTenantBalance::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TLViewTenantBalance::PopulateForward()
{
    QString sheetName = QStringLiteral("Ausstand (M)");
    m_title = QStringLiteral("Ausstandsliste Mieter");
    // The defaults stand when Account is null. An error inside the block keeps whatever was set
    // before it failed.
    value::ErrorsIgnored([&] {
        if (Account) {
            const QString type = AccountTypeName(Account->TypeCode());
            // The sheet name takes only the first letter of the account type's name, followed by
            // the account code.
            sheetName = QStringLiteral("Ausstand (") + type.left(1) + QStringLiteral(") ") + Account->Code();
            m_title = QStringLiteral("Ausstandsliste ") + type + QStringLiteral(": ") + Account->DisplayName();
        }
    });
    // A refresh writes the rows only: rows 1 to 4 and the columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // A new sheet is created with the full frame; if no sheet results, nothing is written.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(sheetName, Frame()));
        if (!Sheet())
            return;
    }
    try {
        // Pending events are handled before the write starts.
        platform::eventPump().processEvents();
        // The writer keeps its count of written rows in mlRows, which DeleteRows and mlRowCount
        // read.
        core::ReportRows out(Sheet(), Frame(), mlRows, write);
        writeRows(out);
        // Buffered rows are written out before the cursor moves to C1 and the sheet is activated.
        out.Flush();
        Sheet()->Range(QStringLiteral("C1")).Select();
        Sheet_Activate();
    } catch (...) {
        // The rows written so far (mlRows) are the ones a refresh deletes.
        core::TellWriterFailed(Frame().failure);
    }
}

void TLViewTenantBalance::groupRow(
    core::ReportRows& out, const suite::PropertyRecord& record, int indent, int outline, bool bold)
{
    // Group rows carry the record's account ID and type code in the hidden columns A and B, just
    // as tenant rows do.
    out.Set(ItemId, Variant(std::int32_t(record.AccountID())));
    out.Set(TypeCode, Variant(std::int32_t(record.TypeCode())));
    out.Set(Kind, AccountTypeName(record.TypeCode()));
    out.SetCellStyle(Name, {.indent = IndentAllowed(indent)});
    out.SetEntry(Name, record.Name());
    out.SetRowOutlineLevel(outline);
    if (bold)
        out.SetRowBold();
}

void TLViewTenantBalance::tenantRow(core::ReportRows& out, const suite::EngineAccount& account, const Figures& f)
{
    out.Set(ItemId, Variant(std::int32_t(account.ID())));
    out.Set(TypeCode, Variant(std::int32_t(account.TypeCode())));
    out.Set(Kind, AccountTypeName(account.TypeCode()));
    // Tenants sit at indent 3 and outline level 5, below the owner header (level 3) and the
    // property header (level 4).
    out.SetCellStyle(Name, {.indent = 3});
    out.SetEntry(Name, account.DisplayName());
    out.Set(MonthlyRent, f.MonthlyRent);
    out.Set(Owed, f.Owed);
    out.Set(Paid, f.Paid);
    out.Set(Difference, f.Difference);
    out.Set(DifferenceMonths, f.DifferenceMonths);
    out.SetRowOutlineLevel(5);
}

void TLViewTenantBalance::sumCells(core::ReportRows& out, const QString& formula)
{
    // Only E to H get sums; I, the difference in months, stays empty in every sum row.
    for (int column = MonthlyRent; column <= Difference; ++column) {
        // An empty reference list leaves just "=", which is written as zero instead, for example
        // on the Total row of a list without tenants.
        if (formula == QLatin1String("="))
            out.Set(column, Currency());
        else
            out.SetFormulaR1C1(column, formula);
    }
}

void TLViewTenantBalance::writeRows(core::ReportRows& out)
{
    const auto books = value::Required(core::goPropertyModule).Books();
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();

    // The "Alle" row opens the list at outline level 2; the Total row closes it at level 1.
    out.NextRow();
    out.SetEntry(Name, QStringLiteral("Alle"));
    out.SetRowOutlineLevel(2);

    // These collect R1C1 references: to the current owner's property sum rows, and to each owner's
    // sum row. For example, property sums in rows 10 and 15 give the owner row "=+R10C+R15C".
    QString propertySums = QStringLiteral("=");
    QString ownerSums = QStringLiteral("=");
    std::shared_ptr<suite::RealEstate> property;
    std::shared_ptr<suite::PropertyOwner> owner;
    // Row of the current property's header; the property sum row totals the rows after it.
    long propertyRow = 0;

    const auto closeProperty = [&] {
        // A false NextRow ends the write, and the caller then writes the Esc row.
        if (!out.NextRow())
            return false;
        groupRow(out, *property, 2, 3, true);
        // WriteTotals receives the distance back to the property header. For example, a header in
        // row 7 and a sum row in row 10 give 3.
        out.WriteTotals(out.Row() - propertyRow);
        propertySums += QStringLiteral("+R%1C").arg(out.Row());
        return true;
    };
    const auto closeOwner = [&] {
        if (!out.NextRow())
            return false;
        groupRow(out, *owner, 1, 2, true);
        sumCells(out, propertySums);
        ownerSums += QStringLiteral("+R%1C").arg(out.Row());
        // Resetting here starts the next owner's property references empty.
        propertySums = QStringLiteral("=");
        return true;
    };
    const auto stopped = [&out] { out.WriteEscRow(Name); };

    // Items are taken in list order. Owner and property change only between neighbouring items, so
    // a property that appears again after another one gets a second group.
    for (const QString& item : AccIDs.split(QLatin1Char(';'))) {
        if (item.trimmed().isEmpty())
            continue;
        auto tenant = std::make_shared<suite::Tenant>(books);
        tenant->setAccount(Variant(accounts->Item(Variant(value::CLng(item)))));
        const auto tenantProperty = tenant->RentalObject()->RealEstate();
        const auto tenantOwner = tenantProperty->Owner();
        // A property also counts as new when only its owner changed, so its group is closed and
        // reopened under the new owner.
        const bool newProperty = !property || tenantProperty->Key() != property->Key();
        const bool newOwner = !owner || tenantOwner->Key() != owner->Key();
        // The open property closes before the owner does, so its sum row is already in
        // propertySums when closeOwner reads it.
        if ((newProperty || newOwner) && property && !closeProperty())
            return stopped();
        if (newOwner && owner && !closeOwner())
            return stopped();
        if (newOwner) {
            owner = tenantOwner;
            if (!out.NextRow())
                return stopped();
            // Header rows are plain; the same records appear again, in bold, as sum rows when they
            // close.
            groupRow(out, *owner, 1, 3, false);
        }
        if (newProperty || newOwner) {
            property = tenantProperty;
            if (!out.NextRow())
                return stopped();
            groupRow(out, *property, 2, 4, false);
            propertyRow = out.Row();
        }
        const Figures f = TenantFigures(*tenant, DueDate, CashDate);
        // Header rows stay even when none of the property's tenants passes the filter. The figures
        // are computed before Loaded is checked.
        if (Listed(f, Mode, Tolerance) && tenant->Loaded()) {
            if (!out.NextRow())
                return stopped();
            tenantRow(out, *tenant->Account(), f);
        }
        // Each tenant object is terminated after use, whether or not it got a row.
        tenant->Terminate();
    }
    // The last property and owner close after the loop. With no tenants neither exists, so only
    // "Alle" and "Total" are written.
    if (property && !closeProperty())
        return stopped();
    if (owner && !closeOwner())
        return stopped();
    if (!out.NextRow())
        return stopped();
    out.SetEntry(Name, QStringLiteral("Total"));
    sumCells(out, ownerSums);
    out.SetRowBold();
    out.SetRowOutlineLevel(1);
}

void TLViewTenantBalance::Refresh()
{
    refreshWith([this] {
        // The database name is captured again before the rows are rewritten into the existing
        // sheet.
        captureDatabaseName();
        PopulateForward();
    });
}

void TLViewTenantBalance::DeleteRows()
{
    // The data rows start at row 5, and the writer counted mlRows of them.
    deleteDataRows(5, mlRows + 5, QStringLiteral("C5"));
}

bool TLViewTenantBalance::EditItem()
{
    // Only a tenant row opens the editor; any other row returns false.
    if (m_item.ItemCode != TenantCode)
        return false;
    value::Required(core::goPropertyModule).TenantEdit(m_item.ItemID);
    return true;
}

bool TLViewTenantBalance::ShowAccountStatement()
{
    if (m_item.ItemCode != TenantCode)
        return false;
    core::StatementRequest request;
    request.StatementType = 0;
    request.Account = value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(m_item.ItemID)));
    views::WriteAccountStatement(request);
    return true;
}

bool TLViewTenantBalance::ShowDetailStatement()
{
    if (m_item.ItemCode != TenantCode)
        return false;
    views::WriteDetailAccount(
        value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(m_item.ItemID))));
    return true;
}

QList<core::PopupRow> TLViewTenantBalance::PopupRows(long row)
{
    // readItem loads the clicked row's key into m_item; each entry is enabled only on a tenant
    // row.
    readItem(row);
    const bool tenant = m_item.ItemCode == TenantCode;
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, tenant, [this] { EditItem(); }},
        {QStringLiteral("Kontoauszug"), QStringLiteral("Account"), 6101, tenant, [this] { ShowAccountStatement(); }},
        {QStringLiteral("Auszug Klientenkonto"), QStringLiteral("AccountDetail"), 6401, tenant,
            [this] { ShowDetailStatement(); }},
    };
}

} // namespace views
