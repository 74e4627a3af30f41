/*
 * Builds a search condition and its description from the form's answers. Each filled criterion
 * adds one parenthesized condition and one phrase; conditions are joined by AND and phrases by
 * commas, so an empty form gives an empty condition and "alle Buchungen". Texts enter only through
 * quoted or containsPattern, dates only as #MM/dd/yyyy# literals, and amounts as the invariant
 * text of a parsed Currency.
 */
#include "suite/dialogs/EntrySearchDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"
#include "value/DayText.h"

#include <QStringList>

namespace suite {

namespace {

// An Access text literal: single quotes doubled.
QString quoted(const QString& text)
{
    // For example, O'Brien becomes 'O''Brien'.
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// A Like pattern that finds the text anywhere: the pattern characters of the text match themselves.
QString containsPattern(const QString& text)
{
    // Each of * ? # [ is wrapped in brackets, so "A*B" gives '*A[*]B*'.
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return quoted(QLatin1Char('*') + escaped + QLatin1Char('*'));
}

QString dateLiteral(value::Date d)
{
    // Month comes first inside the # signs; the format quotes the # characters so they appear
    // literally.
    return d.toQDate().toString(QStringLiteral("'#'MM/dd/yyyy'#'"));
}

} // namespace

void EntrySearchDialog::Show()
{
    DialogForm form(QStringLiteral("EntrySearchDialog"), QStringLiteral("Buchungen suchen"));
    form.add(QStringLiteral("Text"), QStringLiteral("Text enthält"), FieldKind::Text, QString(), true);
    form.add(QStringLiteral("Account"), QStringLiteral("Konto"), FieldKind::Text, QString(), true);
    form.add(
        QStringLiteral("AmountFrom"), QStringLiteral("Betrag von"), FieldKind::Amount, value::Variant::null(), true);
    form.add(QStringLiteral("AmountTo"), QStringLiteral("Betrag bis"), FieldKind::Amount, value::Variant::null(), true);
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Datum von"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Datum bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("AllYears"), QStringLiteral("In allen Geschäftsjahren"), FieldKind::Boolean, false);
    FormField& sort = form.add(QStringLiteral("SortOrder"), QStringLiteral("Sortierung"), FieldKind::Choice, 1);
    sort.choices = {{1, QStringLiteral("Datum")}, {2, QStringLiteral("Datum, neueste zuerst")},
        {3, QStringLiteral("Beleg")}, {4, QStringLiteral("Beleg, neueste zuerst")}};
    // Set before asking, so a refused form leaves Canceled true and the earlier answers untouched.
    m_canceled = true;
    if (!askForm(form))
        return;

    QStringList conditions;
    QStringList words;
    const value::Variant text = form.value(QStringLiteral("Text"));
    if (text.isString() && !text.stringValue().isEmpty()) {
        conditions.append(QStringLiteral("(viewBookEntries.Text Like %1)").arg(containsPattern(text.stringValue())));
        words.append(QStringLiteral("Text \"%1\"").arg(text.stringValue()));
    }
    const value::Variant account = form.value(QStringLiteral("Account"));
    if (account.isString() && !account.stringValue().trimmed().isEmpty()) {
        // The account is compared with the code exactly, trimmed and without wildcards.
        conditions.append(QStringLiteral("(viewBookEntries.Code = %1)").arg(quoted(account.stringValue().trimmed())));
        words.append(QStringLiteral("Konto %1").arg(account.stringValue().trimmed()));
    }
    const value::Variant from = form.value(QStringLiteral("AmountFrom"));
    const value::Variant to = form.value(QStringLiteral("AmountTo"));
    // Amounts are compared by size in either sign: From 100 To 200 gives "Between 100 And 200" or
    // "Between -200 And -100". A missing From counts as 0, and a missing To leaves the range open
    // above. abs drops any sign the user typed.
    if (from.hasValue() || to.hasValue()) {
        const QString low = from.hasValue() ? from.currencyValue().abs().toInvariantString() : QStringLiteral("0");
        if (to.hasValue()) {
            const QString high = to.currencyValue().abs().toInvariantString();
            conditions.append(QStringLiteral("((viewBookEntries.Amount Between %1 And %2) Or "
                                             "(viewBookEntries.Amount Between -%2 And -%1))")
                                  .arg(low, high));
            words.append(QStringLiteral("Betrag %1 bis %2").arg(low, high));
        } else {
            conditions.append(
                QStringLiteral("((viewBookEntries.Amount >= %1) Or (viewBookEntries.Amount <= -%1))").arg(low));
            words.append(QStringLiteral("Betrag ab %1").arg(low));
        }
    }
    const value::Variant dateFrom = form.value(QStringLiteral("DateFrom"));
    const value::Variant dateTo = form.value(QStringLiteral("DateTo"));
    if (dateFrom.hasValue()) {
        conditions.append(
            QStringLiteral("(viewBookEntries.BookEntries.Date >= %1)").arg(dateLiteral(dateFrom.dateValue())));
        words.append(QStringLiteral("ab %1").arg(value::dayText(dateFrom.dateValue())));
    }
    if (dateTo.hasValue()) {
        conditions.append(
            QStringLiteral("(viewBookEntries.BookEntries.Date <= %1)").arg(dateLiteral(dateTo.dateValue())));
        words.append(QStringLiteral("bis %1").arg(value::dayText(dateTo.dateValue())));
    }
    m_sql = conditions.join(QStringLiteral(" AND "));
    m_description = words.isEmpty() ? QStringLiteral("alle Buchungen") : words.join(QStringLiteral(", "));
    // Databases is emptied on each confirmed run and filled only when all years are asked for,
    // from the engine's business year list, each as base name and begin year.
    m_databases.clear();
    if (form.value(QStringLiteral("AllYears")).boolValue()) {
        QStringList entries;
        const auto years = m_engine->BusinessYears();
        for (const BusinessYearList::Year& y : years->years())
            entries.append(y.baseName + QLatin1Char(',') + QString::number(y.begin.year()));
        m_databases = entries.join(QLatin1Char(';'));
    }
    // The value of the chosen item, 1 to 4, as set in the choices above.
    m_sortOrder = form.value(QStringLiteral("SortOrder")).integralValue();
    m_canceled = false;
}

} // namespace suite
