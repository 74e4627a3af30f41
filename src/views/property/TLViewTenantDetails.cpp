/*
 * Writes one tenant's data sheet. WriteDataSheet resolves the tenant from AccID, creates the sheet
 * from Frame when none exists, and points m_rows at a core::ReportRows writer while the seven
 * section writers run in a fixed order. Each section opens with beginSection, which sets the key
 * for keyed rows and remembers the caption row. Its rows come from row, captionRow, addressRows,
 * amountCell and dateCell, and endSection writes the summary row and frames the section. m_rows is
 * set only during that write, so the row helpers depend on being called from inside it.
 */
#include "views/property/TLViewTenantDetails.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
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
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Outline.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

using value::Currency;
using value::Variant;

namespace {

// The format for totals and rents. amountDash differs only in its last argument and is used for
// cost and movement cells.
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
    // Zero months divides by one. For example, 6000 over 3 months gives 2000.
    const double divisor = months == Currency() ? 1.0 : months.toDouble();
    return Currency::fromDouble(value.toDouble() / divisor);
}

QString addressText(const QString& street, const QString& zip, const QString& city)
{
    QStringList parts;
    if (!street.isEmpty())
        parts << street;
    // An empty zip leaves a leading space that trimmed removes. With only a place there is no
    // comma, and with neither street nor place the text is empty.
    const QString place = (zip + QLatin1Char(' ') + city).trimmed();
    if (!place.isEmpty())
        parts << place;
    return parts.join(QStringLiteral(", "));
}

} // namespace

core::ReportFrame TLViewTenantDetails::Frame() const
{
    // The sections share columns C to K, each with captions of its own written as rows.
    std::vector<core::FrameColumn> columns {{.column = ItemId, .name = QStringLiteral("AccountID"), .hidden = true},
        {.column = TypeCode, .name = QStringLiteral("TypeCode"), .hidden = true}};
    // One role per column from C (Label) to K (Total), indexed by column - Label.
    const char* const roles[] = {"Label", "Text", "Amount", "Amount", "Phone", "Amount", "Mail", "Amount", "Total"};
    for (int column = Label; column <= Total; ++column)
        columns.push_back({.column = column, .name = QString::fromLatin1(roles[column - Label]), .width = 13});
    // Rows 1 to 3 repeat on every printed page.
    return {.printTitleRows = QStringLiteral("$1:$3"),
        .orientation = xl::xlLandscape,
        .titles
        = {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), m_title),
            core::FrameTitle::line(QStringLiteral("C3"), Description, false)},
        .firstRow = FirstRow,
        // The line under the titles, above the first section.
        .captionLine = {.firstColumn = Label, .lastColumn = Total, .line = core::RowLine::Below},
        .columns = std::move(columns),
        .failure = {.restoreScreen = true}};
}

void TLViewTenantDetails::Populate()
{
    populateWith([this] { WriteDataSheet(); });
}

void TLViewTenantDetails::Refresh()
{
    refreshWith([this] { WriteDataSheet(); });
}

void TLViewTenantDetails::DeleteRows()
{
    deleteDataRows(5, NextRow(), QStringLiteral("C5"));
}

void TLViewTenantDetails::WriteDataSheet()
{
    const auto tenant = value::Required(value::Required(core::goPropertyModule).Setup())
                            .TenantByAccount(Variant(std::int32_t(AccID)));
    // A non-tenant account stops the write before any sheet is created or touched.
    if (!tenant->Loaded())
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Konto %1 ist kein Mieter.").arg(AccID));
    // A refresh writes the sections only: rows 1 to 3 and the columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    if (!Sheet()) {
        // The title is set only for a new sheet, since a refresh leaves the title rows as they
        // were written.
        m_title = QStringLiteral("Datenblatt Mieter: ") + tenant->Name();
        setSheet(core::FrameSheetNew(QStringLiteral("Daten (M) ") + tenant->Key(), Frame()));
        if (!Sheet())
            return;
        // The key captions are likewise written only on a new sheet.
        writeTitles(*Sheet());
    }
    try {
        core::ReportRows out(Sheet(), Frame(), mlRows, write);
        // m_rows points to the local writer. Detach resets it to null when the block is left,
        // including by an exception, so no helper can reach a writer that is gone.
        m_rows = &out;
        const struct Detach {
            core::ReportRows*& rows;
            ~Detach() { rows = nullptr; }
        } detach {m_rows};
        // The object, property and owner are all resolved before the first section is written.
        const auto object = tenant->RentalObject();
        const auto property = object->RealEstate();
        const auto owner = property->Owner();
        // The call order is the sheet's order from top to bottom.
        WriteTenantSection(*tenant);
        WriteRecordSection(QStringLiteral("Mietobjekt"), *object, 60, false);
        WriteRecordSection(QStringLiteral("Liegenschaft"), *property, 30, true);
        WriteRecordSection(QStringLiteral("Eigentümer"), *owner, 20, true);
        WriteArrearsSection(*tenant);
        WriteRentSection(*tenant);
        WriteAccountSection(*tenant);
        // Collapsing to level 1 leaves only each section's summary row visible.
        Sheet()->Outline().ShowLevels(1);
        Sheet_Activate();
    } catch (...) {
        core::TellWriterFailed(Frame().failure);
    }
}

void TLViewTenantDetails::writeTitles(xl::Worksheet& sheet)
{
    // The key columns' captions stand in the title rows (the sections begin in row 4), unformatted.
    sheet.Cells(1, ItemId).setValue(QStringLiteral("ItemID"));
    sheet.Cells(1, TypeCode).setValue(QStringLiteral("LiegenCode"));
}

void TLViewTenantDetails::beginSection(const QString& caption, long accountId, int code)
{
    // This key applies to every keyed row until the next section begins.
    m_keyId = accountId;
    m_keyCode = code;
    row();
    // The caption row is the top of the section's border frame.
    m_sectionStart = m_rows->Row();
    m_rows->SetCellStyle(Label, {.bold = true});
    m_rows->Set(Label, caption);
}

void TLViewTenantDetails::row(bool keyed, int outline)
{
    // A data sheet has a few dozen rows: the writer never reaches its first Esc question.
    m_rows->NextRow();
    // Unkeyed rows, such as the rent history and movement rows, leave A and B blank.
    if (keyed) {
        m_rows->Set(ItemId, Variant(std::int32_t(m_keyId)));
        m_rows->Set(TypeCode, Variant(std::int32_t(m_keyCode)));
    }
    m_rows->SetRowOutlineLevel(outline);
}

void TLViewTenantDetails::endSection(const QString& caption, const QString& name, const std::optional<Currency>& total)
{
    // The summary row is keyed and at outline level 1, the only level left open by ShowLevels(1).
    row(true, 1);
    m_rows->Set(Label, caption);
    m_rows->SetEntry(Label + 1, name);
    if (total) {
        // The currency label goes right-aligned in J, next to the total in K.
        m_rows->SetCellStyle(Total - 1, {.horizontalAlignment = xl::xlRight});
        m_rows->Set(Total - 1, QStringLiteral("CHF"));
        amountCell(Total, *total, amount());
    }
    // The writer's pending rows reach the sheet before the range from the caption row to the
    // summary row is bordered directly on the sheet.
    m_rows->Flush();
    const auto sheet = Sheet();
    const long last = m_rows->Row();
    foundation::BordersSet(sheet->Range(sheet->Cells(int(m_sectionStart), Label), sheet->Cells(int(last), Total)));
}

void TLViewTenantDetails::captionRow(
    const std::vector<std::pair<int, QString>>& captions, int rightFrom, int wrappedFrom, int wrappedTo)
{
    row();
    m_rows->SetRowItalic();
    for (const auto& [column, caption] : captions) {
        // Columns from rightFrom onward are right-aligned. The default wrap range, 0 to -1,
        // contains no column, so by default nothing wraps.
        if (column >= rightFrom)
            m_rows->SetCellStyle(column, {.horizontalAlignment = xl::xlRight});
        if (column >= wrappedFrom && column <= wrappedTo)
            m_rows->SetWrapped(column, caption);
        else
            m_rows->Set(column, caption);
    }
}

void TLViewTenantDetails::amountCell(int column, Currency value, const QString& format)
{
    m_rows->SetCellStyle(column, {.numberFormat = format});
    m_rows->Set(column, value);
}

void TLViewTenantDetails::dateCell(int column, const Variant& date)
{
    m_rows->SetCellStyle(column, {.horizontalAlignment = xl::xlLeft});
    // A missing date writes an empty styled cell instead of an entry.
    if (date.isNull())
        m_rows->SetStyled(column, Variant());
    else
        m_rows->SetEntry(column, date);
}

void TLViewTenantDetails::addressRows(
    const QString& street, const QString& zip, const QString& city, const std::optional<QString>& phone)
{
    row();
    m_rows->SetRowItalic();
    m_rows->Set(Label, QStringLiteral("Adresse"));
    // The captions go above their values: address in C, phone in G, e-mail in I.
    m_rows->Set(Phone, QStringLiteral("Telefon"));
    m_rows->Set(Mail, QStringLiteral("E-Mail"));
    row();
    m_rows->SetEntry(Label, addressText(street, zip, city));
    if (phone)
        m_rows->SetEntry(Phone, QStringLiteral("'") + *phone);
}

void TLViewTenantDetails::WriteTenantSection(const suite::Tenant& tenant)
{
    const suite::TenantData data = tenant.Address();
    beginSection(QStringLiteral("Mieter"), tenant.AccountID(), 70);
    row();
    m_rows->Set(Label, QStringLiteral("Beschreibung"));
    m_rows->SetEntry(Label + 1, data.Name);
    addressRows(data.Street, data.ZipCode, data.City, data.Phone);
    // Entry and exit dates share one unkeyed row, with captions in C and G and the dates in D and
    // H.
    row(false);
    const core::ColumnStyle italic {.italic = true};
    m_rows->SetCellStyle(Label, italic);
    m_rows->Set(Label, QStringLiteral("Eintritt"));
    dateCell(Label + 1, tenant.EntryDate());
    m_rows->SetCellStyle(Phone, italic);
    m_rows->Set(Phone, QStringLiteral("Austritt"));
    dateCell(Phone + 1, tenant.ExitDate());
    endSection(QStringLiteral("Mieter"), tenant.Name());
}

void TLViewTenantDetails::WriteRecordSection(
    const QString& caption, const suite::PropertyRecord& record, int code, bool address)
{
    // The name and address come from the books, looked up by the record's key, not from the record
    // itself.
    suite::AddressData data = value::Required(core::goPropertyModule).Books()->Address(record.Key());
    beginSection(caption, record.AccountID(), code);
    row();
    m_rows->Set(Label, QStringLiteral("Beschreibung"));
    m_rows->SetEntry(Label + 1, data.Name);
    // Only the owner (code 20) gets address rows; the property passes true, but its code 30 keeps
    // them out.
    if (address && code == 20)
        addressRows(data.Street, data.ZipCode, data.City, std::nullopt);
    endSection(caption, record.Name());
}

void TLViewTenantDetails::WriteArrearsSection(const suite::Tenant& tenant)
{
    beginSection(QStringLiteral("Ausstand"), tenant.AccountID(), 70);
    row();
    m_rows->SetEntry(Label, Description);
    m_rows->SetCellStyle(Total, {.horizontalAlignment = xl::xlRight, .italic = true});
    m_rows->Set(Total, QStringLiteral("Ausstand"));
    // Both amounts are taken up to DueDate, and a negative total is an arrear. For example, paid
    // 4000 against owed 6000 gives -2000.
    endSection(QStringLiteral("Ausstand"), tenant.Name(), tenant.PaidUpTo(DueDate) - tenant.OwedUpTo(DueDate));
}

void TLViewTenantDetails::WriteRentSection(const suite::Tenant& tenant)
{
    beginSection(QStringLiteral("Mietzins"), tenant.AccountID(), 70);
    std::vector<std::pair<int, QString>> captions {
        {RentStart, QStringLiteral("Datum")}, {RentNet, QStringLiteral("Nettozins")}};
    // Six cost columns, E to J, sit between the net rent in D and the gross rent in K; only the
    // cost captions wrap.
    for (int i = 1; i <= 6; ++i)
        captions.emplace_back(RentCosts + i - 1, QStringLiteral("(NK %1)").arg(i));
    captions.emplace_back(Total, QStringLiteral("Bruttozins"));
    captionRow(captions, RentNet, RentCosts, RentCosts + 5);

    // The history of the tenant's own rent records up to the key date, newest first: a row where the
    // gross rent changes, at most five.
    QList<suite::RentItem> items;
    // Prepending reverses the record order, and records starting after DueDate are dropped.
    for (const suite::RentItem& item : tenant.RentItems())
        if (item.Start <= DueDate)
            items.prepend(item);
    Currency previous;
    int written = 0;
    for (const suite::RentItem& item : items) {
        // Consecutive records with the same gross rent share one row. Because previous starts at
        // zero, a first record with a zero gross rent writes no row.
        if (item.GrossRent() == previous)
            continue;
        previous = item.GrossRent();
        row(false);
        // The apostrophe keeps the date as text.
        m_rows->SetEntry(RentStart, QStringLiteral("'") + value::CStr(Variant(item.Start)));
        amountCell(RentNet, item.NetRent, amount());
        for (int i = 0; i < 6; ++i)
            amountCell(RentCosts + i, item.Costs[std::size_t(i)], amountDash());
        amountCell(Total, item.GrossRent(), amount());
        // The history stops after five rows.
        if (++written == 5)
            break;
    }
    // The summary shows the monthly gross rent at DueDate, computed by perMonth.
    endSection(QStringLiteral("Mietzins"), tenant.Name(),
        perMonth(tenant.GrossRent(Variant(DueDate)), tenant.DueMonths(DueDate)));
}

std::shared_ptr<jet::Recordset> TLViewTenantDetails::movements(const suite::EngineAccount& account) const
{
    // A snapshot of the account's movements joined with their entries' dates, up to DueDate and
    // newest first. The account ID and the formatted date are placed into the SQL text.
    return value::Required(value::Required(core::goFinanceEngine).Database())
        .OpenRecordset(QStringLiteral("SELECT Movements.AccountID, BookEntries.Date, Movements.Text, "
                                      "Movements.Amount FROM BookEntries INNER JOIN Movements ON "
                                      "BookEntries.ID = Movements.EntryID WHERE (((Movements.AccountID) = %1) "
                                      "And ((BookEntries.Date) <= %2)) ORDER BY BookEntries.Date DESC;")
                           .arg(account.ID())
                           .arg(foundation::SqlDate(Variant(DueDate))),
            jet::dbOpenSnapshot);
}

void TLViewTenantDetails::WriteAccountSection(const suite::Tenant& tenant)
{
    beginSection(QStringLiteral("Konto"), tenant.AccountID(), 0);
    captionRow({{MovementDate, QStringLiteral("Datum")}, {MovementText, QStringLiteral("Text")},
                   {MovementDebit, QStringLiteral("Soll")}, {MovementCredit, QStringLiteral("Haben")},
                   {Total, QStringLiteral("Saldo")}},
        MovementDebit);

    // The account is found by the tenant's key, and Required is applied to the result before use.
    const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(tenant.Key());
    value::Required(account);
    // The balance starts at DueDate and runs backwards: each row shows the balance after its
    // movement, and then the movement is taken off. For example, a balance of 500 and a newest
    // movement of +200 give 500 in that row and 300 in the next.
    Currency balance = account->BalanceAt(DueDate);
    const auto rs = movements(*account);
    // At most twenty movements are read.
    for (int count = 0; !rs->Eof() && count < 20; rs->MoveNext(), ++count) {
        row(false);
        m_rows->SetEntry(MovementDate, QStringLiteral("'") + value::CStr(rs->Fields("Date").Value()));
        const Variant text = rs->Fields("Text").Value();
        m_rows->SetEntry(MovementText, QStringLiteral("'") + (text.isNull() ? QString() : value::CStr(text)));
        const Currency moved = value::CCur(rs->Fields("Amount").Value());
        // Positive amounts go under Soll; all others go under Haben with the sign flipped, so a
        // zero movement shows 0 under Haben.
        if (moved > Currency())
            amountCell(MovementDebit, moved, amountDash());
        else
            amountCell(MovementCredit, -moved, amountDash());
        amountCell(Total, balance, amount());
        balance -= moved;
    }
    // The summary total is PaidUpTo called with a zero date.
    endSection(QStringLiteral("Konto"), tenant.Name(), tenant.PaidUpTo(value::Date(0)));
}

bool TLViewTenantDetails::EditItem()
{
    // Any keyed record row with a code other than 0 goes to the tenant editor with its ID and
    // returns that result. A row of the account section opens the detail statement instead.
    if (m_item.ItemCode != 0)
        return value::Required(core::goPropertyModule).TenantEdit(m_item.ItemID);
    views::WriteDetailAccount(
        value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(m_item.ItemID))));
    return true;
}

} // namespace views
