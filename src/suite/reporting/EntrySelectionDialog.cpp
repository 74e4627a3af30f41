/*
 * Turns a choice of entries into a ready SQL text of their entry lines plus a readable
 * description. Show first calls the search-source callback; when that yields both a dialog and a
 * reporting database, ShowSearch lets the add-in's dialog ask and reads its result IDs. Otherwise
 * Show asks its own form and runs a read-only SQLite query for matching Entry IDs. LastEntries
 * takes the newest LastCount IDs without asking. Every path passes the ID list to entryLinesOf,
 * and Show's paths clear m_canceled only after m_sql and m_description are set.
 */
#include "suite/reporting/EntrySelectionDialog.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/reporting/EntryLines.h"
#include "suite/reporting/AddInEntrySearch.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"

namespace suite {

namespace {

// Collects column 0 of every row the statement steps through, in result order; the list is empty
// when no row matches.
QList<qint64> ids(SqliteStatement& s)
{
    QList<qint64> list;
    while (s.step())
        list << s.int64(0);
    return list;
}

// Trimmed text of a form answer; a non-string answer, such as a blank optional field left Null,
// gives an empty string.
QString optionalText(const DialogForm& form, const QString& name)
{
    const value::Variant& v = form.value(name);
    return v.isString() ? v.stringValue().trimmed() : QString();
}

} // namespace

void EntrySelectionDialog::Show(bool WorkType)
{
    // The callback is asked anew at each Show; a source lacking either the dialog or the reporting
    // database falls back to the module's own form.
    if (m_source) {
        const EntrySearchSource source = m_source();
        if (source.dialog && source.reporting) {
            ShowSearch(source);
            return;
        }
    }
    DialogForm form(QStringLiteral("EntrySelection"),
        WorkType ? QStringLiteral("Arbeitsrapport: Auswahl") : QStringLiteral("Gebührenauszug: Auswahl"));
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(
        QStringLiteral("Project"), QStringLiteral("Geschäft (Konto)"), FieldKind::Text, value::Variant::null(), true);
    form.add(QStringLiteral("Person"), QStringLiteral("Person (Kurzzeichen)"), FieldKind::Text, value::Variant::null(),
        true);
    form.add(QStringLiteral("Text"), QStringLiteral("Text enthält"), FieldKind::Text, value::Variant::null(), true);
    // Set before asking, so a cancel or an error thrown by the query leaves Canceled() true and
    // keeps the previous SQL and description.
    m_canceled = true;
    if (!askForm(form, [](const DialogForm& f) {
            return periodProblem(f, QStringLiteral("DateFrom"), QStringLiteral("DateTo"), true);
        }))
        return;

    const value::Variant& from = form.value(QStringLiteral("DateFrom"));
    const value::Variant& to = form.value(QStringLiteral("DateTo"));
    const QString project = optionalText(form, QStringLiteral("Project"));
    const QString person = optionalText(form, QStringLiteral("Person"));
    const QString text = optionalText(form, QStringLiteral("Text"));
    SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
    // Each criterion switches itself off: a Null date or an empty text makes its clause true. The
    // To bound is "< To + 1" on the stored value. The inner join drops entries without a matching
    // project. Once a person is given, an entry without a person fails the name test. The text
    // test is a case-insensitive substring match, so "brief" finds "Kurzbrief".
    SqliteStatement s = db.prepare(
        QStringLiteral("SELECT Entry.ID FROM Entry JOIN Project ON Project.ID = Entry.ProjectID LEFT JOIN Person ON "
                       "Person.ID = Entry.PersonID "
                       "WHERE (?1 IS NULL OR Entry.BookDate >= ?1) AND (?2 IS NULL OR Entry.BookDate < ?2 + 1) "
                       "AND (?3 = '' OR Project.AccountCode = ?3 COLLATE NOCASE) AND (?4 = '' OR "
                       "Person.PersonNameShort = ?4 COLLATE NOCASE) "
                       "AND (?5 = '' OR instr(lower(Entry.Text), lower(?5)) > 0) ORDER BY Entry.BookDate, Entry.ID"));
    // A Null date is bound as SQL NULL so that "?1 IS NULL" holds; otherwise the date is bound in
    // its stored form, as the BookDate column holds it.
    from.isNull() ? s.bindNull(1) : s.bind(1, stored::fromDate(value::CDate(from)));
    to.isNull() ? s.bindNull(2) : s.bind(2, stored::fromDate(value::CDate(to)));
    s.bind(3, project).bind(4, person).bind(5, text);
    m_sql = entryLinesOf(ids(s));

    // An open end leaves its side blank; with only From given, the text reads "Datum <From> bis ".
    QStringList parts;
    if (!from.isNull() || !to.isNull())
        parts << QStringLiteral("Datum %1 bis %2")
                     .arg(from.isNull() ? QString() : value::CStr(from), to.isNull() ? QString() : value::CStr(to));
    if (!project.isEmpty())
        parts << QStringLiteral("Geschäft ") + project;
    if (!person.isEmpty())
        parts << QStringLiteral("Person ") + person;
    if (!text.isEmpty())
        parts << QStringLiteral("Text \"%1\"").arg(text);
    m_description = parts.isEmpty() ? QStringLiteral("Alle Einträge") : parts.join(QStringLiteral(", "));
    m_canceled = false;
}

void EntrySelectionDialog::ShowSearch(const EntrySearchSource& source)
{
    AddInEntrySearch& dialog = *source.dialog;
    m_canceled = true;
    // The dialog is prepared with Show_Rep and both databases before Choose; its result is read
    // only after Choose returns.
    dialog.Show_Rep();
    dialog.setDatabaseFin(source.finance);
    dialog.setDatabaseRep(source.reporting);
    dialog.Choose();
    if (dialog.DialogCanceled())
        return;
    QList<qint64> chosen;
    // The snapshot yields the add-in's query rows in its own order; each row's "Entry.ID" becomes
    // one chosen ID.
    auto rs = source.reporting->OpenRecordset(dialog.SQLRep(), jet::dbOpenSnapshot);
    while (!rs->Eof()) {
        chosen << qint64(value::CLng(rs->Fields(QStringLiteral("Entry.ID")).Value()));
        rs->MoveNext();
    }
    rs->Close();
    m_sql = entryLinesOf(chosen);
    m_description = dialog.Description();
    if (m_description.isEmpty())
        m_description = QStringLiteral("Alle Einträge");
    m_canceled = false;
}

void EntrySelectionDialog::LastEntries()
{
    SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
    // LastCount is written into the SQL text. Ties on BookDate are broken by the higher ID, and
    // the IDs reach entryLinesOf newest first.
    SqliteStatement s
        = db.prepare(QStringLiteral("SELECT ID FROM Entry ORDER BY BookDate DESC, ID DESC LIMIT %1").arg(LastCount));
    m_sql = entryLinesOf(ids(s));
    m_description = QStringLiteral("Letzte %1 Einträge").arg(LastCount);
    m_canceled = false;
}

} // namespace suite
