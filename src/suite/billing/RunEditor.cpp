/*
 * Edits billing runs through a BillingTable over BesrRun (creating, editing, choosing, deleting)
 * and carries out the three steps of a run. Execute dates the run's undated invoices in one
 * transaction and leaves the report items and argument for the caller to read. WordExecute and
 * MergerExecute write merge data through MergeDataFile and report the result in a message box.
 * Delete first asks CanDelete, which checks payments through BillingReferences on a read-only
 * connection. It then removes the invoices and the run in one transaction.
 */
#include "suite/billing/RunEditor.h"

#include "platform/Clock.h"
#include "suite/billing/BillingReferences.h"
#include "suite/billing/MergeDataFile.h"
#include "suite/dialogs/AskForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace suite {

namespace {

// The six-digit label the run choosers use, as SQL evaluated per row. Run 12 named "X" shows as
// "000012 X".
const QString RunLabel = QStringLiteral("substr('000000' || ID, -6) || ' ' || BesrRunName");

value::Date today()
{
    // The clock's serial holds the time of day as its fraction. Flooring it keeps only the date,
    // so new runs and the default billing date carry no time.
    return value::Date(std::floor(platform::clock().now().serial()));
}

// Tells where the merge data went and which invoices it left out.
void tellWritten(const MergeDataFile::Written& written, const QString& file)
{
    // The exclamation icon appears only when invoices were left out for lack of a reference.
    // Otherwise the message is informational.
    ui::MsgBox(written.text(file), written.withoutReference.count > 0 ? ui::style::Exclamation : ui::style::Information,
        QStringLiteral("Serienbrief"));
}

} // namespace

RunEditor::RunEditor(BillingPath path)
    : m_table(std::move(path), QStringLiteral("BesrRun"), QStringLiteral("BillingRun"), QStringLiteral("Rechnungslauf"),
        {{QStringLiteral("BesrRunDate"), QStringLiteral("Datum"), FieldKind::Date},
            {QStringLiteral("BesrRunName"), QStringLiteral("Bezeichnung"), FieldKind::Text},
            {QStringLiteral("Archive"), QStringLiteral("Archiviert"), FieldKind::Boolean}})
{
}

void RunEditor::New(long& id)
{
    // Only the run date is preset, to today. id takes whatever create returns.
    id = m_table.create({{QStringLiteral("BesrRunDate"), today()}});
}

void RunEditor::Edit(long id, long& out)
{
    // out is the same id when the edit was confirmed, and 0 otherwise.
    out = m_table.edit(id) ? id : 0;
}

bool RunEditor::CanDelete(long id)
{
    SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
    BillingReferences references(db);
    // A run with no paid invoices may be deleted, and no message is shown.
    const BillingReferences::Listed paid = references.paidInvoicesOfRun(id);
    if (paid.count == 0)
        return true;
    // Names the run and lists the paid invoices, so the user sees what blocks the deletion.
    ui::MsgBox(QStringLiteral("Der Rechnungslauf %1 kann nicht gelöscht werden, weil Zahlungen auf seinen Rechnungen "
                              "stehen:\n%2")
                   .arg(id)
                   .arg(paid.text(QStringLiteral("Rechnung"), QStringLiteral("Rechnungen"))),
        ui::style::Exclamation, QStringLiteral("Rechnungslauf"));
    return false;
}

qint64 RunEditor::InvoiceCount(long id)
{
    SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
    return BillingReferences(db).invoiceCountOfRun(id);
}

void RunEditor::Delete(long id)
{
    // CanDelete opens its own read-only connection and shows its own message. Both happen before
    // the writable connection below is opened.
    if (!CanDelete(id))
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    // Invoices are deleted first and the run last. Both statements run inside the one transaction,
    // which is committed only after both have run.
    for (const char* sql : {"DELETE FROM BesrItem WHERE BesrRunID = ?1", "DELETE FROM BesrRun WHERE ID = ?1"}) {
        SqliteStatement s = db.prepare(QString::fromLatin1(sql));
        s.bind(1, std::int64_t(id));
        s.run();
    }
    transaction.commit();
}

void RunEditor::EditChoose(long& id)
{
    id = m_table.choose(QStringLiteral("Rechnungslauf wählen"), RunLabel);
    // A cancelled choice (0 or below) skips the edit. A cancelled edit also sets id to 0.
    if (id > 0 && !m_table.edit(id))
        id = 0;
}

long RunEditor::chosen(long runId)
{
    // A positive run ID is taken as given. Otherwise the user chooses, and a result of 0 or less
    // means cancelled.
    return runId > 0 ? runId : m_table.choose(QStringLiteral("Rechnungslauf wählen"), RunLabel);
}

void RunEditor::Execute(long runId)
{
    // Cleared first so that a cancelled Execute leaves no report of an earlier run for the caller.
    m_reportItems.clear();
    m_reportArgument = value::Variant();
    const long run = chosen(runId);
    if (run <= 0)
        return;
    // A run whose name is Null shows as its ID followed by a space.
    const value::Variant name = m_table.value(run, {QStringLiteral("BesrRunName"), QString(), FieldKind::Text});
    DialogForm form(QStringLiteral("BillingRunExecute"), QStringLiteral("Rechnungslauf ausführen"));
    form.add(QStringLiteral("Run"), QStringLiteral("Lauf"), FieldKind::Text,
            QString::number(run) + QLatin1Char(' ') + value::CStr(name.hasValue() ? name : value::Variant(QString())))
        .readOnly
        = true;
    form.add(QStringLiteral("BillingDate"), QStringLiteral("Rechnungsdatum"), FieldKind::Date, today());
    form.add(QStringLiteral("PaymentLimit"), QStringLiteral("Zahlungsfrist (Tage)"), FieldKind::Integer, 30);
    form.add(QStringLiteral("ReportItems"), QStringLiteral("Honorarbericht (Auswahl)"), FieldKind::Text,
        value::Variant::null(), true);
    if (!askForm(form))
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    // Only invoices without a billing date are changed, so executing a run twice keeps the first
    // date. An existing payment limit is kept, and the form's period fills only empty ones.
    SqliteStatement s
        = db.prepare(QStringLiteral("UPDATE BesrItem SET BillingDate = ?2, PaymentLimit = COALESCE(PaymentLimit, ?3) "
                                    "WHERE BesrRunID = ?1 AND BillingDate IS NULL"));
    s.bind(1, std::int64_t(run));
    s.bind(2, stored::fromDate(value::CDate(form.value(QStringLiteral("BillingDate")))));
    // The period, 30 days by default, is converted to a whole number and stored as an integer.
    s.bind(3, std::int64_t(value::CLng(form.value(QStringLiteral("PaymentLimit")))));
    s.run();
    transaction.commit();
    const value::Variant items = form.value(QStringLiteral("ReportItems"));
    // The items are trimmed. A Null field gives the empty string, meaning no report.
    m_reportItems = items.hasValue() ? value::CStr(items).trimmed() : QString();
    // Set only after the commit, so an argument is present only when the invoices were dated.
    m_reportArgument = value::Variant(int(run));
}

void RunEditor::WordExecute(long runId)
{
    const long run = chosen(runId);
    if (run <= 0)
        return;
    const QString database = m_table.path();
    // The file name comes from the database path and the run, so repeated Word steps for one run
    // write the same file.
    const QString file = MergeDataFile::fileBeside(database, run);
    tellWritten(MergeDataFile::write(database, run, file), file);
}

void RunEditor::MergerExecute()
{
    const QString database = m_table.path();
    DialogForm form(QStringLiteral("BillingRunMerger"), QStringLiteral("Seriendruck zusammenführen"));
    // The choice values here are integers, unlike RunChooser's text values. 0 stands for all runs
    // and is passed to write as it is.
    FormField& run = form.add(QStringLiteral("Run"), QStringLiteral("Lauf"), FieldKind::Choice, 0);
    run.choices.append({value::Variant(0), QStringLiteral("Alle Läufe")});
    {
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        SqliteStatement s = db.prepare(QStringLiteral("SELECT ID, %1 FROM BesrRun ORDER BY ID DESC").arg(RunLabel));
        while (s.step())
            run.choices.append({value::Variant(int(s.int64(0))), s.text(1)});
    }
    // The default is the file beside the database for all runs (run 0).
    form.add(QStringLiteral("File"), QStringLiteral("Datei"), FieldKind::Text, MergeDataFile::fileBeside(database, 0));
    if (!askForm(form))
        return;
    // A bare name lies beside the database.
    const QString file
        = QFileInfo(database).absoluteDir().filePath(value::CStr(form.value(QStringLiteral("File"))).trimmed());
    // QDir::filePath leaves an absolute path unchanged, so only relative names are placed beside
    // the database. The chosen run is passed to write as a whole number.
    tellWritten(MergeDataFile::write(database, form.value(QStringLiteral("Run")).integralValue(), file), file);
}

} // namespace suite
