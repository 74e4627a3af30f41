#include "views/property/TLViewTenantBalance.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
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
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/property/modLiegenConst.h"
#include "xl/Font.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <cstdlib>

namespace views {

using foundation::CellWrite;
using foundation::IndentAllowed;
using value::Currency;
using value::Variant;

namespace {

constexpr int TenantCode = 70;

// Steps whose failure is passed over.
template <typename Step> void skipped(Step&& step)
{
    value::ErrorsIgnored(std::forward<Step>(step));
}

QString amountFormat()
{
    return foundation::CellFormatAmount(std::nullopt, 2, false);
}

} // namespace

TLViewTenantBalance::Figures TLViewTenantBalance::TenantFigures(
    const suite::Tenant& tenant, value::Date due, value::Date cash)
{
    Figures f;
    double months = tenant.DueMonths(due).toDouble();
    if (months == 0)
        months = 1;
    f.MonthlyRent = Currency::fromDouble(tenant.GrossRent(Variant(due)).toDouble() / months);
    f.Owed = tenant.OwedUpTo(due);
    f.Paid = tenant.PaidUpTo(cash);
    f.Difference = f.Paid - f.Owed;
    f.DifferenceMonths = f.MonthlyRent != Currency() ? Currency::fromDouble(f.Difference / f.MonthlyRent) : Currency();
    return f;
}

bool TLViewTenantBalance::Listed(const Figures& f, int mode, int tolerance)
{
    // |months| * 100 <= tolerance, compared in ten-thousandths so that the limit itself is within.
    const bool within = std::llabs(f.DifferenceMonths.units()) * 100 <= std::int64_t(tolerance) * Currency::Scale;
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
    foundation::ScreenOff();
    if (msDatabaseName.isEmpty())
        captureDatabaseName();
    PopulateForward();
    foundation::ScreenOn();
}

void TLViewTenantBalance::PopulateForward()
{
    QString sheetName = QStringLiteral("Ausstand (M)");
    QString title = QStringLiteral("Ausstandsliste Mieter");
    skipped([&] {
        if (Account) {
            const QString type = AccountTypeName(Account->TypeCode());
            sheetName = QStringLiteral("Ausstand (") + type.left(1) + QStringLiteral(") ") + Account->Code();
            title = QStringLiteral("Ausstandsliste ") + type + QStringLiteral(": ") + Account->DisplayName();
        }
    });
    if (!Sheet()) {
        std::shared_ptr<xl::Worksheet> sheet;
        skipped([&] { sheet = foundation::ReportSheetNew(sheetName, QString(), QStringLiteral("$1:$4")); });
        if (!sheet)
            return;
        setSheet(sheet);
        skipped([&] { sheet->Columns(QStringLiteral("A:B")).setHidden(true); });
        skipped([&] { sheet->PageSetup().setOrientation(xl::xlLandscape); });
        const double widths[] = {14, 40, 14, 14, 14, 14, 14};
        for (int i = 0; i < 7; ++i)
            skipped([&] { sheet->Columns(3 + i).setColumnWidth(widths[i]); });
        skipped([&] { foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1"))); });
        skipped([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), title); });
        skipped([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), Description); });
        skipped([&] { sheet->Cells(4, 1).setValue(QStringLiteral("ItemID")); });
        skipped([&] { sheet->Cells(4, 2).setValue(QStringLiteral("LiegenCode")); });
        const char* const captions[]
            = {"Objekt", "Konto", "Bruttozins", "Geschuldet", "Guthaben", "Differenz", "Diff. Bruttozins"};
        for (int i = 0; i < 7; ++i)
            skipped([&] {
                CellWrite(sheet->Cells(4, 3 + i), QString::fromUtf8(captions[i]), Variant::missing(),
                    i >= 2 ? Variant(xl::xlRight) : Variant::missing(), Variant::missing(),
                    foundation::BorderKindFrame);
            });
    }
    try {
        writeRows();
    } catch (...) {
        // The rows written so far are the ones a refresh deletes.
        if (m_lastRow >= 5)
            mlRowCount = m_lastRow - 4;
        ui::MsgBox(value::CaughtErrorDescription(), ui::style::Critical);
        foundation::ScreenOn();
    }
}

void TLViewTenantBalance::writeRows()
{
    const auto sheet = Sheet();
    platform::eventPump().processEvents();
    const auto books = value::Required(core::goPropertyModule).Books();
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    const QString format = amountFormat();

    long& row = m_lastRow;
    row = 5;
    CellWrite(sheet->Cells(5, 4), QStringLiteral("Alle"));
    sheet->Rows(5).setOutlineLevel(2);

    // One group row: A to D, the indent and outline level, bold for sums.
    const auto groupRow = [&](const suite::PropertyRecord& record, int indent, int outline, bool bold) {
        CellWrite(sheet->Cells(int(row), 1), Variant(std::int32_t(record.AccountID())));
        CellWrite(sheet->Cells(int(row), 2), Variant(std::int32_t(record.TypeCode())));
        CellWrite(sheet->Cells(int(row), 3), AccountTypeName(record.TypeCode()));
        CellWrite(sheet->Cells(int(row), 4), record.Name(), Variant::missing(), Variant::missing(), Variant::missing(),
            Variant::missing(), IndentAllowed(indent));
        sheet->Rows(int(row)).setOutlineLevel(outline);
        if (bold)
            sheet->Rows(int(row)).Font().setBold(true);
    };
    // E to H of a sum row; a list without entries shows zero (a formula "=" alone is refused).
    const auto sums = [&](const QString& formula) {
        for (int column = 5; column <= 8; ++column) {
            if (formula == QLatin1String("="))
                CellWrite(sheet->Cells(int(row), column), Currency(), format);
            else
                CellWrite(sheet->Cells(int(row), column), formula, format, Variant::missing(), true);
        }
    };

    QString propertySums = QStringLiteral("=");
    QString ownerSums = QStringLiteral("=");
    std::shared_ptr<suite::RealEstate> property;
    std::shared_ptr<suite::PropertyOwner> owner;
    long propertyRow = 0;

    const auto closeProperty = [&] {
        ++row;
        groupRow(*property, 2, 3, true);
        sums(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(row - propertyRow));
        propertySums += QStringLiteral("+R%1C").arg(row);
    };
    const auto closeOwner = [&] {
        ++row;
        groupRow(*owner, 1, 2, true);
        sums(propertySums);
        ownerSums += QStringLiteral("+R%1C").arg(row);
        propertySums = QStringLiteral("=");
    };

    for (const QString& item : AccIDs.split(QLatin1Char(';'))) {
        if (item.trimmed().isEmpty())
            continue;
        auto tenant = std::make_shared<suite::Tenant>(books);
        tenant->setAccount(Variant(accounts->Item(Variant(value::CLng(item)))));
        const auto tenantProperty = tenant->RentalObject()->RealEstate();
        const auto tenantOwner = tenantProperty->Owner();
        const bool newProperty = !property || tenantProperty->Key() != property->Key();
        const bool newOwner = !owner || tenantOwner->Key() != owner->Key();
        if ((newProperty || newOwner) && property)
            closeProperty();
        if (newOwner && owner)
            closeOwner();
        if (newOwner) {
            owner = tenantOwner;
            ++row;
            groupRow(*owner, 1, 3, false);
        }
        if (newProperty || newOwner) {
            property = tenantProperty;
            ++row;
            groupRow(*property, 2, 4, false);
            propertyRow = row;
        }
        const Figures f = TenantFigures(*tenant, DueDate, CashDate);
        if (Listed(f, Mode, Tolerance) && tenant->Loaded()) {
            ++row;
            const auto& account = tenant->Account();
            CellWrite(sheet->Cells(int(row), 1), Variant(std::int32_t(account->ID())));
            CellWrite(sheet->Cells(int(row), 2), Variant(std::int32_t(account->TypeCode())));
            CellWrite(sheet->Cells(int(row), 3), AccountTypeName(account->TypeCode()));
            CellWrite(sheet->Cells(int(row), 4), account->DisplayName(), Variant::missing(), Variant::missing(),
                Variant::missing(), Variant::missing(), 3);
            const Currency values[] = {f.MonthlyRent, f.Owed, f.Paid, f.Difference, f.DifferenceMonths};
            for (int i = 0; i < 5; ++i)
                CellWrite(sheet->Cells(int(row), 5 + i), values[i], format);
            sheet->Rows(int(row)).setOutlineLevel(5);
        }
        tenant->Terminate();
    }
    if (property)
        closeProperty();
    if (owner)
        closeOwner();
    ++row;
    CellWrite(sheet->Cells(int(row), 4), QStringLiteral("Total"));
    sums(ownerSums);
    sheet->Rows(int(row)).Font().setBold(true);
    sheet->Rows(int(row)).setOutlineLevel(1);

    mlRowCount = row - 4;
    sheet->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TLViewTenantBalance::Refresh()
{
    refreshWith([this] {
        captureDatabaseName();
        PopulateForward();
    });
}

void TLViewTenantBalance::DeleteRows()
{
    deleteDataRows(5, mlRowCount + 5, QStringLiteral("C5"));
}

bool TLViewTenantBalance::EditItem()
{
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
