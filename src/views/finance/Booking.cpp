/*
 * Builds one balanced automatic book entry from lines added with Add, then writes it through the
 * finance engine. Execute needs at least two lines that sum to zero and accounts that exist for
 * every code. It then looks for an entry with the same date and tag, rewriting that entry's
 * movements or adding a new entry. m_heldId tracks the state: -1 when nothing is loaded, 0 for a
 * new entry, the entry's ID otherwise. Code, Text and Amount are indexed from 1.
 */
#include "views/finance/Booking.h"

#include "core/Globals.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/BookEntry.h"
#include "suite/engine/BookMovements.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"

namespace views {

namespace {

const QString Title = QStringLiteral("Automatische Buchungen");

// Half away from zero at two decimals, exactly (10.005 gives 10.01, -10.005 gives -10.01).
value::Currency roundedToCents(value::Currency amount)
{
    // Units are ten-thousandths. For example, 10.005 is 100050 units: (100050 + 50) / 100 * 100 =
    // 100100, which is 10.01. The sign is put back afterwards, so negative amounts round the same
    // way.
    const std::int64_t units = amount.units();
    const std::int64_t magnitude = ((units < 0 ? -units : units) + 50) / 100 * 100;
    return value::Currency::fromUnits(units < 0 ? -magnitude : magnitude);
}

suite::FinanceEngine& engine()
{
    return value::Required(core::goFinanceEngine);
}

} // namespace

Booking::Booking()
{
    Clear();
}

Booking::~Booking()
{
    ClearLines();
}

void Booking::Clear()
{
    ClearLines();
}

void Booking::ClearLines()
{
    m_codes.clear();
    m_texts.clear();
    m_amounts.clear();
    m_accountIds.clear();
    ResetEntry();
}

void Booking::ResetEntry()
{
    BookEntry.reset();
    m_heldId = -1;
}

void Booking::Add(const QString& Code, value::Currency Amount, const QString& Text)
{
    m_codes.append(Code);
    m_texts.append(Text);
    // Lines are rounded as they are added, so Total and the zero check in ValidateLines work on
    // cents.
    m_amounts.append(roundedToCents(Amount));
}

value::Currency Booking::Total() const
{
    value::Currency total;
    for (const value::Currency& amount : m_amounts)
        total += amount;
    return total;
}

QString Booking::Code(int Index) const
{
    // The index is 1-based: 1 to Count() are valid, and anything else throws SubscriptOutOfRange.
    if (Index < 1 || Index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_codes[Index - 1];
}

QString Booking::Text(int Index) const
{
    if (Index < 1 || Index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_texts[Index - 1];
}

value::Currency Booking::Amount(int Index) const
{
    if (Index < 1 || Index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_amounts[Index - 1];
}

bool Booking::Refresh()
{
    // An empty tag would match entries regardless of their tag, so it is refused.
    if (Tag.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Kein Stichwort für die Buchung angegeben!"), ui::style::Critical, Title);
        return false;
    }
    // The tag is escaped for LIKE, so wildcard characters in it match literally.
    const QString sql = QStringLiteral("SELECT ID FROM BookEntries WHERE((Date=")
        + foundation::SqlDate(value::Variant(BookingDate)) + QStringLiteral(") AND (Tag LIKE ")
        + foundation::StrQuote(foundation::LikeEscape(Tag)) + QStringLiteral("));");
    const auto result = value::Required(engine().Database()).OpenRecordset(sql, jet::dbOpenSnapshot);
    // No match leaves 0, which makes LoadEntry prepare a new entry.
    long bookingId = 0;
    if (!result->Eof()) {
        bookingId = value::CLng(result->Fields("ID").Value());
        result->MoveNext();
        // A second match is refused, because it would be unclear which entry to overwrite.
        if (!result->Eof()) {
            result->Close();
            ui::MsgBox(QStringLiteral("Mehrere Buchungen mit dem Stichwort '%1' am selben Tag!").arg(Tag),
                ui::style::Critical, Title);
            return false;
        }
    }
    result->Close();
    LoadEntry(bookingId);
    return true;
}

void Booking::LoadEntry(long bookingId)
{
    // A previously held entry is closed before it is replaced.
    if (BookEntry) {
        BookEntry->Close();
        BookEntry.reset();
    }
    m_heldId = bookingId;
    if (m_heldId > 0) {
        try {
            BookEntry = engine().BookEntries()->Item(QStringLiteral("ID%1").arg(m_heldId));
            // The held ID becomes the ID of the entry actually loaded.
            m_heldId = BookEntry->ID();
        } catch (const value::Error&) {
            // A booking the engine cannot hand out counts as not found: a new one is prepared.
            BookEntry.reset();
            m_heldId = 0;
        }
    }
    if (m_heldId == 0) {
        // A new entry gets its number from the engine now; it is only added to the entries in
        // Execute.
        BookEntry = std::make_shared<suite::BookEntry>();
        BookEntry->setNewNumber(engine().BookEntries()->NewEntry(value::Variant::missing(), false));
    }
}

bool Booking::ValidateLines()
{
    if (Count() < 2) {
        ui::MsgBox(QStringLiteral("Weniger als zwei Buchungen!"), ui::style::Critical, Title);
        return false;
    }
    if (Total() != value::Currency()) {
        ui::MsgBox(QStringLiteral("Saldo ist nicht null!"), ui::style::Critical, Title);
        return false;
    }
    const auto accounts = engine().Accounts();
    // Account IDs are appended in line order, so m_accountIds[i] belongs to line i.
    for (const QString& code : m_codes) {
        const auto account = accounts->Item(code);
        if (!account) {
            ui::MsgBox(
                QStringLiteral("Konto '") + code + QStringLiteral("' nicht gefunden!"), ui::style::Critical, Title);
            return false;
        }
        m_accountIds.append(account->ID());
    }
    return true;
}

void Booking::Execute()
{
    // State from an earlier call is dropped first, so a failed run leaves no entry held.
    ResetEntry();
    m_accountIds.clear();
    // Lines are validated before the entry is looked up, so invalid lines never load or number an
    // entry.
    if (!ValidateLines() || !Refresh()) {
        m_accountIds.clear();
        return;
    }
    FillEntry();
    m_accountIds.clear();
    // An existing entry is updated in place; a new one is added and its ID kept.
    if (m_heldId != 0) {
        BookEntry->Update();
        return;
    }
    engine().BookEntries()->Add(BookEntry);
    m_heldId = BookEntry->ID();
}

void Booking::FillEntry()
{
    BookEntry->setDate(BookingDate);
    BookEntry->setKind(1);
    // An existing entry keeps its stored tag, the one the LIKE search matched.
    if (m_heldId == 0)
        BookEntry->setTag(Tag);
    const auto movements = BookEntry->Movements();
    // Removing the first movement until none are left clears the entry before all lines are
    // written again.
    while (movements->Count() > 0)
        movements->RemoveAt(1);
    for (int i = 0; i < Count(); ++i) {
        // The first line gets counter account 0; every other line gets the first line's account as
        // its counter account.
        const value::Variant counter = i == 0 ? value::Variant(0) : value::Variant(m_accountIds[0]);
        movements->Add(m_accountIds[i], counter, m_texts[i], m_amounts[i], value::Currency(), value::Variant::missing(),
            value::Variant::missing(), value::Variant::missing(), 0);
    }
}

} // namespace views
