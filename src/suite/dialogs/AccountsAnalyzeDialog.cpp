/*
 * Show asks for a day and the options, then runs one query that collects matching IDs and codes in
 * the same order. AccountsList formats the codes, and FollowUp marks the IDs. Both use what the
 * last confirmed Show found; before any, the lists are empty.
 */
#include "suite/dialogs/AccountsAnalyzeDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"

namespace suite {

void AccountsAnalyzeDialog::Show()
{
    DialogForm form(QStringLiteral("AccountsAnalyzeDialog"), QStringLiteral("Inaktive Klientenkonten"));
    form.add(
        QStringLiteral("InactiveSince"), QStringLiteral("Ohne Bewegung seit"), FieldKind::Date, m_engine->YearBegin());
    form.add(QStringLiteral("ListWanted"), QStringLiteral("Liste schreiben"), FieldKind::Boolean, m_listWanted);
    form.add(QStringLiteral("SheetName"), QStringLiteral("Blattname"), FieldKind::Text, m_sheetName, true);
    // Unlike the other options, FollowUpWanted always starts unchecked.
    form.add(QStringLiteral("FollowUpWanted"), QStringLiteral("Zum Löschen beim Abschluss vormerken"),
        FieldKind::Boolean, false);
    m_canceled = true;
    if (!askForm(form, [](const DialogForm& f) {
            // The date is required; the form stays open without one.
            return f.value(QStringLiteral("InactiveSince")).hasValue() ? QString()
                                                                       : QStringLiteral("Geben Sie ein Datum an.");
        }))
        return;
    // datePart drops any time of day.
    const value::Date since = form.value(QStringLiteral("InactiveSince")).dateValue().datePart();
    m_listWanted = form.value(QStringLiteral("ListWanted")).boolValue();
    m_followUpWanted = form.value(QStringLiteral("FollowUpWanted")).boolValue();
    const value::Variant& sheetName = form.value(QStringLiteral("SheetName"));
    m_sheetName = sheetName.isString() ? sheetName.stringValue().trimmed() : QString();
    m_text = QStringLiteral("Klientenkonten ohne Bewegung seit %1")
                 .arg(value::dayText(since));

    const auto year = m_engine->year();
    // Client accounts (MasterID not 0, not themselves masters) not yet marked, with no movement
    // whose booking is dated on or after the day, ordered by code.
    auto query = year->db().prepare(QStringLiteral(
        "SELECT ID, Code FROM Accounts a WHERE MasterID <> 0 AND IsMaster = 0 AND DeleteOnCloture = 0 AND NOT EXISTS "
        "(SELECT 1 FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE m.AccountID = a.ID AND b.Date >= ?) "
        "ORDER BY Code"));
    query.bind(1, stored::fromDate(since));
    // Cleared so that a repeated Show replaces, rather than extends, the earlier result.
    m_found.clear();
    m_codes.clear();
    while (query.step()) {
        m_found.append(stored::longAt(query, 0));
        m_codes.append(query.text(1));
    }
    m_canceled = false;
}

QString AccountsAnalyzeDialog::AccountsList() const
{
    QStringList quoted;
    // No found accounts give "".
    for (const QString& code : m_codes)
        quoted.append(QLatin1Char('"') + code + QLatin1Char('"'));
    return quoted.join(QLatin1Char(';'));
}

void AccountsAnalyzeDialog::FollowUp()
{
    const auto year = m_engine->year();
    // Refused before any change when the year cannot be changed.
    year->requireChangeable();
    SqliteDb& db = year->db();
    // All marks are written in one transaction and committed together after the loop.
    SqliteTransaction transaction(db);
    auto mark = db.prepare(QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE ID = ?"));
    for (int id : m_found)
        mark.bind(1, id).run();
    transaction.commit();
    // Runs only after the commit, so the year's reloaded state includes the new marks.
    year->reload();
}

} // namespace suite
