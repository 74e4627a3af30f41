/*
 * Show checks the account and period, then splits the period into month pieces ending at month
 * ends or at the last day. It asks the account for its balance at each end. With WithPrevious,
 * computePreviousYear opens the latest earlier year's file beside the open one and reads balances
 * one year earlier. period, PeriodDate and PeriodBalance read the list 1-based.
 */
#include "suite/dialogs/BalanceEvolutionDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "value/Error.h"

#include <QDir>
#include <QFileInfo>

namespace suite {

namespace {

value::Date monthEnd(const QDate& day)
{
    // The last day of the day's month, e.g. 14.02.2024 gives 29.02.2024.
    return value::Date::fromQDate(QDate(day.year(), day.month(), day.daysInMonth()));
}

} // namespace

bool BalanceEvolutionDialog::Show()
{
    DialogForm form(QStringLiteral("BalanceEvolutionDialog"), QStringLiteral("Saldoentwicklung"));
    form.add(
        QStringLiteral("Account"), QStringLiteral("Konto"), FieldKind::Text, m_account ? m_account->Code() : QString());
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, m_engine->YearBegin());
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, m_engine->YearEnd());
    form.add(QStringLiteral("WithPrevious"), QStringLiteral("Mit Vorjahr"), FieldKind::Boolean, m_withPrevious);
    const auto accounts = m_engine->Accounts();
    const bool confirmed = askForm(form, [&accounts](const DialogForm& f) {
        const QString code = f.value(QStringLiteral("Account")).stringValue().trimmed();
        if (!accounts->Item(code))
            return QStringLiteral("Das Konto '%1' gibt es nicht.").arg(code);
        return periodProblem(f, QStringLiteral("DateFrom"), QStringLiteral("DateTo"));
    });
    if (!confirmed)
        return false;
    m_account = accounts->Item(form.value(QStringLiteral("Account")).stringValue().trimmed());
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    m_withPrevious = form.value(QStringLiteral("WithPrevious")).boolValue();
    m_periods.clear();
    // From 15.01.2024 to 10.03.2024 the ends are 31.01, 29.02 and 10.03. At least one period is
    // always added, since the first end is checked only after appending.
    const value::Date last = m_dateTo.dateValue().datePart();
    QDate day = m_dateFrom.dateValue().toQDate();
    while (true) {
        const value::Date end = std::min(monthEnd(day), last);
        m_periods.append({end, value::Currency(), value::Currency()});
        if (end >= last)
            break;
        // Moving on from the first of the month avoids month-length problems with addMonths on
        // days like the 31st.
        day = QDate(day.year(), day.month(), 1).addMonths(1);
    }
    std::vector<value::Date> ends;
    for (const Period& p : m_periods)
        ends.push_back(p.date);
    // The balances come back in the order of ends, so index i matches period i.
    const std::vector<value::Currency> balances = m_account->BalancesAt(ends);
    for (qsizetype i = 0; i < m_periods.size(); ++i)
        m_periods[i].balance = balances[size_t(i)];
    if (m_withPrevious)
        computePreviousYear();
    return true;
}

void BalanceEvolutionDialog::computePreviousYear()
{
    const value::Date begin = m_engine->YearBegin();
    const auto years = m_engine->BusinessYears();
    const BusinessYearList::Year* previous = nullptr;
    // The chosen year is the one with the latest end that still lies before the open year's
    // beginning.
    for (const BusinessYearList::Year& y : years->years())
        if (y.end < begin && (!previous || previous->end < y.end))
            previous = &y;
    if (!previous)
        return;
    const QFileInfo open(m_engine->DatabaseName());
    // The previous year's file is expected in the open file's folder, with its base name and the
    // open file's suffix.
    const QString path = open.dir().filePath(previous->baseName + QLatin1Char('.') + open.suffix());
    try {
        FinanceYear year(path);
        const AccountRecord* account = year.accountByCode(m_account->Code());
        if (!account)
            return;
        std::vector<value::Date> ends;
        for (const Period& p : m_periods)
            ends.push_back(value::Date::fromQDate(p.date.toQDate().addYears(-1)));
        const std::vector<FinanceYear::Sums> balances = year.balances(account->id, ends);
        for (qsizetype i = 0; i < m_periods.size(); ++i)
            m_periods[i].previous = balances[size_t(i)].amount;
    } catch (const value::Error&) {
        // Without a readable previous year its balances stay 0.
    }
}

const BalanceEvolutionDialog::Period& BalanceEvolutionDialog::period(int index) const
{
    // Indexes run 1 to the count; index 1 reads m_periods[0].
    if (index < PeriodFirst() || index > PeriodLast())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_periods[index - 1];
}

value::Date BalanceEvolutionDialog::PeriodDate(int index) const
{
    return period(index).date;
}

value::Currency BalanceEvolutionDialog::PeriodBalance(int index, int year) const
{
    // Any year other than 2 gives the open year's balance.
    return year == 2 ? period(index).previous : period(index).balance;
}

} // namespace suite
