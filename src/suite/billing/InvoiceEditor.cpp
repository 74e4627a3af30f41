#include "suite/billing/InvoiceEditor.h"

#include "suite/billing/BillingReferences.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"

namespace suite {

namespace {

const QString Caption = QStringLiteral("Rechnung");

long numberOf(const DialogForm& form, const QString& name)
{
    const value::Variant& v = form.value(name);
    return v.hasValue() ? long(value::CLng(v)) : 0;
}

// An invoice belongs to a run and has its number; a new one also a client (lists hold older ones
// without). The answers' gaps are named, else "".
QString missingProblem(const DialogForm& form, bool isNew)
{
    QStringList missing;
    if (numberOf(form, QStringLiteral("BesrRunID")) <= 0)
        missing << QStringLiteral("der Lauf");
    if (const value::Variant& client = form.value(QStringLiteral("AccountClient"));
        isNew && (!client.hasValue() || value::CStr(client).trimmed().isEmpty()))
        missing << QStringLiteral("das Konto des Kunden");
    if (numberOf(form, QStringLiteral("BillingNr")) <= 0)
        missing << QStringLiteral("die Rechnungsnummer");
    if (missing.isEmpty())
        return QString();
    if (missing.size() == 1)
        return QStringLiteral("Rechnung: es fehlt %1.").arg(missing.first());
    const QString last = missing.takeLast();
    return QStringLiteral("Rechnung: es fehlen %1 und %2.").arg(missing.join(QStringLiteral(", ")), last);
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
    const value::Variant& account = form.value(QStringLiteral("AccountClient"));
    const BillingReferences::InvoiceKey key {
        numberOf(form, QStringLiteral("BesrSetID")), numberOf(form, QStringLiteral("BillingNr"))};
    if (references.keyOfInvoice(invoiceId) == key
        && references.accountOfInvoice(invoiceId) == (account.hasValue() ? value::CStr(account) : QString()))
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
    const value::Variant& account = form.value(QStringLiteral("AccountClient"));
    const BillingReferences::Listed moved = references.bookedRecordsMovedBy(invoiceId,
        {numberOf(form, QStringLiteral("BesrSetID")), numberOf(form, QStringLiteral("BillingNr"))},
        account.hasValue() ? value::CStr(account) : QString());
    if (moved.count == 0)
        return QString();
    return QStringLiteral("Rechnung: die %1 bleibt, wie sie ist, weil diese verbuchten ESR-Zahlungen sonst nicht "
                          "mehr auf ihrer Rechnung stünden:\n%2")
        .arg(references.invoice(invoiceId), moved.text(QStringLiteral("ESR-Zahlung"), QStringLiteral("ESR-Zahlungen")));
}

// The check of the answers for the invoice (0 for a new one).
std::function<QString(const DialogForm&)> invoiceCheck(const QString& database, long invoiceId)
{
    return [database, invoiceId](const DialogForm& form) {
        if (QString problem = missingProblem(form, invoiceId == 0); !problem.isEmpty())
            return problem;
        SqliteDb db(database, SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        if (invoiceId > 0)
            for (const auto& problemOf : {paymentsProblem, movedProblem})
                if (QString problem = problemOf(references, invoiceId, form); !problem.isEmpty())
                    return problem;
        return keyProblem(references, invoiceId, form);
    };
}

} // namespace

InvoiceEditor::InvoiceEditor(BillingPath path)
    : m_path(std::move(path))
{
}

BillingTable InvoiceEditor::table(const QString& caption) const
{
    return BillingTable(m_path, QStringLiteral("BesrItem"), QStringLiteral("BillingInvoice"), caption,
        {{QStringLiteral("BesrRunID"), QStringLiteral("Lauf (Nr)"), FieldKind::Integer},
            {QStringLiteral("BesrSetID"), QStringLiteral("ESR-Einstellung (Nr)"), FieldKind::Integer, true},
            {QStringLiteral("BillingNr"), QStringLiteral("Rechnungsnummer"), FieldKind::Integer},
            {QStringLiteral("AccountClient"), QStringLiteral("Konto"), FieldKind::Text, true},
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
    QList<std::pair<QString, value::Variant>> presets;
    if (runId > 0) {
        // The set of the run goes with the next number free in it.
        SqliteDb db(invoices.path(), SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        const long set = references.presetSet(runId);
        presets = {{QStringLiteral("BesrRunID"), value::Variant(int(runId))},
            {QStringLiteral("BesrSetID"), set > 0 ? value::Variant(int(set)) : value::Variant::null()},
            {QStringLiteral("BillingNr"), value::Variant(int(references.nextFreeNumber(set)))}};
    }
    id = invoices.create(presets, invoiceCheck(invoices.path(), 0));
}

void InvoiceEditor::Edit(long id, bool payments, long& out)
{
    BillingTable invoices = table(payments ? QStringLiteral("Zahlung erfassen") : Caption);
    out = invoices.edit(id, invoiceCheck(invoices.path(), id)) ? id : 0;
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
    if (id > 0 && !invoices.edit(id, invoiceCheck(invoices.path(), id)))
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
    QString text = QStringLiteral("Testlauf: %1 Rechnungen, Total %2.")
                       .arg(count)
                       .arg(value::Format(total, QStringLiteral("#,##0.00")));
    text += differing.isEmpty() ? QStringLiteral("\nAlle Beträge stimmen mit ihren Teilen überein.")
                                : QStringLiteral("\nAbweichungen:\n") + differing.join(QLatin1Char('\n'));
    ui::MsgBox(text, differing.isEmpty() ? ui::style::Information : ui::style::Exclamation, QStringLiteral("Testlauf"));
}

} // namespace suite
