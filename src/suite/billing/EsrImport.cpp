/*
 * Imports a bank ESR record file into the BesrData table and lets the user edit, delete, clear and
 * book the stored records. Execute reads and checks the whole file before it opens the database,
 * then inserts inside one transaction each record that no earlier import holds and that is not a
 * repeat inside the file. Each record is written twice: once to the editable columns and once to
 * the Sent* columns, which keep the values as the bank sent them. Edit, Delete, EditAll and Clear
 * refuse or skip booked records. Book hands one record, or all of them for ID 0, to EsrBookingRun.
 */
#include "suite/billing/EsrImport.h"

#include "suite/billing/EsrBookingRun.h"
#include "suite/billing/EsrRecords.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/AmountRules.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/TracedMsgBox.h"
#include "suite/store/ImportFile.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"
#include "xl/CellAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace suite {

namespace {

const QString ImportTitle = QStringLiteral("ESR Import");
const QString RecordTitle = QStringLiteral("ESR Zahlung");
// The list "BESR Import" shows every record from row 5 on and its total row under them.
constexpr qint64 ListCapacity = xl::MaxRows - 5;

// Booked records stay: they keep a later import of the same file from being booked again.
bool isBooked(SqliteDb& db, long id)
{
    // A missing ID gives no row, so a record that is gone counts as not booked.
    SqliteStatement s = db.prepare(QStringLiteral("SELECT BookingState FROM BesrData WHERE ID = ?1"));
    s.bind(1, std::int64_t(id));
    return s.step() && s.int64(0) != 0;
}

QString bookedProblem(long id, const QString& what)
{
    return QStringLiteral("Die Zahlung %1 ist verbucht und kann nicht %2.").arg(id).arg(what);
}

// What makes a stored record the same as a record of a file (dates as stored day counts).
QString identity(std::int64_t systemId, std::int64_t besrIndex, std::int64_t billingNr, double submitted,
    double credited, const value::Currency& amount, const QString& account)
{
    // Dates are written with 17 significant digits so that two different stored day counts never
    // print the same, and the amount uses its invariant text so the locale cannot change the key.
    // A record with system 1, index 2, invoice 345 and no dates starts "1|2|345|0|0|".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(systemId)
        .arg(besrIndex)
        .arg(billingNr)
        .arg(submitted, 0, 'g', 17)
        .arg(credited, 0, 'g', 17)
        .arg(amount.toInvariantString(), account);
}

QString newestRecordFile(const QString& database)
{
    // Only files are listed, sorted by modification time with the newest first, so the dialog
    // offers the latest *.v11 or *.V11 beside the database. If there is none it offers an empty
    // name.
    const QFileInfoList found = QFileInfo(database).absoluteDir().entryInfoList(
        {QStringLiteral("*.v11"), QStringLiteral("*.V11")}, QDir::Files, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

} // namespace

// Describes each BesrData column to the table editor: its name, label and kind. AccountClient goes
// through trimmedColumn.
EsrImport::EsrImport(BillingPath path, BillingEngine engine, EsrInterface suiteInterface)
    : m_table(std::move(path), QStringLiteral("BesrData"), QStringLiteral("BillingEsrData"),
        QStringLiteral("ESR Zahlung"),
        {{QStringLiteral("SystemID"), QStringLiteral("System-ID"), FieldKind::Integer},
            {QStringLiteral("BesrIndex"), QStringLiteral("ESR-Index"), FieldKind::Integer},
            {QStringLiteral("BillingNr"), QStringLiteral("Rechnungsnummer"), FieldKind::Integer, true},
            {QStringLiteral("PaymentDate"), QStringLiteral("Eingang"), FieldKind::Date, true},
            {QStringLiteral("BookDate"), QStringLiteral("Gutschrift"), FieldKind::Date, true},
            {QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount},
            {QStringLiteral("BookingState"), QStringLiteral("Status (0 offen, 1 verbucht)"), FieldKind::Integer, false,
                true},
            trimmedColumn(QStringLiteral("AccountClient"), QStringLiteral("Konto"))})
    , m_engine(std::move(engine))
    , m_interface(std::move(suiteInterface))
{
}

void EsrImport::Execute()
{
    // Both counters start at zero on every call, so a cancelled or failed import reports nothing.
    m_imported = 0;
    m_skipped = 0;
    const QString database = m_table.path();
    DialogForm form(QStringLiteral("BillingEsrImport"), QStringLiteral("ESR Zahlungen einlesen"));
    form.add(QStringLiteral("File"), QStringLiteral("ESR-Datei"), FieldKind::Text, newestRecordFile(database));
    if (!askForm(form))
        return;
    // A bare name lies beside the database.
    const QString file
        = QFileInfo(database).absoluteDir().filePath(value::CStr(form.value(QStringLiteral("File"))).trimmed());
    EsrRecords payments; // the whole file read and checked, held compactly
    try {
        // A file that cannot be read or fails its checks throws value::Error here, before the
        // database is opened, so nothing is written.
        payments = ImportFile::readWith(file, [](QIODevice& in) { return EsrRecords(in); });
    } catch (const value::Error& e) {
        ui::MsgBox(e.description() + QStringLiteral("\nEs wurde nichts eingelesen."), ui::style::Critical, ImportTitle);
        return;
    }
    SqliteDb db(database);
    SqliteTransaction transaction(db);
    // A payment an earlier import holds is skipped, as often as that import holds it, compared as the
    // bank sent it (what the editor corrected does not count; a record from before the upgrade is
    // compared as it stands, see EsrBookingRun); inside the file only a record that repeats an earlier
    // one in every column (EsrRecords::repeats) and carries the bank's identification
    // (EsrPayment::identified) is.
    QHash<QString, int> earlier; // how often each identity is held
    // COALESCE takes the bank's Sent* values where they exist. It falls back to the edited columns
    // for records stored before the Sent* columns were filled.
    SqliteStatement held = db.prepare(QStringLiteral(
        "SELECT COALESCE(SentSystemID, SystemID), COALESCE(SentBesrIndex, BesrIndex), COALESCE(SentBillingNr, "
        "BillingNr), COALESCE(SentPaymentDate, PaymentDate), COALESCE(SentBookDate, BookDate), COALESCE(SentAmount, "
        "Amount), COALESCE(SentAccountClient, AccountClient, '') FROM BesrData"));
    // Counts how many times each identity is stored, so a payment stored once blocks only one copy
    // of it in the file. Null dates enter the identity as 0.
    while (held.step())
        ++earlier[identity(held.int64(0), held.int64(1), held.int64(2), held.isNull(3) ? 0 : held.real(3),
            held.isNull(4) ? 0 : held.real(4), stored::currencyAt(held, 5), held.text(6))];
    // Counts booked rows as well, because every row stays in the list that the capacity check
    // protects.
    const qint64 listed = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrData"));
    // Worked out on the records held, without a copy of their texts (a file holds up to a million).
    const std::vector<bool> repeated = payments.repeats();
    int repeats = 0; // skipped as repeats inside the file
    // Starts at -1 and is increased before any `continue`, so it always equals the position of the
    // current record.
    qsizetype index = -1;
    SqliteStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, "
        "AccountClient, SentSystemID, SentBesrIndex, SentBillingNr, SentPaymentDate, SentBookDate, SentAmount, "
        "SentAccountClient) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    for (const EsrPayment& p : payments) {
        ++index;
        const double submitted = stored::fromDate(p.submitted);
        const double credited = stored::fromDate(p.credited);
        // The repeat check comes first so that an in-file repeat does not use up an earlier
        // import's count. Example: the payment is stored once and appears twice in the file with
        // the bank's identification. The first copy uses the count (1 to 0) and is skipped; the
        // second is skipped as a repeat.
        if (p.identified() && repeated[std::size_t(index)]) {
            ++repeats;
            continue;
        }
        const auto found = earlier.find(
            identity(p.systemId(), p.besrIndex(), p.billingNr(), submitted, credited, p.amount, p.accountClient()));
        // A count that has gone down to zero stays in the hash, so finding the identity alone is
        // not enough.
        if (found != earlier.end() && *found > 0) {
            --*found;
            ++m_skipped;
            continue;
        }
        // The statement reuses ?1 to ?7 for the Sent* columns, so the bank values start equal to
        // the editable ones. BookingState is always 0 (open).
        insert.reset();
        insert.bind(1, p.systemId());
        insert.bind(2, p.besrIndex());
        insert.bind(3, p.billingNr());
        insert.bind(4, submitted);
        insert.bind(5, credited);
        insert.bind(6, stored::fromCurrency(p.amount));
        insert.bind(7, p.accountClient());
        insert.run();
        ++m_imported;
    }
    // The check runs after the loop because only then is the number of new rows known. Returning
    // before the commit leaves the inserts uncommitted, and the message says nothing was read in.
    if (listed + m_imported > ListCapacity) {
        const int refused = m_imported;
        // The counters are reset so that callers see no import from a refused file.
        m_imported = 0;
        m_skipped = 0;
        ui::MsgBox(QStringLiteral("Die Liste \"BESR Import\" fasst %1 Zahlungen; mit %2 dieser Datei wären es %3."
                                  "\nEs wurde nichts eingelesen.")
                       .arg(value::GroupedNumber(ListCapacity),
                           refused == 1 ? QStringLiteral("der 1 Zahlung")
                                        : QStringLiteral("den %1 Zahlungen").arg(value::GroupedNumber(refused)),
                           value::GroupedNumber(listed + refused)),
            ui::style::Critical, ImportTitle);
        return;
    }
    transaction.commit();
    QString text = ui::CountText(m_imported, QStringLiteral("Zahlung"), QStringLiteral("Zahlungen"))
        + QStringLiteral(" eingelesen.");
    // Skips against earlier imports and repeats inside the file are reported separately; only the
    // second get the note about the total record.
    if (m_skipped > 0)
        text += (m_skipped == 1 ? QStringLiteral(" 1 war") : QStringLiteral(" %1 waren").arg(m_skipped))
            + QStringLiteral(" bereits eingelesen.");
    // The reader took the file only when each participant's total record counts all its records, the
    // repeats among them.
    if (repeats == 1)
        text += QStringLiteral(" 1 stand zweimal in der Datei. Der Totalsatz zählt die doppelte Zahlung mit.");
    else if (repeats > 1)
        text += QStringLiteral(" %1 standen ein weiteres Mal in der Datei. Der Totalsatz zählt die doppelten "
                               "Zahlungen mit.")
                    .arg(repeats);
    ui::MsgBox(text, ui::style::Information, ImportTitle);
}

void EsrImport::Edit(long id, long& out)
{
    // Stays 0 unless the editor saves the record, in which case it becomes the ID.
    out = 0;
    value::Currency current;
    {
        // This read-only connection is closed at the end of the block, before the dialog opens, so
        // the database is not held open while the user edits.
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        if (isBooked(db, id)) {
            ui::MsgBox(bookedProblem(id, QStringLiteral("mehr geändert werden")), ui::style::Exclamation, RecordTitle);
            return;
        }
        SqliteStatement amount = db.prepare(QStringLiteral("SELECT Amount FROM BesrData WHERE ID = ?1"));
        amount.bind(1, std::int64_t(id));
        if (amount.step())
            current = stored::currencyAt(amount, 0);
    }
    // The amount must be bookable, alone and with the other open records of the next booking run; a
    // reversal stays below zero, a payment above.
    const bool reversal = current < value::Currency();
    const auto check = [this, id, reversal](const DialogForm& form) {
        const value::Currency amount = form.value(QStringLiteral("Amount")).currencyValue();
        QString problem = amountProblem(QStringLiteral("Betrag"), amount, !reversal);
        // This runs only when amountProblem found nothing. It adds the check that a reversal must
        // stay negative.
        if (problem.isEmpty() && reversal && amount >= value::Currency())
            problem = QStringLiteral("Betrag: der Betrag %1 einer Rückbuchung muss kleiner als null sein.")
                          .arg(amount.toInvariantString());
        if (problem.isEmpty()) {
            SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
            SqliteStatement open
                = db.prepare(QStringLiteral("SELECT Amount FROM BesrData WHERE BookingState = 0 AND ID <> ?1"));
            open.bind(1, std::int64_t(id));
            problem = openSumProblem(QStringLiteral("Betrag"), amount, open);
        }
        return problem;
    };
    out = m_table.edit(id, check) ? id : 0;
}

void EsrImport::Delete(long id)
{
    bool booked = false;
    {
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        booked = isBooked(db, id);
    }
    // The check uses its own read-only connection, which is closed before m_table.remove runs.
    if (booked) {
        ui::MsgBox(bookedProblem(id, QStringLiteral("gelöscht werden")), ui::style::Exclamation, RecordTitle);
        return;
    }
    m_table.remove(id);
}

void EsrImport::EditAll()
{
    DialogForm form(QStringLiteral("BillingEsrDataAll"), QStringLiteral("ESR Zahlungen bearbeiten"));
    QList<ui::ListItem> items;
    {
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        SqliteStatement s = db.prepare(QStringLiteral(
            "SELECT ID, BillingNr, COALESCE(AccountClient, ''), Amount, BookingState FROM BesrData ORDER BY ID"));
        while (s.step())
            items.append({QStringLiteral("Key%1").arg(s.int64(0)),
                QStringLiteral("%1  Rechnung %2  Konto %3  %4  %5")
                    .arg(s.int64(0))
                    .arg(s.int64(1))
                    .arg(s.text(2), value::Format(stored::currencyAt(s, 3), QStringLiteral("#,##0.00")),
                        s.int64(4) != 0 ? QStringLiteral("verbucht") : QStringLiteral("offen"))});
    }
    form.addList(QStringLiteral("Delete"), QStringLiteral("Markierte Zahlungen löschen"), items);
    // Runs while the dialog is open, so a booked record that is ticked blocks confirmation and its
    // ID is named.
    const auto keepBooked = [this](const DialogForm& f) {
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        for (const QString& key : f.tickedKeys(QStringLiteral("Delete")))
            if (const long id = long(key.mid(3).toLongLong()); isBooked(db, id))
                return bookedProblem(id, QStringLiteral("gelöscht werden"));
        return QString();
    };
    if (!askForm(form, keepBooked))
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    // "AND BookingState = 0" means a record booked after the dialog check is still not deleted.
    SqliteStatement s = db.prepare(QStringLiteral("DELETE FROM BesrData WHERE ID = ?1 AND BookingState = 0"));
    for (const QString& key : form.tickedKeys(QStringLiteral("Delete"))) {
        s.reset();
        s.bind(1, std::int64_t(key.mid(3).toLongLong()));
        s.run();
    }
    transaction.commit();
}

void EsrImport::Clear()
{
    std::int64_t booked = 0;
    {
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        // The count only shapes the question. The delete below removes open rows whatever the
        // count is.
        booked = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrData WHERE BookingState <> 0"));
    }
    QString question = QStringLiteral("Alle eingelesenen ESR Zahlungen löschen?");
    if (booked == 1)
        question += QStringLiteral("\nDie verbuchte Zahlung bleibt, damit sie nicht ein zweites Mal verbucht wird.");
    else if (booked > 1)
        question += QStringLiteral("\nDie %1 verbuchten Zahlungen bleiben, damit sie nicht ein zweites Mal verbucht "
                                   "werden.")
                        .arg(booked);
    if (ui::MsgBox(question, ui::style::DeleteQuestion, ImportTitle) != ui::Answer::Yes)
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM BesrData WHERE BookingState = 0"));
    transaction.commit();
}

void EsrImport::Book(long id)
{
    // m_engine is a factory that may be empty or return no engine. Booking needs an open Finance
    // database, otherwise it stops with ObjectVariableNotSet.
    const std::shared_ptr<FinanceEngine> engine = m_engine ? m_engine() : nullptr;
    if (!engine || !engine->Database())
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Finanzbuchhaltung geöffnet."));
    const QString title = QStringLiteral("ESR Buchen");
    EsrBookingRun run(*engine, m_table.path());
    // What a run of every record holds is booked on its own only once the reason was shown.
    if (const QString reason = id == 0 ? QString() : run.holdReason(id); !reason.isEmpty()) {
        const QString question = QStringLiteral("Ein Buchungslauf aller Zahlungen lässt die Zahlung %1 offen: %2.\n"
                                                "Die Zahlung %1 trotzdem verbuchen?")
                                     .arg(id)
                                     .arg(reason);
        if (ui::MsgBox(question, ui::style::BookingQuestion, title) != ui::Answer::Yes)
            return;
    }
    const BookingRunReport report = run.book(id);
    // The run's report gives the text, the box style and the lists of open, failed and untried
    // records; the suite interface may be absent.
    TracedMsgBox(m_interface ? m_interface() : nullptr, report.text(), report.style(), title, report.lists());
}

} // namespace suite
