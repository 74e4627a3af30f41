/*
 * Converts between a booking's stored movements and the lines the booking editor shows.
 * linesOfMovements merges two movements that balance each other into one line with both accounts,
 * and makes every other movement a one-sided line. movementsOfLines does the reverse, checking
 * each line and keeping the first problem it finds. Both look up accounts in the year and tax
 * codes in a CurrencyList of the year.
 */
#include "suite/editors/BookingLines.h"

#include "suite/engine/AmountRules.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/FinanceYear.h"

namespace suite {

namespace {

QString codeOf(const FinanceYear& year, int id)
{
    const AccountRecord* a = year.account(id);
    return a ? a->code : QString();
}

QString taxCodeOf(const CurrencyList& taxes, int id)
{
    // Tax ID 0 means no tax and is not looked up.
    const auto tax = id ? taxes.find(id) : nullptr;
    return tax ? tax->Code() : QString();
}

} // namespace

QList<BookingLine> linesOfMovements(const FinanceYear& year, const std::vector<MovementData>& movements)
{
    const CurrencyList taxes(year);
    QList<BookingLine> lines;
    // Marks movements already placed in a line, so that a partner is not shown a second time.
    std::vector<bool> used(movements.size(), false);
    for (std::size_t i = 0; i < movements.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        const MovementData& m = movements[i];
        BookingLine line;
        line.text = m.text;
        line.amount = m.amount.abs();
        line.fcAmount = m.fcAmount.abs();
        line.taxCode = taxCodeOf(taxes, m.taxId);
        std::size_t partner = movements.size();
        // The partner is the first later unused movement that books the opposite amount on m's
        // balancing account against m's account. For example, 100 on account 10 balancing 20 pairs
        // with -100 on account 20 balancing 10, which gives one line: debit 10, credit 20, amount
        // 100. A movement without a balancing account is never paired.
        for (std::size_t j = i + 1; m.balancingId && j < movements.size() && partner == movements.size(); ++j) {
            const MovementData& o = movements[j];
            if (!used[j] && o.accountId == m.balancingId && o.balancingId == m.accountId && o.amount == -m.amount)
                partner = j;
        }
        // A positive amount puts the account on the debit side; zero or a negative amount puts it
        // on the credit side.
        const bool debit = m.amount > value::Currency();
        (debit ? line.debit : line.credit) = codeOf(year, m.accountId);
        if (partner < movements.size()) {
            used[partner] = true;
            const MovementData& o = movements[partner];
            (debit ? line.credit : line.debit) = codeOf(year, o.accountId);
            // The line shows m's tax code and foreign amount, and the partner's only where m has
            // none.
            if (line.taxCode.isEmpty())
                line.taxCode = taxCodeOf(taxes, o.taxId);
            if (line.fcAmount.isZero())
                line.fcAmount = o.fcAmount.abs();
        }
        lines.append(line);
    }
    return lines;
}

std::vector<MovementData> movementsOfLines(const FinanceYear& year, const QList<BookingLine>& lines, QString& problem)
{
    problem.clear();
    const CurrencyList taxes(year);
    std::vector<MovementData> movements;
    auto account = [&](const QString& code) -> const AccountRecord* {
        const AccountRecord* a = year.accountByCode(code.trimmed());
        if (!a && problem.isEmpty())
            problem = QStringLiteral("Das Konto '%1' gibt es nicht.").arg(code.trimmed());
        return a;
    };
    // Lines with one side only: the single line of one side is the counter account of the other side.
    std::vector<int> singleDebits;
    // For example, one-sided lines debit A, credit B and credit C give singleDebits [A] and
    // singleCredits [B, C]. B and C each get A as counter account, while A gets 0 because there
    // are two single credits. An unknown code already sets the problem in this pass.
    std::vector<int> singleCredits;
    for (const BookingLine& line : lines) {
        if (line.debit.trimmed().isEmpty() == line.credit.trimmed().isEmpty())
            continue;
        const AccountRecord* a = account(line.debit.trimmed().isEmpty() ? line.credit : line.debit);
        if (a)
            (line.debit.trimmed().isEmpty() ? singleCredits : singleDebits).push_back(a->id);
    }
    // Counts every line, skipped ones included, so "Zeile N" names the line's place in the list.
    int number = 0;
    for (const BookingLine& line : lines) {
        ++number;
        if (line.debit.trimmed().isEmpty() && line.credit.trimmed().isEmpty()) {
            if (problem.isEmpty())
                problem = QStringLiteral("Jede Zeile braucht ein Soll- oder ein Habenkonto.");
            continue;
        }
        if (line.amount <= value::Currency()) {
            if (problem.isEmpty())
                problem = QStringLiteral("Jede Zeile braucht einen Betrag grösser als null.");
            continue;
        }
        if (const QString wrong = amountProblem(QStringLiteral("Zeile %1, Betrag").arg(number), line.amount, true);
            !wrong.isEmpty()) {
            if (problem.isEmpty())
                problem = wrong;
            continue;
        }
        int taxId = 0;
        if (!line.taxCode.trimmed().isEmpty()) {
            const auto tax = taxes.findCode(line.taxCode.trimmed());
            taxId = tax ? tax->ID() : 0;
            if (!taxId && problem.isEmpty())
                problem = QStringLiteral("Den Steuercode '%1' gibt es nicht.").arg(line.taxCode.trimmed());
        }
        const AccountRecord* debit = line.debit.trimmed().isEmpty() ? nullptr : account(line.debit);
        const AccountRecord* credit = line.credit.trimmed().isEmpty() ? nullptr : account(line.credit);
        // Once any problem is set, this line and every later one are skipped, so the movements
        // returned are incomplete.
        if (!problem.isEmpty())
            continue;
        if (debit && credit) {
            // A line with both sides becomes two movements of opposite amounts, each naming the
            // other account as its balancing account. The tax ID goes to the credit movement when
            // only the credit account is of class 2, and otherwise to the debit movement. Foreign
            // amounts are kept only for accounts with a foreign currency.
            const bool taxOnCredit = credit->accountClass == 2 && debit->accountClass != 2;
            movements.push_back({debit->id, credit->id, line.amount,
                debit->foreignCurrencyId ? line.fcAmount : value::Currency(), line.text, taxOnCredit ? 0 : taxId});
            movements.push_back({credit->id, debit->id, -line.amount,
                credit->foreignCurrencyId ? -line.fcAmount : value::Currency(), line.text, taxOnCredit ? taxId : 0});
        } else if (debit) {
            const int counter = singleCredits.size() == 1 ? singleCredits.front() : 0;
            movements.push_back({debit->id, counter, line.amount,
                debit->foreignCurrencyId ? line.fcAmount : value::Currency(), line.text, taxId});
        } else {
            const int counter = singleDebits.size() == 1 ? singleDebits.front() : 0;
            movements.push_back({credit->id, counter, -line.amount,
                credit->foreignCurrencyId ? -line.fcAmount : value::Currency(), line.text, taxId});
        }
    }
    return movements;
}

} // namespace suite
