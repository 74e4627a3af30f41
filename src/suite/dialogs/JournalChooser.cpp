/*
 * Asks which journals to leave out, a date range, a sort and booking mode, and whether only the
 * user's own entries count, then keeps the answers for the caller. The form starts on the engine's
 * year bounds, sort mode 3 and booking mode 0.
 */
#include "suite/dialogs/JournalChooser.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/FinanceEngine.h"

namespace suite {

void JournalChooser::Show()
{
    DialogForm form(QStringLiteral("JournalChooser"), QStringLiteral("Journal wählen"));
    form.add(QStringLiteral("JournalsToExclude"), QStringLiteral("Journale weglassen (Nummern)"), FieldKind::Text,
        QString(), true);
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, m_engine->YearBegin(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, m_engine->YearEnd(), true);
    FormField& sort = form.add(QStringLiteral("SortMode"), QStringLiteral("Sortierung"), FieldKind::Choice, 3);
    sort.choices = {{0, QStringLiteral("Buchungsnummer")}, {1, QStringLiteral("Datum, neueste zuerst")},
        {2, QStringLiteral("Beleg, neueste zuerst")}, {3, QStringLiteral("Datum")}, {4, QStringLiteral("Beleg")}};
    FormField& book = form.add(QStringLiteral("BookMode"), QStringLiteral("Buchungen"), FieldKind::Choice, 0);
    book.choices = {{0, QStringLiteral("Alle")}, {1, QStringLiteral("Unverbucht")}, {2, QStringLiteral("Verbucht")}};
    form.add(QStringLiteral("OwnersEntriesOnly"), QStringLiteral("Nur eigene Buchungen"), FieldKind::Boolean, false);
    form.add(QStringLiteral("MultiSelect"), QStringLiteral("Stattdessen Mehrfachsuche"), FieldKind::Boolean, false);

    // Reset before asking, so a cancel leaves Canceled true and no exclusion list, while the other
    // answers keep their earlier values.
    m_canceled = true;
    m_journalsToExclude = QString();
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        const value::Variant& journals = f.value(QStringLiteral("JournalsToExclude"));
        // A blank field is Null, not a string, and so is accepted.
        if (journals.isString() && !parseNumberList(journals.stringValue()))
            return QStringLiteral("Geben Sie die Journale als Nummern ein, durch Kommas getrennt.");
        return QString();
    });
    if (!confirmed)
        return;
    // Choosing multi-search ends here with "***" as the exclusion list and Canceled still true;
    // the dates, modes and own-entries flag are not read.
    if (form.value(QStringLiteral("MultiSelect")).boolValue()) {
        m_journalsToExclude = QStringLiteral("***");
        return;
    }
    const value::Variant& journals = form.value(QStringLiteral("JournalsToExclude"));
    // The validator accepted the text, so the parse has a value to dereference; a Null field gives
    // an empty text.
    m_journalsToExclude = journals.isString() ? joinNumberList(*parseNumberList(journals.stringValue())) : QString();
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    m_sortMode = form.value(QStringLiteral("SortMode")).integralValue();
    m_bookMode = form.value(QStringLiteral("BookMode")).integralValue();
    m_ownersEntriesOnly = form.value(QStringLiteral("OwnersEntriesOnly")).boolValue();
    m_canceled = false;
}

} // namespace suite
