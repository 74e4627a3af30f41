#include "views/property/TLViewTenantDetails.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/PropertyModule.h"
#include "suite/property/PropertyOwner.h"
#include "suite/property/PropertySetup.h"
#include "suite/property/RealEstate.h"
#include "suite/property/RentalObject.h"
#include "suite/property/Tenant.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

using foundation::CellWrite;
using value::Currency;
using value::Variant;

namespace {

constexpr int TextColumn = 3; // C; K is 11

template <typename Step> void skipped(Step&& step)
{
    value::ErrorsIgnored(std::forward<Step>(step));
}

QString amount()
{
    return foundation::CellFormatAmount(std::nullopt, 2, true);
}

QString amountDash()
{
    return foundation::CellFormatAmount(std::nullopt, 2, false);
}

Currency perMonth(Currency value, Currency months)
{
    const double divisor = months == Currency() ? 1.0 : months.toDouble();
    return Currency::fromDouble(value.toDouble() / divisor);
}

QString addressText(const QString& street, const QString& zip, const QString& city)
{
    QStringList parts;
    if (!street.isEmpty())
        parts << street;
    const QString place = (zip + QLatin1Char(' ') + city).trimmed();
    if (!place.isEmpty())
        parts << place;
    return parts.join(QStringLiteral(", "));
}

} // namespace

void TLViewTenantDetails::Populate()
{
    foundation::ScreenOff();
    if (msDatabaseName.isEmpty())
        captureDatabaseName();
    WriteDataSheet();
    foundation::ScreenOn();
}

void TLViewTenantDetails::Refresh()
{
    refreshWith([this] { WriteDataSheet(); });
}

void TLViewTenantDetails::DeleteRows()
{
    deleteDataRows(5, mlRow, QStringLiteral("C5"));
}

void TLViewTenantDetails::WriteDataSheet()
{
    const auto tenant
        = value::Required(value::Required(core::goPropertyModule).Setup()).TenantByAccount(Variant(std::int32_t(AccID)));
    if (!tenant->Loaded())
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Konto %1 ist kein Mieter.").arg(AccID));
    const QString title = QStringLiteral("Datenblatt Mieter: ") + tenant->Name();
    mlRow = 1;
    if (!Sheet()) {
        std::shared_ptr<xl::Worksheet> sheet;
        skipped([&] {
            sheet = foundation::ReportSheetNew(
                QStringLiteral("Daten (M) ") + tenant->Key(), QString(), QStringLiteral("$1:$3"));
        });
        if (!sheet)
            return;
        setSheet(sheet);
        skipped([&] { sheet->Cells(1, 1).setValue(QStringLiteral("ItemID")); });
        skipped([&] { sheet->Cells(1, 2).setValue(QStringLiteral("LiegenCode")); });
        skipped([&] { sheet->Columns(QStringLiteral("C:K")).setColumnWidth(13); });
        skipped([&] { sheet->Columns(QStringLiteral("A:B")).setHidden(true); });
        skipped([&] { foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1"))); });
        skipped([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), title); });
        skipped([&] {
            foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), Description);
            sheet->Range(QStringLiteral("C3")).Font().setBold(false);
        });
        skipped([&] { foundation::BorderBottom(sheet->Range(QStringLiteral("C3:K3"))); });
        skipped([&] { sheet->PageSetup().setOrientation(xl::xlLandscape); });
    }
    try {
        mlRow = 4;
        const auto object = tenant->RentalObject();
        const auto property = object->RealEstate();
        const auto owner = property->Owner();
        WriteTenantSection(*tenant);
        WriteRecordSection(QStringLiteral("Mietobjekt"), *object, 60, false);
        WriteRecordSection(QStringLiteral("Liegenschaft"), *property, 30, true);
        WriteRecordSection(QStringLiteral("Eigentümer"), *owner, 20, true);
        WriteArrearsSection(*tenant);
        WriteRentSection(*tenant);
        WriteAccountSection(*tenant);
        Sheet()->Outline().ShowLevels(1);
        Sheet_Activate();
    } catch (...) {
        ui::MsgBox(value::CaughtErrorDescription(), ui::style::Critical);
        foundation::ScreenOn();
    }
}

void TLViewTenantDetails::beginSection(const QString& caption, long accountId, int code)
{
    m_keyId = accountId;
    m_keyCode = code;
    m_sectionStart = mlRow;
    const long r = row();
    CellWrite(Sheet()->Cells(int(r), TextColumn), caption);
    Sheet()->Cells(int(r), TextColumn).Font().setBold(true);
}

long TLViewTenantDetails::row(bool keyed, int outline)
{
    const long r = mlRow++;
    if (keyed) {
        CellWrite(Sheet()->Cells(int(r), 1), Variant(std::int32_t(m_keyId)));
        CellWrite(Sheet()->Cells(int(r), 2), Variant(std::int32_t(m_keyCode)));
    }
    Sheet()->Rows(int(r)).setOutlineLevel(outline);
    return r;
}

void TLViewTenantDetails::endSection(const QString& caption, const QString& name)
{
    const long r = row(true, 1);
    CellWrite(Sheet()->Cells(int(r), TextColumn), caption);
    CellWrite(Sheet()->Cells(int(r), TextColumn + 1), name);
    foundation::BordersSet(Sheet()->Range(Sheet()->Cells(int(m_sectionStart), TextColumn), Sheet()->Cells(int(r), 11)));
}

void TLViewTenantDetails::WriteTenantSection(const suite::Tenant& tenant)
{
    const auto sheet = Sheet();
    const suite::TenantData data = tenant.Address();
    beginSection(QStringLiteral("Mieter"), tenant.AccountID(), 70);
    long r = row();
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Beschreibung"));
    CellWrite(sheet->Cells(int(r), 4), data.Name);
    r = row();
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Adresse"));
    CellWrite(sheet->Cells(int(r), 7), QStringLiteral("Telefon"));
    CellWrite(sheet->Cells(int(r), 9), QStringLiteral("E-Mail"));
    sheet->Rows(int(r)).Font().setItalic(true);
    r = row();
    CellWrite(sheet->Cells(int(r), 3), addressText(data.Street, data.ZipCode, data.City));
    CellWrite(sheet->Cells(int(r), 7), QStringLiteral("'") + data.Phone);
    r = row(false);
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Eintritt"));
    sheet->Cells(int(r), 3).Font().setItalic(true);
    CellWrite(sheet->Cells(int(r), 4), tenant.EntryDate(), Variant::missing(), xl::xlLeft);
    CellWrite(sheet->Cells(int(r), 7), QStringLiteral("Austritt"));
    sheet->Cells(int(r), 7).Font().setItalic(true);
    CellWrite(sheet->Cells(int(r), 8), tenant.ExitDate(), Variant::missing(), xl::xlLeft);
    endSection(QStringLiteral("Mieter"), tenant.Name());
}

void TLViewTenantDetails::WriteRecordSection(
    const QString& caption, const suite::PropertyRecord& record, int code, bool address)
{
    const auto sheet = Sheet();
    suite::AddressData data = value::Required(core::goPropertyModule).Books()->Address(record.Key());
    beginSection(caption, record.AccountID(), code);
    long r = row();
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Beschreibung"));
    CellWrite(sheet->Cells(int(r), 4), data.Name);
    if (address && code == 20) {
        r = row();
        CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Adresse"));
        CellWrite(sheet->Cells(int(r), 7), QStringLiteral("Telefon"));
        CellWrite(sheet->Cells(int(r), 9), QStringLiteral("E-Mail"));
        sheet->Rows(int(r)).Font().setItalic(true);
        r = row();
        CellWrite(sheet->Cells(int(r), 3), addressText(data.Street, data.ZipCode, data.City));
    }
    endSection(caption, record.Name());
}

void TLViewTenantDetails::WriteArrearsSection(const suite::Tenant& tenant)
{
    const auto sheet = Sheet();
    beginSection(QStringLiteral("Ausstand"), tenant.AccountID(), 70);
    long r = row();
    CellWrite(sheet->Cells(int(r), 3), Description);
    CellWrite(sheet->Cells(int(r), 11), QStringLiteral("Ausstand"), Variant::missing(), xl::xlRight);
    sheet->Cells(int(r), 11).Font().setItalic(true);
    endSection(QStringLiteral("Ausstand"), tenant.Name());
    r = mlRow - 1;
    CellWrite(sheet->Cells(int(r), 10), QStringLiteral("CHF"), Variant::missing(), xl::xlRight);
    CellWrite(sheet->Cells(int(r), 11), tenant.PaidUpTo(DueDate) - tenant.OwedUpTo(DueDate), amount());
}

void TLViewTenantDetails::WriteRentSection(const suite::Tenant& tenant)
{
    const auto sheet = Sheet();
    beginSection(QStringLiteral("Mietzins"), tenant.AccountID(), 70);
    long r = row();
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Datum"));
    CellWrite(sheet->Cells(int(r), 4), QStringLiteral("Nettozins"), Variant::missing(), xl::xlRight);
    for (int i = 1; i <= 6; ++i) {
        CellWrite(sheet->Cells(int(r), 4 + i), QStringLiteral("(NK %1)").arg(i), Variant::missing(), xl::xlRight);
        sheet->Cells(int(r), 4 + i).setWrapText(true);
    }
    CellWrite(sheet->Cells(int(r), 11), QStringLiteral("Bruttozins"), Variant::missing(), xl::xlRight);
    sheet->Rows(int(r)).Font().setItalic(true);

    // The history of the tenant's own rent records up to the key date, newest first: a row where the
    // gross rent changes, at most five.
    QList<suite::RentItem> items;
    for (const suite::RentItem& item : tenant.RentItems())
        if (item.Start <= DueDate)
            items.prepend(item);
    Currency previous;
    int written = 0;
    for (const suite::RentItem& item : items) {
        if (item.GrossRent() == previous)
            continue;
        previous = item.GrossRent();
        r = row(false);
        CellWrite(sheet->Cells(int(r), 3), QStringLiteral("'") + value::CStr(Variant(item.Start)));
        CellWrite(sheet->Cells(int(r), 4), item.NetRent, amount());
        for (int i = 0; i < 6; ++i)
            CellWrite(sheet->Cells(int(r), 5 + i), item.Costs[std::size_t(i)], amountDash());
        CellWrite(sheet->Cells(int(r), 11), item.GrossRent(), amount());
        if (++written == 5)
            break;
    }
    endSection(QStringLiteral("Mietzins"), tenant.Name());
    r = mlRow - 1;
    CellWrite(sheet->Cells(int(r), 10), QStringLiteral("CHF"), Variant::missing(), xl::xlRight);
    CellWrite(
        sheet->Cells(int(r), 11), perMonth(tenant.GrossRent(Variant(DueDate)), tenant.DueMonths(DueDate)), amount());
}

void TLViewTenantDetails::WriteAccountSection(const suite::Tenant& tenant)
{
    const auto sheet = Sheet();
    beginSection(QStringLiteral("Konto"), tenant.AccountID(), 0);
    long r = row();
    CellWrite(sheet->Cells(int(r), 3), QStringLiteral("Datum"));
    CellWrite(sheet->Cells(int(r), 4), QStringLiteral("Text"));
    CellWrite(sheet->Cells(int(r), 9), QStringLiteral("Soll"), Variant::missing(), xl::xlRight);
    CellWrite(sheet->Cells(int(r), 10), QStringLiteral("Haben"), Variant::missing(), xl::xlRight);
    CellWrite(sheet->Cells(int(r), 11), QStringLiteral("Saldo"), Variant::missing(), xl::xlRight);
    sheet->Rows(int(r)).Font().setItalic(true);

    auto& engine = value::Required(core::goFinanceEngine);
    const auto account = value::Required(engine.Accounts()).Item(tenant.Key());
    value::Required(account);
    Currency balance = account->BalanceAt(DueDate);
    const auto rs
        = value::Required(engine.Database())
              .OpenRecordset(QStringLiteral("SELECT Movements.AccountID, BookEntries.Date, Movements.Text, "
                                            "Movements.Amount FROM BookEntries INNER JOIN Movements ON "
                                            "BookEntries.ID = Movements.EntryID WHERE (((Movements.AccountID) = %1) "
                                            "And ((BookEntries.Date) <= %2)) ORDER BY BookEntries.Date DESC;")
                                 .arg(account->ID())
                                 .arg(foundation::SqlDate(Variant(DueDate))),
                  jet::dbOpenSnapshot);
    for (int count = 0; !rs->Eof() && count < 20; rs->MoveNext(), ++count) {
        r = row(false);
        CellWrite(sheet->Cells(int(r), 3), QStringLiteral("'") + value::CStr(rs->Fields("Date").Value()));
        const Variant text = rs->Fields("Text").Value();
        CellWrite(sheet->Cells(int(r), 4), QStringLiteral("'") + (text.isNull() ? QString() : value::CStr(text)));
        const Currency moved = value::CCur(rs->Fields("Amount").Value());
        if (moved > Currency())
            CellWrite(sheet->Cells(int(r), 9), moved, amountDash());
        else
            CellWrite(sheet->Cells(int(r), 10), -moved, amountDash());
        CellWrite(sheet->Cells(int(r), 11), balance, amount());
        balance -= moved;
    }
    endSection(QStringLiteral("Konto"), tenant.Name());
    r = mlRow - 1;
    CellWrite(sheet->Cells(int(r), 10), QStringLiteral("CHF"), Variant::missing(), xl::xlRight);
    CellWrite(sheet->Cells(int(r), 11), tenant.PaidUpTo(value::Date(0)), amount());
}

bool TLViewTenantDetails::EditItem()
{
    if (m_item.ItemCode != 0)
        return value::Required(core::goPropertyModule).TenantEdit(m_item.ItemID);
    views::WriteDetailAccount(
        value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(m_item.ItemID))));
    return true;
}

} // namespace views
