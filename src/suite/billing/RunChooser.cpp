/*
 * Asks the user, one dialog form per call, for a period, an archive filter and either a run or a
 * project, and keeps the answers for RunChooser's getters. ShowRuns and ShowEntries each build
 * their own choice list from the database. Both then share show, which adds the period and archive
 * fields, runs the form and translates its values. Canceled is set before the form is shown and
 * cleared only on confirmation. A cancelled call therefore reports Canceled but leaves the earlier
 * run, project, dates and archive choice as they were.
 */
#include "suite/billing/RunChooser.h"

#include "suite/dialogs/AskForm.h"
#include "suite/store/SqliteDb.h"

namespace suite {

namespace {

// The rows of a query as choices: the first column the value, the second the text.
void addChoices(FormField& field, const QString& database, const QString& sql)
{
    // Opened read-only for this one query and closed when the function returns. Each row's first
    // column is stored as text, so numeric IDs come back as strings.
    SqliteDb db(database, SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(sql);
    while (s.step())
        field.choices.append({value::Variant(s.text(0)), s.text(1)});
}

} // namespace

RunChooser::RunChooser(BillingPath path)
    : m_path(std::move(path))
{
}

bool RunChooser::show(DialogForm& form)
{
    // Both dates start Null. An empty date later reads as an empty string (see the date lambda in
    // show).
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Läufe vom"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("bis"), FieldKind::Date, value::Variant::null(), true);
    FormField& archive = form.add(QStringLiteral("Archive"), QStringLiteral("Läufe"), FieldKind::Choice, 0);
    archive.choices = {{0, QStringLiteral("Aktive und archivierte")}, {1, QStringLiteral("Nur aktive")},
        {2, QStringLiteral("Nur archivierte")}};
    // Set first so that a cancelled form leaves Canceled true, even after an earlier successful
    // call.
    m_canceled = true;
    if (!askForm(form))
        return false;
    // An empty date field becomes an empty string, the "open" value that DateFrom and DateTo
    // promise, instead of staying Null.
    const auto date = [&](const QString& name) {
        const value::Variant v = form.value(name);
        return v.hasValue() ? v : value::Variant(QString());
    };
    m_dateFrom = date(QStringLiteral("DateFrom"));
    m_dateTo = date(QStringLiteral("DateTo"));
    const int choice = form.value(QStringLiteral("Archive")).integralValue();
    // Maps the three choices onto the Archive getter: 0 becomes Null (all runs), 1 becomes False
    // (active only), 2 becomes True (archived only).
    m_archive = choice == 0 ? value::Variant::null() : value::Variant(choice == 2);
    m_canceled = false;
    return true;
}

void RunChooser::ShowRuns()
{
    BillingTable runs(m_path, QStringLiteral("BesrRun"), QString(), QString(), {});
    DialogForm form(QStringLiteral("BillingRunChooser"), QStringLiteral("Rechnungsläufe"));
    // The choice values are strings, with "0" for all runs, matching the text IDs that addChoices
    // stores. They are converted back to a number after the form.
    FormField& run = form.add(QStringLiteral("Run"), QStringLiteral("Lauf"), FieldKind::Choice, QStringLiteral("0"));
    run.choices.append({value::Variant(QStringLiteral("0")), QStringLiteral("Alle Läufe")});
    // IDs are padded to six digits in the label, so run 12 shows as "000012" followed by a space
    // and its name. The newest runs come first.
    addChoices(run, runs.path(),
        QStringLiteral("SELECT ID, substr('000000' || ID, -6) || ' ' || BesrRunName FROM BesrRun ORDER BY ID DESC"));
    if (!show(form))
        return;
    // A chosen run resets the project filter to "*". The value "0" gives RunID 0, meaning no
    // single run.
    m_runId = form.value(QStringLiteral("Run")).stringValue().toLong();
    m_accountCode = QStringLiteral("*");
}

void RunChooser::ShowEntries()
{
    BillingTable invoices(m_path, QStringLiteral("BesrItem"), QString(), QString(), {});
    DialogForm form(QStringLiteral("BillingEntriesChooser"), QStringLiteral("Rechnungen nach Geschäft"));
    FormField& project
        = form.add(QStringLiteral("AccountCode"), QStringLiteral("Geschäft"), FieldKind::Choice, QStringLiteral("*"));
    project.choices.append({value::Variant(QStringLiteral("*")), QStringLiteral("Alle Geschäfte")});
    addChoices(project, invoices.path(),
        QStringLiteral("SELECT AccountCode, AccountCode || '  ' || AccountName FROM Project ORDER BY AccountCode"));
    if (!show(form))
        return;
    // Choosing by project clears any single run, so a run and a project are never chosen together.
    m_runId = 0;
    m_accountCode = form.value(QStringLiteral("AccountCode")).stringValue();
}

} // namespace suite
