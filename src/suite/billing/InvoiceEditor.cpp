#include "suite/billing/InvoiceEditor.h"

#include "suite/billing/BillingReferences.h"
#include "suite/billing/ClientAccounts.h"
#include "suite/billing/EsrReferenceRanges.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"

#include <memory>
#include <optional>

namespace suite {

namespace {

const QString Caption = QStringLiteral("Rechnung");

// A number as the form holds it (beyond a Long's range too); 0 for Null.
qint64 numberOf(const DialogForm& form, const QString& name)
{
    const value::Variant& v = form.value(name);
    return v.hasValue() ? qint64(value::CDbl(v)) : 0;
}

// The client account as it is stored and the slip carries it: without the spaces around it.
QString accountOf(const DialogForm& form)
{
    const value::Variant& v = form.value(QStringLiteral("AccountClient"));
    return v.hasValue() ? value::CStr(v).trimmed() : QString();
}

const QString ClientMissing = QStringLiteral("das Konto des Kunden");

// The refusal naming what the answers lack, "" for nothing.
QString missingText(QStringList missing)
{
    if (missing.isEmpty())
        return QString();
    if (missing.size() == 1)
        return QStringLiteral("Rechnung: es fehlt %1.").arg(missing.first());
    const QString last = missing.takeLast();
    return QStringLiteral("Rechnung: es fehlen %1 und %2.").arg(missing.join(QStringLiteral(", ")), last);
}

// An invoice belongs to a run; a new one also has a set and a client (lists hold older ones without,
// and clearing the set of an existing one is refused by referenceProblem). The answers' gaps are
// named, else "". The number is never missing: its range tells what it may be.
QString missingProblem(const DialogForm& form, bool isNew)
{
    QStringList missing;
    if (numberOf(form, QStringLiteral("BesrRunID")) <= 0)
        missing << QStringLiteral("der Lauf");
    if (isNew && !form.value(QStringLiteral("BesrSetID")).hasValue())
        missing << QStringLiteral("die ESR-Einstellung");
    if (isNew && accountOf(form).isEmpty())
        missing << ClientMissing;
    return missingText(missing);
}

// An existing invoice that has a client account keeps one; one that never had may keep none.
QString clearedProblem(BillingReferences& references, long invoiceId, const DialogForm& form)
{
    const bool cleared = accountOf(form).isEmpty() && !references.accountOfInvoice(invoiceId).trimmed().isEmpty();
    return cleared ? missingText({ClientMissing}) : QString();
}

// The run and the set must exist, and the number must be free in the set's key: a payment finds its
// invoice by that key and the number. invoiceId is 0 for a new invoice.
QString keyProblem(BillingReferences& references, long invoiceId, const DialogForm& form)
{
    const long run = numberOf(form, QStringLiteral("BesrRunID"));
    if (!references.runExists(run))
        return QStringLiteral("Rechnung: den Lauf %1 gibt es nicht.").arg(run);
    const bool hasSet = form.value(QStringLiteral("BesrSetID")).hasValue();
    const BillingReferences::InvoiceKey key {
        numberOf(form, QStringLiteral("BesrSetID")), numberOf(form, QStringLiteral("BillingNr"))};
    if (hasSet && !references.setExists(key.setId))
        return QStringLiteral("Rechnung: die ESR-Einstellung %1 gibt es nicht.").arg(key.setId);
    if (invoiceId > 0) {
        if (references.keyOfInvoice(invoiceId) == key)
            return QString(); // set and number stay as they are
    }
    const std::optional<BillingReferences::Holder> holder
        = hasSet ? references.invoiceHolding(key.setId, key.billingNr, invoiceId) : std::nullopt;
    if (!holder)
        return QString();
    QString problem
        = QStringLiteral("Rechnung: die Rechnungsnummer %1 ist in der ESR-Einstellung %2 schon vergeben: %3")
              .arg(key.billingNr)
              .arg(key.setId)
              .arg(references.invoice(holder->invoiceId));
    if (holder->setId != key.setId)
        problem += QStringLiteral(" der ESR-Einstellung %1 mit derselben System-ID und demselben ESR-Index")
                       .arg(holder->setId);
    return problem + QLatin1Char('.');
}

// An invoice that holds a payment, entered by hand or an ESR record standing on it, keeps its client
// account, set and number: the payment was booked for that client by the reference they make. The
// payments are named.
QString paymentsProblem(BillingReferences& references, long invoiceId, const DialogForm& form)
{
    const BillingReferences::InvoiceKey key {
        numberOf(form, QStringLiteral("BesrSetID")), numberOf(form, QStringLiteral("BillingNr"))};
    if (references.keyOfInvoice(invoiceId) == key && references.accountOfInvoice(invoiceId).trimmed() == accountOf(form))
        return QString();
    const QStringList payments = references.paymentsOfInvoice(invoiceId);
    if (payments.isEmpty())
        return QString();
    return QStringLiteral("Rechnung: Konto, ESR-Einstellung und Rechnungsnummer der %1 bleiben, weil Zahlungen auf "
                          "ihr stehen:\n%2")
        .arg(references.invoice(invoiceId), payments.join(QLatin1Char('\n')));
}

// An edit that would take a booked payment record from the invoice it stands on, another invoice of a
// number repeated by an earlier version, is refused naming the records.
QString movedProblem(BillingReferences& references, long invoiceId, const DialogForm& form)
{
    const BillingReferences::Listed moved = references.bookedRecordsMovedBy(invoiceId,
        {numberOf(form, QStringLiteral("BesrSetID")), numberOf(form, QStringLiteral("BillingNr"))},
        accountOf(form));
    if (moved.count == 0)
        return QString();
    return QStringLiteral("Rechnung: die %1 bleibt, wie sie ist, weil diese verbuchten ESR-Zahlungen sonst nicht "
                          "mehr auf ihrer Rechnung stünden:\n%2")
        .arg(references.invoice(invoiceId), moved.text(QStringLiteral("ESR-Zahlung"), QStringLiteral("ESR-Zahlungen")));
}

// What the slip's reference carries of the answers: a new or changed number or client account that it
// cannot carry is refused (EsrReferenceRanges), one kept as it was stays (older books may hold one);
// an invoice's set is not cleared. invoiceId is 0 for a new invoice.
QString referenceProblem(BillingReferences& references, long invoiceId, const DialogForm& form)
{
    std::optional<double> storedNumber;
    std::optional<QString> storedAccount;
    bool hadSet = false;
    if (const auto stored = invoiceId > 0 ? references.keyOfInvoice(invoiceId) : std::nullopt) {
        hadSet = stored->setId != 0;
        storedNumber = double(stored->billingNr);
        storedAccount = references.accountOfInvoice(invoiceId).trimmed();
    }
    if (hadSet && !form.value(QStringLiteral("BesrSetID")).hasValue())
        return QStringLiteral("Rechnung: die ESR-Einstellung kann nicht entfernt werden: ohne sie trägt der "
                              "Einzahlungsschein keine ESR-Referenz.");
    QString problem;
    if (const double number = double(numberOf(form, QStringLiteral("BillingNr"))); storedNumber != number)
        problem = EsrReferenceRanges::billingNrProblem(number);
    if (const QString account = accountOf(form); problem.isEmpty() && storedAccount != account)
        problem = EsrReferenceRanges::accountProblem(account);
    return problem.isEmpty() ? QString() : QStringLiteral("Rechnung: ") + problem + QLatin1Char('.');
}

// A new or changed client account, or one kept on a changed set, that a payment would not credit to
// the client: found in the open Finance year as the booking finds it (ClientAccounts), a sum or
// collective account or the set's bank account. One that Finance lacks passes (the booking notes it);
// without an open year nothing is checked.
QString financeProblem(
    SqliteDb& db, BillingReferences& references, const FinanceEngine* engine, long invoiceId, const DialogForm& form)
{
    const QString account = accountOf(form);
    if (!engine || !engine->Database() || account.isEmpty())
        return QString();
    const long setId = long(numberOf(form, QStringLiteral("BesrSetID")));
    if (const auto stored = invoiceId > 0 ? references.keyOfInvoice(invoiceId) : std::nullopt;
        stored && stored->setId == setId && references.accountOfInvoice(invoiceId).trimmed() == account)
        return QString(); // kept as it was
    SqliteStatement bank = db.prepare(QStringLiteral("SELECT COALESCE(AccountBank, '') FROM BesrSet WHERE ID = ?1"));
    bank.bind(1, std::int64_t(setId));
    const ClientAccounts::Found found
        = ClientAccounts(*engine->Accounts())(account, bank.step() ? bank.text(0) : QString());
    if (!found.unfit)
        return QString();
    return QStringLiteral("Rechnung: das Konto %1 %2; eine Zahlung der Rechnung kann dem Kunden nicht gutgeschrieben "
                          "werden.")
        .arg(account, found.why);
}

// The check of the answers for the invoice (0 for a new one).
std::function<QString(const DialogForm&)> invoiceCheck(const QString& database, long invoiceId, BillingEngine engine)
{
    return [database, invoiceId, engine](const DialogForm& form) {
        if (QString problem = missingProblem(form, invoiceId == 0); !problem.isEmpty())
            return problem;
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        if (QString problem = referenceProblem(references, invoiceId, form); !problem.isEmpty())
            return problem;
        if (invoiceId > 0)
            for (const auto& problemOf : {paymentsProblem, movedProblem, clearedProblem})
                if (QString problem = problemOf(references, invoiceId, form); !problem.isEmpty())
                    return problem;
        if (QString problem = keyProblem(references, invoiceId, form); !problem.isEmpty())
            return problem;
        const std::shared_ptr<FinanceEngine> finance = engine ? engine() : nullptr;
        return financeProblem(db, references, finance.get(), invoiceId, form);
    };
}

// Tells that no set is there to bill with: none at all, or every one archived.
void tellNoSet(BillingReferences& references)
{
    ui::MsgBox(QStringLiteral("Es gibt keine ESR-Einstellung, mit der eine Rechnung gestellt werden kann: %1")
                   .arg(references.setCount() > 0
                           ? QStringLiteral("alle sind archiviert.")
                           : QStringLiteral("ohne sie trägt der Einzahlungsschein keine ESR-Referenz.")),
        ui::style::Exclamation, Caption);
}

// Tells that the set (0: the invoices without a set) has no number left that a reference carries.
void tellNoNumberLeft(BillingReferences& references, long setId)
{
    ui::MsgBox(QStringLiteral("%1 ist keine Rechnungsnummer mehr frei: eine ESR-Referenz trägt Nummern bis %2.")
                   .arg(setId > 0 ? QStringLiteral("In der ") + references.set(setId)
                                  : QStringLiteral("Unter den Rechnungen ohne ESR-Einstellung"),
                       value::GroupedNumber(EsrReferenceRanges::MaxBillingNr)),
        ui::style::Exclamation, Caption);
}

// The next number free in the set (0 for none); the number 0, told, when the set has none left.
long presetNumber(BillingReferences& references, long setId)
{
    const long number = references.nextFreeNumber(setId);
    if (number == 0)
        tellNoNumberLeft(references, setId);
    return number;
}

// On a new invoice's form the presets follow each other until the user enters them: a run chosen
// brings its set (BillingReferences::presetSet), a set its next free number.
void followPresets(DialogForm& form, const QString& database)
{
    struct Entered {
        bool set = false;
        bool number = false;
        bool presetting = false;
    };
    const auto entered = std::make_shared<Entered>();
    const auto preset = [&form, entered](const QString& name, const value::Variant& v) {
        const bool outer = entered->presetting;
        entered->presetting = true;
        form.setValue(name, v);
        entered->presetting = outer;
    };
    form.field(QStringLiteral("BesrRunID")).onChange = [&form, database, entered, preset] {
        if (entered->set)
            return;
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        const long set = BillingReferences(db).presetSet(long(numberOf(form, QStringLiteral("BesrRunID"))));
        preset(QStringLiteral("BesrSetID"), set > 0 ? value::Variant(int(set)) : value::Variant::null());
    };
    form.field(QStringLiteral("BesrSetID")).onChange = [&form, database, entered, preset] {
        entered->set = entered->set || !entered->presetting;
        if (entered->number)
            return;
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        preset(QStringLiteral("BillingNr"),
            value::Variant(int(presetNumber(references, long(numberOf(form, QStringLiteral("BesrSetID")))))));
    };
    form.field(QStringLiteral("BillingNr")).onChange
        = [entered] { entered->number = entered->number || !entered->presetting; };
}

} // namespace

InvoiceEditor::InvoiceEditor(BillingPath path, BillingEngine engine)
    : m_path(std::move(path))
    , m_engine(std::move(engine))
{
}

BillingTable InvoiceEditor::table(const QString& caption) const
{
    return BillingTable(m_path, QStringLiteral("BesrItem"), QStringLiteral("BillingInvoice"), caption,
        {rangedColumn(QStringLiteral("BesrRunID"), QStringLiteral("Lauf (Nr)")),
            rangedColumn(QStringLiteral("BesrSetID"), QStringLiteral("ESR-Einstellung (Nr)"), true),
            rangedColumn(QStringLiteral("BillingNr"), QStringLiteral("Rechnungsnummer")),
            trimmedColumn(QStringLiteral("AccountClient"), QStringLiteral("Konto")),
            {QStringLiteral("NameClient"), QStringLiteral("Geschäft"), FieldKind::Text, true},
            {QStringLiteral("BillingDate"), QStringLiteral("Rechnungsdatum"), FieldKind::Date, true},
            {QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount},
            {QStringLiteral("PaymentLimit"), QStringLiteral("Zahlungsfrist (Tage)"), FieldKind::Integer, true},
            {QStringLiteral("PaymentDate"), QStringLiteral("Zahlungsdatum"), FieldKind::Date, true},
            {QStringLiteral("PaymentAmount"), QStringLiteral("Bezahlter Betrag"), FieldKind::Amount, true},
            {QStringLiteral("AmountAccount"), QStringLiteral("Kontostand"), FieldKind::Amount},
            {QStringLiteral("AmountCharges"), QStringLiteral("Gebühren"), FieldKind::Amount},
            {QStringLiteral("AmountExpenses"), QStringLiteral("Auslagen"), FieldKind::Amount},
            {QStringLiteral("AmountVat"), QStringLiteral("MWST"), FieldKind::Amount}});
}

void InvoiceEditor::New(long runId, long& id)
{
    BillingTable invoices = table(Caption);
    const QString database = invoices.path();
    QList<std::pair<QString, value::Variant>> presets;
    {
        // The run (without one the newest), its set and the next number free in that.
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        const long run = runId > 0 ? runId : references.presetRun();
        const long set = references.presetSet(run);
        if (set == 0) {
            tellNoSet(references);
            id = 0;
            return;
        }
        presets = {{QStringLiteral("BesrRunID"), value::Variant(int(run))}, {QStringLiteral("BesrSetID"), int(set)},
            {QStringLiteral("BillingNr"), value::Variant(int(presetNumber(references, set)))}};
    }
    id = invoices.create(
        presets, invoiceCheck(database, 0, m_engine), [database](DialogForm& form) { followPresets(form, database); });
}

void InvoiceEditor::Edit(long id, bool payments, long& out)
{
    BillingTable invoices = table(payments ? QStringLiteral("Zahlung erfassen") : Caption);
    out = invoices.edit(id, invoiceCheck(invoices.path(), id, m_engine)) ? id : 0;
}

void InvoiceEditor::Delete(long id)
{
    BillingTable invoices = table(Caption);
    {
        SqliteDb db(invoices.path(), SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        if (const QStringList payments = references.paymentsOfInvoice(id); !payments.isEmpty()) {
            ui::MsgBox(QStringLiteral("Die %1 kann nicht gelöscht werden, weil Zahlungen auf ihr stehen:\n%2")
                           .arg(references.invoice(id), payments.join(QLatin1Char('\n'))),
                ui::style::Exclamation, Caption);
            return;
        }
    }
    invoices.remove(id);
}

void InvoiceEditor::EditChoose(long runId, long& id)
{
    BillingTable invoices = table(Caption);
    const QString label = QStringLiteral("COALESCE(AccountClient, '') || ' - ' || COALESCE(BesrSetID, '') || '.' || "
                                         "BillingNr || '  ' || COALESCE(NameClient, '')");
    id = invoices.choose(QStringLiteral("Rechnung wählen"), label, QStringLiteral("BesrRunID"), runId);
    if (id > 0 && !invoices.edit(id, invoiceCheck(invoices.path(), id, m_engine)))
        id = 0;
}

void InvoiceEditor::TestRun()
{
    SqliteDb db(table(QString()).path(), SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(
        QStringLiteral("SELECT ID, BillingNr, COALESCE(AccountClient, ''), Amount, "
                       "AmountAccount + AmountCharges + AmountExpenses + AmountVat FROM BesrItem "
                       "ORDER BY BesrRunID, BillingNr"));
    int count = 0;
    value::Currency total;
    QStringList differing;
    while (s.step()) {
        ++count;
        const value::Currency amount = stored::currencyAt(s, 3);
        total += amount;
        if (amount != stored::currencyAt(s, 4))
            differing << QStringLiteral("Rechnung %1 (Konto %2): Betrag %3, Summe der Teile %4")
                             .arg(s.int64(1))
                             .arg(s.text(2), value::Format(amount, QStringLiteral("#,##0.00")),
                                 value::Format(stored::currencyAt(s, 4), QStringLiteral("#,##0.00")));
    }
    s.reset();
    const BillingReferences::Listed withoutReference = EsrReferenceRanges::invoicesWithoutReference(db, 0);
    QString text = QStringLiteral("Testlauf: %1 Rechnungen, Total %2.")
                       .arg(count)
                       .arg(value::Format(total, QStringLiteral("#,##0.00")));
    const bool sound = differing.isEmpty() && withoutReference.count == 0;
    if (sound)
        text += QStringLiteral("\nAlle Beträge stimmen mit ihren Teilen überein.");
    if (!differing.isEmpty())
        text += QStringLiteral("\nAbweichungen:\n") + differing.join(QLatin1Char('\n'));
    if (withoutReference.count > 0)
        text += QStringLiteral("\nOhne ESR-Referenz auf dem Einzahlungsschein:\n")
            + withoutReference.text(QStringLiteral("Rechnung"), QStringLiteral("Rechnungen"));
    ui::MsgBox(text, sound ? ui::style::Information : ui::style::Exclamation, QStringLiteral("Testlauf"));
}

} // namespace suite
