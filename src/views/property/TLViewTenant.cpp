#include "views/property/TLViewTenant.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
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
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/property/modLiegenConst.h"
#include "xl/Font.h"
#include "xl/PageSetup.h"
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

template <typename Step> void skipped(Step&& step)
{
    value::ErrorsIgnored(std::forward<Step>(step));
}

QString amountFormat()
{
    return foundation::CellFormatAmount(std::nullopt, 2, false);
}

std::shared_ptr<const suite::PropertyBooks> books()
{
    return value::Required(core::goPropertyModule).Books();
}

template <class R> R loaded(const std::shared_ptr<suite::EngineAccount>& account)
{
    R record(books());
    record.setAccount(Variant(std::static_pointer_cast<value::Object>(account)));
    return record;
}

} // namespace

bool TLViewTenant::TenantListed(const suite::Tenant& tenant, int mode, value::Date due)
{
    if (mode == 1)
        return true;
    const Currency months = tenant.DueMonths(due);
    Currency gross = tenant.GrossRent(Variant(due));
    if (months > Currency())
        gross = Currency::fromDouble(gross / months);
    return gross > Currency();
}

void TLViewTenant::Populate()
{
    foundation::ScreenOff();
    if (msDatabaseName.isEmpty())
        captureDatabaseName();
    PopulateForward();
    foundation::ScreenOn();
}

void TLViewTenant::PopulateForward()
{
    QString sheetName, title;
    std::shared_ptr<suite::EngineAccount> start;
    if (AccID == 0) {
        sheetName = (Mode == 0 ? QStringLiteral("Spiegel (") : QStringLiteral("Objekte (")) + TypeName.left(1)
            + QLatin1Char(')');
        title = TypeName + (Mode == 0 ? QStringLiteral(" Mieterspiegel") : QStringLiteral(" Liegenschaftsobjekte"));
    } else {
        start = value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(AccID)));
        value::Required(start);
        const QString type = AccountTypeName(start->TypeCode());
        sheetName = (Mode == 0 ? QStringLiteral("Spiegel (") : QStringLiteral("Objekte (")) + type.left(1)
            + QStringLiteral(") ") + start->Code();
        title = (Mode == 0 ? QStringLiteral("Mieterspiegel ") : QStringLiteral("Liegenschaftsobjekte ")) + type
            + QStringLiteral(": ") + start->DisplayName();
    }
    m_row = 4;
    if (!Sheet()) {
        std::shared_ptr<xl::Worksheet> sheet;
        skipped([&] { sheet = foundation::ReportSheetNew(sheetName, QString(), QStringLiteral("$1:$4")); });
        if (!sheet)
            return;
        setSheet(sheet);
        skipped([&] { sheet->Columns(QStringLiteral("A:B")).setHidden(true); });
        skipped([&] { sheet->Columns(QStringLiteral("C")).setColumnWidth(14); });
        skipped([&] { sheet->Columns(QStringLiteral("D")).setColumnWidth(40); });
        if (Mode == 0) {
            skipped([&] { sheet->PageSetup().setOrientation(xl::xlLandscape); });
            skipped([&] { sheet->Columns(QStringLiteral("E:G")).setColumnWidth(14); });
        } else {
            skipped([&] { sheet->PageSetup().setOrientation(xl::xlPortrait); });
            skipped([&] { sheet->Columns(QStringLiteral("E:G")).setHidden(true); });
        }
        skipped([&] { sheet->Columns(QStringLiteral("H:I")).setColumnWidth(10); });
        skipped([&] { foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1"))); });
        skipped([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), title); });
        skipped([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), Description); });
        skipped([&] { CellWrite(sheet->Cells(4, 1), QStringLiteral("ItemID")); });
        skipped([&] { CellWrite(sheet->Cells(4, 2), QStringLiteral("LiegenCode")); });
        const char* const captions[]
            = {"Objekt", "Konto", "Bruttozins", "Nettozins", "Nebenkosten", "Eintritt", "Austritt"};
        for (int i = 0; i < 7; ++i) {
            const int column = 3 + i;
            if (Mode != 0 && column >= 5 && column <= 7)
                continue;
            skipped([&] {
                CellWrite(sheet->Cells(4, column), QString::fromUtf8(captions[i]), Variant::missing(),
                    column >= 5 ? Variant(xl::xlRight) : Variant::missing(), Variant::missing(),
                    foundation::BorderKindFrame);
            });
        }
    }
    const auto sheet = Sheet();
    try {
        m_depth = 1;
        if (AccID == 0) {
            WriteAllAccounts();
        } else {
            switch (start->TypeCode()) {
            case suite::PropertyGroupAccount::Code:
                WriteGroupAccount(loaded<suite::PropertyGroupAccount>(start));
                break;
            case suite::PropertyOwner::Code: WriteOwner(loaded<suite::PropertyOwner>(start)); break;
            case suite::RealEstate::Code: WriteProperty(loaded<suite::RealEstate>(start)); break;
            default: break;
            }
            sheet->Range(QStringLiteral("C1")).Select();
            Sheet_Activate();
        }
        mlRowCount = m_row - 4;
        for (long row = 4; row <= m_row; ++row) {
            CellWrite(sheet->Cells(int(row), 11), sheet->Cells(int(row), 4).IndentLevel());
            CellWrite(sheet->Cells(int(row), 12), sheet->Rows(int(row)).OutlineLevel());
        }
        sheet->Columns(QStringLiteral("K:L")).setHidden(true);
        Sheet_Activate();
    } catch (...) {
        // The lines written so far are the ones a refresh deletes.
        mlRowCount = m_row - 4;
        ui::MsgBox(value::CaughtErrorDescription(), ui::style::Critical);
        foundation::ScreenOn();
    }
}

void TLViewTenant::accountCells(const suite::PropertyRecord& record, long indent)
{
    const auto sheet = Sheet();
    const int row = int(m_row);
    CellWrite(sheet->Cells(row, 1), Variant(std::int32_t(record.AccountID())));
    CellWrite(sheet->Cells(row, 2), Variant(std::int32_t(record.TypeCode())));
    CellWrite(sheet->Cells(row, 3), AccountTypeName(value::CLng(sheet->Cells(row, 2).Value())));
    CellWrite(sheet->Cells(row, 4), record.Name(), Variant::missing(), Variant::missing(), Variant::missing(),
        Variant::missing(), IndentAllowed(indent));
}

void TLViewTenant::sumCells(const QString& formula)
{
    if (Mode != 0)
        return;
    for (int column = 5; column <= 7; ++column) {
        // A sum list without entries is no formula: zero instead.
        if (formula == QLatin1String("="))
            CellWrite(Sheet()->Cells(int(m_row), column), Currency(), amountFormat());
        else
            CellWrite(Sheet()->Cells(int(m_row), column), formula, amountFormat(), Variant::missing(), true);
    }
}

void TLViewTenant::headerLine(const suite::PropertyRecord& record)
{
    ++m_depth;
    ++m_row;
    accountCells(record, m_depth - 2);
    Sheet()->Rows(int(m_row)).setOutlineLevel(OutlineAllowed(m_depth));
}

void TLViewTenant::closingLine(const suite::PropertyRecord& record, const QString& sums)
{
    --m_depth;
    ++m_row;
    accountCells(record, m_depth - 2);
    sumCells(sums);
    Sheet()->Rows(int(m_row)).setOutlineLevel(OutlineAllowed(m_depth));
    Sheet()->Rows(int(m_row)).Font().setBold(true);
}

void TLViewTenant::objectClosingLine(const suite::PropertyRecord& record)
{
    ++m_row;
    accountCells(record, m_depth - 2);
    --m_depth;
    Sheet()->Rows(int(m_row)).setOutlineLevel(OutlineAllowed(m_depth));
    Sheet()->Rows(int(m_row)).Font().setBold(true);
}

void TLViewTenant::WriteAllAccounts()
{
    const auto sheet = Sheet();
    ++m_depth;
    ++m_row;
    CellWrite(sheet->Cells(int(m_row), 3), QStringLiteral("Alle"));
    sheet->Rows(int(m_row)).setOutlineLevel(OutlineAllowed(m_depth));
    m_allSums = QStringLiteral("=");
    const auto groups = value::Required(core::goPropertyModule).GroupAccounts();
    for (const auto& group : groups->Items()) {
        headerLine(*group);
        m_groupSums = QStringLiteral("=");
        WriteGroupAccount(*group);
        closingLine(*group, m_groupSums);
        m_allSums += QStringLiteral("+R%1C").arg(m_row);
    }
    --m_depth;
    ++m_row;
    CellWrite(sheet->Cells(int(m_row), 3), QStringLiteral("Alle"));
    sumCells(m_allSums);
    sheet->Rows(int(m_row)).setOutlineLevel(OutlineAllowed(m_depth));
    sheet->Rows(int(m_row)).Font().setBold(true);
}

void TLViewTenant::WriteGroupAccount(const suite::PropertyGroupAccount& group)
{
    const bool start = m_depth == 1;
    if (start) {
        headerLine(group);
        m_groupSums = QStringLiteral("=");
    }
    for (const auto& owner : group.Owners()) {
        headerLine(*owner);
        m_ownerSums = QStringLiteral("=");
        WriteOwner(*owner);
        closingLine(*owner, m_ownerSums);
        m_groupSums += QStringLiteral("+R%1C").arg(m_row);
    }
    if (start)
        closingLine(group, m_groupSums);
}

void TLViewTenant::WriteOwner(const suite::PropertyOwner& owner)
{
    const bool start = m_depth == 1;
    if (start) {
        headerLine(owner);
        m_ownerSums = QStringLiteral("=");
    }
    for (const auto& property : owner.Properties()) {
        headerLine(*property);
        const long header = m_row;
        WriteProperty(*property);
        closingLine(*property, QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(m_row + 1 - header));
        m_ownerSums += QStringLiteral("+R%1C").arg(m_row);
    }
    if (start)
        closingLine(owner, m_ownerSums);
}

void TLViewTenant::WriteProperty(const suite::RealEstate& property)
{
    const bool start = m_depth == 1;
    if (start)
        headerLine(property);
    const long header = m_row;
    for (const auto& object : property.RentalObjects()) {
        headerLine(*object);
        WriteTenants(*object);
        objectClosingLine(*object);
    }
    if (start)
        closingLine(property, QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(m_row + 1 - header));
}

void TLViewTenant::WriteTenants(const suite::RentalObject& object)
{
    const auto sheet = Sheet();
    for (const auto& tenant : object.Tenants()) {
        if (!TenantListed(*tenant, Mode, DueDate))
            continue;
        ++m_depth;
        ++m_row;
        const int row = int(m_row);
        accountCells(*tenant, m_depth - 2);
        if (Mode == 0) {
            CellWrite(sheet->Cells(row, 5), tenant->GrossRent(), amountFormat());
            CellWrite(sheet->Cells(row, 6), tenant->NetRent(), amountFormat());
            CellWrite(sheet->Cells(row, 7), QStringLiteral("=RC[-2]-RC[-1]"), amountFormat(), Variant::missing(), true);
        }
        const Variant entry = tenant->EntryDate(), exit = tenant->ExitDate();
        CellWrite(
            sheet->Cells(row, 8), entry.isNull() ? QString() : value::CStr(entry), Variant::missing(), xl::xlRight);
        CellWrite(sheet->Cells(row, 9), exit.isNull() ? QString() : value::CStr(exit), Variant::missing(), xl::xlRight);
        sheet->Rows(row).setOutlineLevel(OutlineAllowed(m_depth));
        --m_depth;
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
    deleteDataRows(5, mlRowCount + 5, QStringLiteral("C5"));
}

bool TLViewTenant::EditItem()
{
    return value::Required(core::goPropertyModule).TenantEdit(m_item.ItemID);
}

} // namespace views
