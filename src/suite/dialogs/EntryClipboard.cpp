/*
 * Counts, clears and books the entries waiting in the open year's ClipboardEntries table. Open
 * asks for a tag, proposing one built from the current time. Then, in one transaction, it turns
 * each stored entry into a booking with a new document number, saves it, and deletes all clipboard
 * entries. m_bookedTag and m_canceled change only after the commit.
 */
#include "suite/dialogs/EntryClipboard.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/EntryClipboardTags.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"

namespace suite {

namespace {

const QString Caption = QStringLiteral("Zwischenspeicher");

} // namespace

int EntryClipboard::Count() const
{
    return int(m_engine->year()->db().scalarInt(QStringLiteral("SELECT COUNT(*) FROM ClipboardEntries")));
}

std::shared_ptr<EntryClipboardTags> EntryClipboard::Tags() const
{
    return std::make_shared<EntryClipboardTags>(m_engine);
}

void EntryClipboard::Clear()
{
    SqliteDb& db = m_engine->year()->db();
    SqliteTransaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM ClipboardEntries"));
    transaction.commit();
}

void EntryClipboard::Open()
{
    // Set first so that every early return, whether for an empty clipboard or a refused form,
    // reports cancelled.
    m_canceled = true;
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    const int count = Count();
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Der Zwischenspeicher ist leer."), ui::style::Information, Caption);
        return;
    }
    DialogForm form(QStringLiteral("EntryClipboard"), Caption);
    FormField& info
        = form.add(QStringLiteral("Count"), QStringLiteral("Buchungen im Zwischenspeicher"), FieldKind::Integer, count);
    info.readOnly = true;
    // The proposal is "ZS-" followed by the time as yyyyMMdd-HHmmss, so runs in different seconds
    // propose different tags.
    const QString tag
        = QStringLiteral("ZS-") + platform::clock().now().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    form.add(QStringLiteral("Tag"), QStringLiteral("Buchen unter dem Kennzeichen"), FieldKind::Text, tag);
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        const QString t = f.value(QStringLiteral("Tag")).stringValue().trimmed();
        // Blank text and any ';' or '=' are refused; the tag that gets stored is the trimmed text.
        if (t.isEmpty() || t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('=')))
            return QStringLiteral("Das Kennzeichen darf nicht leer sein und weder ';' noch '=' enthalten.");
        return QString();
    });
    if (!confirmed)
        return;
    const QString bookedTag = form.value(QStringLiteral("Tag")).stringValue().trimmed();

    SqliteDb& db = year->db();
    SqliteTransaction transaction(db);
    BookingStore store(*year);
    auto entries = db.prepare(QStringLiteral(
        "SELECT EntryDate, DebitAccountID, CreditAccountID, EntryAmount, EntryText FROM ClipboardEntries ORDER BY ID"));
    // Entries are all collected first and saved afterwards, in clipboard ID order, each taking the
    // next document number as it is saved.
    std::vector<BookingData> bookings;
    while (entries.step()) {
        BookingData b;
        b.date = stored::dateAt(entries, 0);
        const int debit = stored::longAt(entries, 1);
        const int credit = stored::longAt(entries, 2);
        const value::Currency amount = stored::currencyAt(entries, 3);
        b.tags = bookedTag;
        // Each entry becomes two movements that name each other. The debit account carries the
        // amount and the credit account its negation, such as 100.00 on debit and -100.00 on
        // credit, both with the entry text.
        b.movements.push_back({debit, credit, amount, value::Currency(), entries.text(4), 0});
        b.movements.push_back({credit, debit, -amount, value::Currency(), entries.text(4), 0});
        bookings.push_back(b);
    }
    for (BookingData& b : bookings) {
        b.documentId = store.nextDocumentNumber();
        store.save(b);
    }
    // Deleting inside the same transaction means the clipboard is emptied only together with a
    // successful save of every booking.
    db.exec(QStringLiteral("DELETE FROM ClipboardEntries"));
    transaction.commit();
    m_bookedTag = bookedTag;
    m_canceled = false;
}

} // namespace suite
