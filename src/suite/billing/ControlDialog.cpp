/*
 * Asks the payment-control form and turns the answers into an Access-SQL condition on the invoices
 * plus a description. Canceled stays true unless the form is confirmed. A cancel leaves the SQL,
 * the description and the limits from an earlier Show as they were.
 */
#include "suite/billing/ControlDialog.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "value/Conversions.h"
#include "value/DayText.h"

#include <cmath>

namespace suite {

namespace {

// An Access date literal (#MM/dd/yyyy#).
QString accessDate(const value::Variant& date)
{
    return value::CDate(date).toQDate().toString(QStringLiteral("#MM/dd/yyyy#"));
}

QString shown(const value::Variant& date)
{
    return value::dayText(value::CDate(date));
}

} // namespace

void ControlDialog::Show()
{
    DialogForm form(QStringLiteral("BillingControl"), QStringLiteral("Rechnungskontrolle"));
    FormField& mode = form.add(QStringLiteral("Mode"), QStringLiteral("Rechnungen"), FieldKind::Choice, 0);
    mode.choices = {{0, QStringLiteral("Alle Rechnungen")}, {1, QStringLiteral("Bezahlt innert Frist")},
        {2, QStringLiteral("Bezahlt verspätet")}, {3, QStringLiteral("Offen über die Frist")}};
    mode.optionButtons = true;
    form.add(
        QStringLiteral("DateFrom"), QStringLiteral("Rechnungen vom"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("LimitDays"), QStringLiteral("Zahlungsfrist ohne eigene (Tage)"), FieldKind::Integer, 30);
    form.add(QStringLiteral("LimitDate"), QStringLiteral("Stichtag"), FieldKind::Date,
        value::Date(std::floor(platform::clock().now().serial())));
    m_canceled = true;
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        // A negative period is refused, and the form is asked again.
        if (value::CLng(f.value(QStringLiteral("LimitDays"))) < 0)
            return QStringLiteral("Die Zahlungsfrist kann nicht negativ sein.");
        return QString();
    });
    if (!confirmed)
        return;
    m_mode = form.value(QStringLiteral("Mode")).integralValue();
    m_limitDays = form.converted(QStringLiteral("LimitDays"), [](const value::Variant& v) { return value::CLng(v); });
    m_limitDate = form.converted(QStringLiteral("LimitDate"), [](const value::Variant& v) { return value::CDate(v); });
    const value::Variant from = form.value(QStringLiteral("DateFrom"));
    const value::Variant to = form.value(QStringLiteral("DateTo"));

    QStringList conditions;
    // The description starts with the chosen mode's label, then adds the bounds and the limit
    // date.
    QStringList description {form.field(QStringLiteral("Mode")).choices.value(m_mode).second};
    if (from.hasValue()) {
        // Both bounds are inclusive. An empty date adds no condition.
        conditions << QStringLiteral("(BillingDate >= %1)").arg(accessDate(from));
        description << QStringLiteral("ab ") + shown(from);
    }
    if (to.hasValue()) {
        conditions << QStringLiteral("(BillingDate <= %1)").arg(accessDate(to));
        description << QStringLiteral("bis ") + shown(to);
    }
    // Modes 1 and 2 add no condition here, since only LimitOk and LimitNotOk tell them apart.
    if (m_mode == 3) {
        // Open is less paid than billed, whatever part of it is paid.
        conditions << QStringLiteral("(IIf(PaymentAmount Is Null, 0, PaymentAmount) < Amount) AND "
                                     "(BillingDate Is Not Null) AND "
                                     "(((PaymentLimit Is Null) AND (BillingDate + %1 < %2)) OR "
                                     "(BillingDate + PaymentLimit < %2))")
                          .arg(m_limitDays)
                          .arg(accessDate(m_limitDate));
        description << QStringLiteral("am ") + shown(m_limitDate);
    }
    // No conditions give "", which stands for every invoice.
    m_sql = conditions.join(QStringLiteral(" AND "));
    m_description = description.join(QLatin1Char(' '));
    m_canceled = false;
}

} // namespace suite
