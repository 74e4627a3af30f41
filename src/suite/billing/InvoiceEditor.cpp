#include "suite/billing/InvoiceEditor.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"

namespace suite {

namespace {

// An invoice belongs to a run and a client and has its number; the answers' gaps are named, else "".
QString missingProblem(const DialogForm& form)
{
    const auto positive = [&form](const QString& name) {
        const value::Variant& v = form.value(name);
        return v.hasValue() && value::CLng(v) > 0;
    };
    QStringList missing;
    if (!positive(QStringLiteral("BesrRunID")))
        missing << QStringLiteral("der Lauf");
    if (const value::Variant& client = form.value(QStringLiteral("AccountClient"));
        !client.hasValue() || value::CStr(client).trimmed().isEmpty())
        missing << QStringLiteral("das Konto des Kunden");
    if (!positive(QStringLiteral("BillingNr")))
        missing << QStringLiteral("die Rechnungsnummer");
    if (missing.isEmpty())
        return QString();
    if (missing.size() == 1)
        return QStringLiteral("Rechnung: es fehlt %1.").arg(missing.first());
    const QString last = missing.takeLast();
    return QStringLiteral("Rechnung: es fehlen %1 und %2.").arg(missing.join(QStringLiteral(", ")), last);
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
    BillingTable invoices = table(QStringLiteral("Rechnung"));
    QList<std::pair<QString, value::Variant>> presets;
    if (runId > 0) {
        SqliteDb db(invoices.path(), SqliteDb::Mode::ReadOnly);
        SqliteStatement s
            = db.prepare(QStringLiteral("SELECT COALESCE(MAX(BillingNr), 0) + 1 FROM BesrItem WHERE BesrRunID = ?1"));
        s.bind(1, std::int64_t(runId));
        s.step();
        presets = {{QStringLiteral("BesrRunID"), value::Variant(int(runId))},
            {QStringLiteral("BillingNr"), value::Variant(int(s.int64(0)))}};
    }
    id = invoices.create(presets, missingProblem);
}

void InvoiceEditor::Edit(long id, bool payments, long& out)
{
    out = table(payments ? QStringLiteral("Zahlung erfassen") : QStringLiteral("Rechnung")).edit(id, missingProblem)
        ? id
        : 0;
}

void InvoiceEditor::Delete(long id)
{
    table(QStringLiteral("Rechnung")).remove(id);
}

void InvoiceEditor::EditChoose(long runId, long& id)
{
    BillingTable invoices = table(QStringLiteral("Rechnung"));
    const QString label = QStringLiteral("COALESCE(AccountClient, '') || ' - ' || COALESCE(BesrSetID, '') || '.' || "
                                         "BillingNr || '  ' || COALESCE(NameClient, '')");
    id = invoices.choose(QStringLiteral("Rechnung wählen"), label, QStringLiteral("BesrRunID"), runId);
    if (id > 0 && !invoices.edit(id, missingProblem))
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
