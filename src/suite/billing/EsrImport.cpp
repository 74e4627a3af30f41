#include "suite/billing/EsrImport.h"

#include "suite/billing/EsrRecordFile.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/AmountRules.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/ImportFile.h"
#include "suite/store/SqliteAttachment.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/BoxList.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"
#include "xl/CellAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace suite {

namespace {

const QString ImportTitle = QStringLiteral("ESR Import");
// The list "BESR Import" shows every record from row 5 on and its total row under them.
constexpr qint64 ListCapacity = xl::MaxRows - 5;

// An open record with what booking it needs.
struct OpenPayment {
    long id = 0;
    int billingNr = 0;
    value::Date credited;
    value::Date paid;
    value::Currency amount;
    QString accountClient;
    long invoiceId = 0; // 0: no invoice matches
    QString nameClient;
    QString accountBank;
    QString accountNoClient;
};

// The open payments of the time-and-fee database attached as "rp" (all, or the one with that ID).
QList<OpenPayment> openPayments(SqliteDb& db, long id)
{
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT d.ID, d.BillingNr, d.BookDate, d.PaymentDate, d.Amount, COALESCE(d.AccountClient, ''), "
        "(SELECT i.ID FROM rp.BesrItem i WHERE i.BesrSetID = st.ID AND i.BillingNr = d.BillingNr ORDER BY i.ID LIMIT "
        "1), "
        "(SELECT i.NameClient FROM rp.BesrItem i WHERE i.BesrSetID = st.ID AND i.BillingNr = d.BillingNr ORDER BY i.ID "
        "LIMIT 1), "
        "COALESCE(st.AccountBank, ''), COALESCE(st.AccountNoClient, '') "
        "FROM rp.BesrData d LEFT JOIN rp.BesrSet st ON st.ID = (SELECT MIN(ID) FROM rp.BesrSet x WHERE x.SystemID = "
        "d.SystemID "
        "AND x.BesrIndex = d.BesrIndex) WHERE d.BookingState = 0 AND (?1 = 0 OR d.ID = ?1) ORDER BY d.ID"));
    s.bind(1, std::int64_t(id));
    QList<OpenPayment> payments;
    while (s.step()) {
        OpenPayment p;
        p.id = long(s.int64(0));
        p.billingNr = int(s.int64(1));
        p.credited = s.isNull(2) ? stored::dateAt(s, 3) : stored::dateAt(s, 2);
        p.paid = s.isNull(3) ? p.credited : stored::dateAt(s, 3);
        p.amount = stored::currencyAt(s, 4);
        p.accountClient = s.text(5);
        p.invoiceId = s.isNull(6) ? 0 : long(s.int64(6));
        p.nameClient = s.text(7);
        p.accountBank = s.text(8);
        p.accountNoClient = s.text(9);
        payments.append(p);
    }
    return payments;
}

// What makes a stored payment the same as a record of a file.
QString identityOf(std::int64_t systemId, std::int64_t besrIndex, std::int64_t billingNr, double submitted,
    double credited, const value::Currency& amount, const QString& account)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(systemId)
        .arg(besrIndex)
        .arg(billingNr)
        .arg(submitted, 0, 'g', 17)
        .arg(credited, 0, 'g', 17)
        .arg(amount.toInvariantString(), account);
}

QString countText(qint64 count)
{
    return value::Format(double(count), QStringLiteral("#,##0"));
}

QString newestRecordFile(const QString& database)
{
    const QFileInfoList found = QFileInfo(database).absoluteDir().entryInfoList(
        {QStringLiteral("*.v11"), QStringLiteral("*.V11")}, QDir::Files, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

} // namespace

EsrImport::EsrImport(BillingPath path, EnginePath engine)
    : m_table(std::move(path), QStringLiteral("BesrData"), QStringLiteral("BillingEsrData"),
        QStringLiteral("ESR Zahlung"),
        {{QStringLiteral("SystemID"), QStringLiteral("System-ID"), FieldKind::Integer},
            {QStringLiteral("BesrIndex"), QStringLiteral("ESR-Index"), FieldKind::Integer},
            {QStringLiteral("BillingNr"), QStringLiteral("Rechnungsnummer"), FieldKind::Integer, true},
            {QStringLiteral("PaymentDate"), QStringLiteral("Eingang"), FieldKind::Date, true},
            {QStringLiteral("BookDate"), QStringLiteral("Gutschrift"), FieldKind::Date, true},
            {QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount},
            {QStringLiteral("BookingState"), QStringLiteral("Status (0 offen, 1 verbucht)"), FieldKind::Integer},
            {QStringLiteral("AccountClient"), QStringLiteral("Konto"), FieldKind::Text, true}})
    , m_engine(std::move(engine))
{
}

void EsrImport::Execute()
{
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
    QList<EsrPayment> payments;
    try {
        payments = ImportFile::readWith(file, [](QIODevice& in) { return EsrRecordFile::Parse(in); });
    } catch (const value::Error& e) {
        ui::MsgBox(e.description() + QStringLiteral("\nEs wurde nichts eingelesen."), ui::style::Critical, ImportTitle);
        return;
    }
    SqliteDb db(database);
    SqliteTransaction transaction(db);
    // A payment an earlier import holds is skipped, as often as that import holds it; inside the file
    // only a record repeating the bank's identification of an earlier one (EsrPayment::identified) is.
    QHash<QString, int> earlier;
    SqliteStatement held = db.prepare(QStringLiteral(
        "SELECT SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, COALESCE(AccountClient, '') FROM BesrData"));
    while (held.step())
        ++earlier[identityOf(held.int64(0), held.int64(1), held.int64(2), held.isNull(3) ? 0 : held.real(3),
            held.isNull(4) ? 0 : held.real(4), stored::currencyAt(held, 5), held.text(6))];
    const qint64 listed = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrData"));
    QSet<QString> identified;
    SqliteStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, "
        "AccountClient) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7)"));
    for (const EsrPayment& p : payments) {
        const double submitted = stored::fromDate(p.submitted);
        const double credited = stored::fromDate(p.credited);
        if (p.identified()) {
            const QString own = p.participant + p.reference + p.bankReference;
            if (identified.contains(own)) {
                ++m_skipped;
                continue;
            }
            identified.insert(own);
        }
        const auto found = earlier.find(
            identityOf(p.systemId(), p.besrIndex(), p.billingNr(), submitted, credited, p.amount, p.accountClient()));
        if (found != earlier.end() && *found > 0) {
            --*found;
            ++m_skipped;
            continue;
        }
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
    if (listed + m_imported > ListCapacity) {
        const int refused = m_imported;
        m_imported = 0;
        m_skipped = 0;
        ui::MsgBox(QStringLiteral("Die Liste \"BESR Import\" fasst %1 Zahlungen; mit den %2 Zahlungen dieser Datei "
                                  "wären es %3.\nEs wurde nichts eingelesen.")
                       .arg(countText(ListCapacity), countText(refused), countText(listed + refused)),
            ui::style::Critical, ImportTitle);
        return;
    }
    transaction.commit();
    QString text = QStringLiteral("%1 Zahlungen eingelesen.").arg(m_imported);
    if (m_skipped > 0)
        text += QStringLiteral(" %1 waren bereits eingelesen.").arg(m_skipped);
    ui::MsgBox(text, ui::style::Information, ImportTitle);
}

void EsrImport::Edit(long id, long& out)
{
    // The amount must be bookable, alone and with the other open records of the next booking run.
    const auto check = [this, id](const DialogForm& form) {
        const value::Currency amount = form.value(QStringLiteral("Amount")).currencyValue();
        QString problem = amountProblem(QStringLiteral("Betrag"), amount, true);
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
    if (!askForm(form))
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    SqliteStatement s = db.prepare(QStringLiteral("DELETE FROM BesrData WHERE ID = ?1"));
    for (const QString& key : form.tickedKeys(QStringLiteral("Delete"))) {
        s.reset();
        s.bind(1, std::int64_t(key.mid(3).toLongLong()));
        s.run();
    }
    transaction.commit();
}

void EsrImport::Clear()
{
    if (ui::MsgBox(QStringLiteral("Alle eingelesenen ESR Zahlungen löschen?"), ui::style::YesNo | ui::style::Question,
            ImportTitle)
        != ui::Answer::Yes)
        return;
    SqliteDb db(m_table.path());
    SqliteTransaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM BesrData"));
    transaction.commit();
}

void EsrImport::Book(long id)
{
    const std::shared_ptr<FinanceEngine> engine = m_engine ? m_engine() : nullptr;
    if (!engine || !engine->Database())
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Finanzbuchhaltung geöffnet."));
    const auto accounts = engine->Accounts();
    const auto accountId = [&](const QString& code) {
        const auto account = code.isEmpty() ? nullptr : accounts->Item(code);
        return account && !account->IsSum() ? account->ID() : 0;
    };

    // The time-and-fee database is attached to the year's connection: the bookings and the marks of the
    // booked payments are committed together or not at all.
    const std::shared_ptr<FinanceYear> year = engine->year();
    year->requireChangeable();
    SqliteDb& db = year->db();
    SqliteAttachment attached(db, m_table.path(), QStringLiteral("rp"));
    SqliteTransaction change(db);
    const QList<OpenPayment> payments = openPayments(db, id);
    BookingStore store(*year);
    SqliteStatement booked = db.prepare(QStringLiteral("UPDATE rp.BesrData SET BookingState = 1 WHERE ID = ?1"));
    SqliteStatement paid = db.prepare(QStringLiteral(
        "UPDATE rp.BesrItem SET PaymentDate = ?2, PaymentAmount = COALESCE(PaymentAmount, 0) + ?3 WHERE ID = ?1"));
    int count = 0;
    value::Currency total;
    QStringList refused;
    value::Currency runSum;
    for (const OpenPayment& p : payments) {
        const std::optional<value::Currency> sum = checkedSum(runSum, p.amount);
        if (!sum)
            throw value::Error(value::err::Overflow,
                sumOverflowProblem(payments.size()) + QStringLiteral(" Es wurde nichts verbucht."));
        runSum = *sum;
    }
    // Each payment books on its own: one that cannot be booked is listed and the others are booked.
    for (const OpenPayment& p : payments) {
        const int bank = accountId(p.accountBank);
        int client = accountId(p.accountClient);
        if (client == 0)
            client = accountId(p.accountNoClient);
        const QString label = QStringLiteral("Rechnung %1 über %2")
                                  .arg(p.billingNr)
                                  .arg(value::Format(p.amount, QStringLiteral("#,##0.00##")));
        QString problem = amountProblem(QStringLiteral("Betrag"), p.amount, true);
        if (!problem.isEmpty()) {
            refused << label + QStringLiteral(": ") + problem;
            continue;
        }
        if (p.invoiceId == 0) {
            refused << label + QStringLiteral(": keine passende Rechnung");
            continue;
        }
        if (bank == 0 || client == 0) {
            refused << label + QStringLiteral(": Konto fehlt in der Finanzbuchhaltung");
            continue;
        }
        if (p.credited < engine->YearBegin() || p.credited > engine->YearEnd()) {
            refused << label + QStringLiteral(": Datum ausserhalb des Geschäftsjahres");
            continue;
        }
        BookingData booking;
        booking.date = p.credited;
        booking.documentId = store.nextDocumentNumber();
        booking.reference = QStringLiteral("ESR %1").arg(p.billingNr);
        const QString text = QStringLiteral("ESR Zahlung Rechnung %1 %2").arg(p.billingNr).arg(p.nameClient).trimmed();
        booking.movements = {{bank, client, p.amount, value::Currency(), text, 0},
            {client, bank, -p.amount, value::Currency(), text, 0}};
        try {
            SqliteTransaction one(db);
            store.save(booking);
            booked.reset();
            booked.bind(1, std::int64_t(p.id));
            booked.run();
            paid.reset();
            paid.bind(1, std::int64_t(p.invoiceId));
            paid.bind(2, stored::fromDate(p.paid));
            paid.bind(3, stored::fromCurrency(p.amount));
            paid.run();
            one.commit();
        } catch (const value::Error& e) {
            refused << label + QStringLiteral(": ") + e.description();
            continue;
        }
        ++count;
        total += p.amount;
    }
    change.commit();
    QString text = QStringLiteral("%1 Zahlungen verbucht, Total %2.")
                       .arg(count)
                       .arg(value::Format(total, QStringLiteral("#,##0.00")));
    if (!refused.isEmpty())
        text += QStringLiteral("\nNicht verbucht:\n")
            + ui::BoxList(refused, QStringLiteral("alle stehen offen in der Liste \"BESR Import\"."));
    ui::MsgBox(text, refused.isEmpty() ? ui::style::Information : ui::style::Exclamation, QStringLiteral("ESR Buchen"));
}

} // namespace suite
