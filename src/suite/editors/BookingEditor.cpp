/*
 * Opens one booking of the engine's open year in the current SuiteUi as a draft of head fields and
 * lines, and stores it once it passes the checks. Edit and New each build a BookingData, turn it
 * into a draft with draftOf, and hand it to runEditor. runEditor loops between the UI, bookingOf
 * and the BookingStore until the user cancels or the store saves. Goto finds a booking by document
 * number and goes through Edit. The ID the store returns becomes the last stored one; a cancelled
 * edit leaves it unchanged.
 */
#include "suite/editors/BookingEditor.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/SuiteUi.h"
#include "suite/editors/BookingLines.h"
#include "suite/editors/EditorWindow.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

namespace {

const QString Caption = QStringLiteral("Buchung");

// A new booking (ID 0) gets the caption "Neue Buchung". The document number and valuta start as
// null when the booking has none.
BookingDraft draftOf(const FinanceYear& year, const BookingData& booking)
{
    DialogForm head(QStringLiteral("BookingEditor"),
        booking.id ? QStringLiteral("Buchung %1").arg(booking.id) : QStringLiteral("Neue Buchung"));
    head.add(QStringLiteral("Date"), QStringLiteral("Datum"), FieldKind::Date, booking.date);
    head.add(QStringLiteral("DocumentID"), QStringLiteral("Beleg"), FieldKind::Integer,
        booking.documentId ? value::Variant(*booking.documentId) : value::Variant::null(), true);
    head.add(QStringLiteral("Reference"), QStringLiteral("Referenz"), FieldKind::Text, booking.reference, true);
    head.add(QStringLiteral("Valuta"), QStringLiteral("Valuta"), FieldKind::Date,
        booking.valuta ? value::Variant(*booking.valuta) : value::Variant::null(), true);
    FormField& journal
        = head.add(QStringLiteral("JournalID"), QStringLiteral("Journal"), FieldKind::Choice, booking.journalId);
    // Journal 0 is offered first as the no-journal choice, then each row of Journals by ID, so a
    // booking without a journal still matches a choice.
    journal.choices.append({0, QStringLiteral("(kein Journal)")});
    auto journals = year.db().prepare(QStringLiteral("SELECT ID, Name FROM Journals ORDER BY ID"));
    while (journals.step())
        journal.choices.append({stored::longAt(journals, 0), journals.text(1)});
    head.add(QStringLiteral("Tags"), QStringLiteral("Kennzeichen"), FieldKind::Text, booking.tags, true);
    BookingDraft draft(head);
    draft.lines = linesOfMovements(year, booking.movements);
    return draft;
}

// The draft's booking; "" in problem when it can be stored.
BookingData bookingOf(const FinanceYear& year, const BookingData& original, const BookingDraft& draft, QString& problem)
{
    // Starts from the original so that fields the form does not show, such as the ID, are kept.
    // Without a date it returns at once with the problem set, and the lines are not converted.
    BookingData b = original;
    const value::Variant date = draft.head.value(QStringLiteral("Date"));
    if (!date.hasValue()) {
        problem = QStringLiteral("Die Buchung braucht ein Datum.");
        return b;
    }
    // Only the date part is kept, for the date and the valuta alike. A null document number or
    // valuta becomes nullopt, and a reference or tags that are not text become empty.
    b.date = date.dateValue().datePart();
    const value::Variant document = draft.head.value(QStringLiteral("DocumentID"));
    b.documentId = document.hasValue() ? std::optional<int>(document.integralValue()) : std::nullopt;
    const value::Variant reference = draft.head.value(QStringLiteral("Reference"));
    b.reference = reference.isString() ? reference.stringValue() : QString();
    const value::Variant valuta = draft.head.value(QStringLiteral("Valuta"));
    b.valuta = valuta.hasValue() ? std::optional<value::Date>(valuta.dateValue().datePart()) : std::nullopt;
    b.journalId = value::CLng(draft.head.value(QStringLiteral("JournalID")));
    const value::Variant tags = draft.head.value(QStringLiteral("Tags"));
    b.tags = tags.isString() ? tags.stringValue() : QString();
    b.movements = movementsOfLines(year, draft.lines, problem);
    return b;
}

// Edits the draft until it can be stored or the user cancels; the stored booking's ID, 0 when cancelled.
int runEditor(const std::shared_ptr<FinanceYear>& year, const BookingData& original, BookingDraft draft)
{
    // The check captures the year and the original by value, so it stays usable wherever the draft
    // goes. It needs a convertible draft first; the store's validation error description then
    // becomes the problem.
    draft.check = [year, original](const BookingDraft& d) {
        QString problem;
        const BookingData b = bookingOf(*year, original, d, problem);
        if (problem.isEmpty()) {
            try {
                BookingStore(*year).validate(b);
            } catch (const value::Error& e) {
                problem = e.description();
            }
        }
        return problem;
    };
    while (suiteUi().editBooking(draft)) {
        const QString problem = draft.check(draft);
        if (problem.isEmpty()) {
            QString ignored;
            // The check has just passed, so bookingOf finds no problem here; save's result is the
            // ID returned.
            return BookingStore(*year).save(bookingOf(*year, original, draft, ignored));
        }
        // After a problem the same draft, with the user's changes, goes back into the editor.
        ui::MsgBox(problem, ui::style::Exclamation, Caption);
    }
    return 0;
}

} // namespace

// 10800 by 6300 twips are 720 by 420 pixels at 15 twips per pixel.
BookingEditor::BookingEditor(std::shared_ptr<FinanceEngine> engine)
    : m_engine(std::move(engine))
    , m_window(std::make_shared<EditorWindow>(10800, 6300))
{
}

void BookingEditor::Edit(const value::Variant& bookingId)
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    const int id = value::CLng(bookingId);
    BookingStore store(*year);
    const std::optional<BookingData> booking = store.load(id);
    // The existence check comes before requireChangeable, so an unknown ID is reported as missing
    // even in a closed year.
    if (!booking)
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Die Buchung %1 besteht nicht.").arg(id));
    year->requireChangeable();
    if (booking->definitive) {
        ui::MsgBox(QStringLiteral("Die Buchung %1 ist definitiv verbucht und kann nicht mehr geändert werden.").arg(id),
            ui::style::Information, Caption);
        return;
    }
    BookingDraft draft = draftOf(*year, *booking);
    draft.position = m_window->placedPixels();
    if (const int stored = runEditor(year, *booking, draft))
        m_lastStored = stored;
}

void BookingEditor::New(const value::Variant& accountCode)
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    year->requireChangeable();
    BookingData booking;
    const value::Date today = platform::clock().now().datePart();
    // Today's date is pulled into the open year: a year that ended before today gives its last
    // day, and one that starts after today gives its first.
    booking.date = std::clamp(today, year->begin().datePart(), year->end().datePart());
    BookingStore store(*year);
    booking.documentId = store.nextDocumentNumber();
    // The smallest journal ID, or 0 when there are no journals, which matches the form's
    // no-journal choice.
    booking.journalId = int(year->db().scalarInt(QStringLiteral("SELECT COALESCE(MIN(ID), 0) FROM Journals")));
    BookingDraft draft = draftOf(*year, booking);
    // A given code adds one line debiting it, with no credit account and no amount; a code of only
    // blanks adds none.
    if (accountCode.isString() && !accountCode.stringValue().trimmed().isEmpty()) {
        BookingLine line;
        line.debit = accountCode.stringValue().trimmed();
        draft.lines.append(line);
    }
    draft.position = m_window->placedPixels();
    if (const int stored = runEditor(year, booking, draft))
        m_lastStored = stored;
}

void BookingEditor::Goto()
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    DialogForm form(QStringLiteral("BookingGoto"), QStringLiteral("Buchung suchen"));
    form.add(QStringLiteral("DocumentID"), QStringLiteral("Beleg"), FieldKind::Integer, value::Variant::null(), true);
    if (!askForm(form))
        return;
    const value::Variant document = form.value(QStringLiteral("DocumentID"));
    if (!document.hasValue())
        return;
    // Several bookings can share a document number; only the one with the smallest ID is opened.
    auto query = year->db().prepare(QStringLiteral("SELECT ID FROM BookEntries WHERE DocumentID = ? ORDER BY ID"));
    query.bind(1, document.integralValue());
    if (!query.step()) {
        ui::MsgBox(QStringLiteral("Es gibt keine Buchung mit der Belegnummer %1.").arg(document.integralValue()),
            ui::style::Information, form.caption());
        return;
    }
    const int id = stored::longAt(query, 0);
    query.reset();
    Edit(id);
}

} // namespace suite
