/*
 * Lists the definitive journals stored in the open year's database, asks for some of them by
 * number, and keeps the chosen ones as one text. One pass over the query fills two things: a map
 * from journal number to its selection text, which both the validator and the final step read, and
 * the read-only list shown to the user. Show clears the previous selection first, so a cancelled
 * run leaves it empty.
 */
#include "suite/dialogs/DefinitiveJournalChooser.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"

#include <map>

namespace suite {

namespace {

// Gives an empty text for a NULL column, so a journal lacking a date still yields four
// slash-separated parts, with that part empty.
QString dateText(const SqliteStatement& s, int column)
{
    return s.isNull(column) ? QString() : value::dayText(stored::dateAt(s, column));
}

} // namespace

void DefinitiveJournalChooser::Show()
{
    m_selection.clear();
    std::map<int, QString> journals; // number -> "number/from/to/created"
    QStringList available;
    auto query = m_engine->year()->db().prepare(
        QStringLiteral("SELECT ID, DateFrom, DateTo, Created FROM DefinitiveJournals ORDER BY ID"));
    while (query.step()) {
        const int number = stored::longAt(query, 0);
        const QString from = dateText(query, 1);
        const QString to = dateText(query, 2);
        journals[number] = QStringList {QString::number(number), from, to, dateText(query, 3)}.join(QLatin1Char('/'));
        available.append(QStringLiteral("%1 (%2 - %3)").arg(number).arg(from, to));
    }
    DialogForm form(QStringLiteral("DefinitiveJournalChooser"), QStringLiteral("Verbuchungsjournal wählen"));
    FormField& list = form.add(QStringLiteral("Available"), QStringLiteral("Vorhanden"), FieldKind::Text,
        available.isEmpty() ? QStringLiteral("(keine)") : available.join(QStringLiteral(", ")));
    list.readOnly = true;
    form.add(QStringLiteral("Numbers"), QStringLiteral("Journale (Nummern)"), FieldKind::Text, QString(), true);
    // Rejects the answer until it parses as a number list and every number is a key of the map.
    // The error message names the first number that is missing.
    const bool confirmed = askForm(form, [&journals](const DialogForm& f) {
        const value::Variant& numbers = f.value(QStringLiteral("Numbers"));
        const auto parsed = parseNumberList(numbers.isString() ? numbers.stringValue() : QString());
        if (!parsed)
            return QStringLiteral("Geben Sie die Journale als Nummern ein, durch Kommas getrennt.");
        for (int n : *parsed)
            if (!journals.count(n))
                return QStringLiteral("Das Verbuchungsjournal %1 gibt es nicht.").arg(n);
        return QString();
    });
    if (!confirmed)
        return;
    const value::Variant& numbers = form.value(QStringLiteral("Numbers"));
    // The validator has already accepted this text, so value() finds a list here. Every number is
    // a key of the map, so the lookups below add no new entries.
    const QList<int> numbersChosen = parseNumberList(numbers.isString() ? numbers.stringValue() : QString()).value();
    QStringList chosen;
    for (int n : numbersChosen)
        chosen.append(journals[n]);
    m_selection = chosen.join(QLatin1Char(';'));
}

} // namespace suite
