// VatEngine, VatCode and VatPeriod.

#include "suite/engine/VatEngine.h"

#include "suite/engine/FinanceYear.h"
#include "suite/engine/VatCode.h"
#include "suite/engine/VatPeriod.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace suite {

namespace {

using value::Currency;

// The movements of the period that carry one of the tax codes: their net amounts, and the amounts the
// same bookings put on the accounts of those taxes.
struct Figures {
    Currency net;
    Currency tax;
};

// The period's movements as the VAT lines read them, from one pass each: the net amounts per tax
// code, the tax accounts of each code, and the movements on tax accounts with the tax codes their
// bookings carry.
class PeriodMovements {
public:
    PeriodMovements(SqliteDb& db, double from, double to)
    {
        auto net = db.prepare(QStringLiteral("SELECT t.Code, SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = "
                                             "m.EntryID JOIN Taxes t ON t.ID = m.TaxID WHERE b.Date >= ? AND b.Date < ? "
                                             "GROUP BY t.Code"));
        net.bind(1, from).bind(2, to);
        while (net.step())
            m_netByCode[net.text(0)] += stored::currencyAt(net, 1);
        auto accounts = db.prepare(QStringLiteral("SELECT Code, AccountID FROM Taxes WHERE AccountID IS NOT NULL"));
        while (accounts.step())
            m_accountsByCode[accounts.text(0)].insert(accounts.int64(1));
        auto onTaxAccounts = db.prepare(
            QStringLiteral("SELECT m.ID, m.AccountID, m.Amount, u.Code FROM Movements m JOIN BookEntries b ON b.ID = "
                           "m.EntryID JOIN Movements n ON n.EntryID = m.EntryID JOIN Taxes u ON u.ID = n.TaxID WHERE "
                           "m.AccountID IN (SELECT AccountID FROM Taxes) AND b.Date >= ? AND b.Date < ? ORDER BY m.ID"));
        onTaxAccounts.bind(1, from).bind(2, to);
        std::int64_t last = 0;
        while (onTaxAccounts.step()) {
            const std::int64_t id = onTaxAccounts.int64(0);
            if (m_taxMovements.empty() || id != last)
                m_taxMovements.push_back(
                    {onTaxAccounts.int64(1), stored::currencyAt(onTaxAccounts, 2), std::set<QString>()});
            m_taxMovements.back().codes.insert(onTaxAccounts.text(3));
            last = id;
        }
    }

    // The movements of the period that carry one of the codes, and what their bookings put on the
    // accounts of those taxes.
    Figures figures(const QStringList& codeList) const
    {
        Figures f;
        const std::set<QString> codes(codeList.begin(), codeList.end());
        std::set<std::int64_t> accounts;
        for (const QString& code : codes) {
            if (const auto it = m_netByCode.find(code); it != m_netByCode.end())
                f.net += it->second;
            if (const auto it = m_accountsByCode.find(code); it != m_accountsByCode.end())
                accounts.insert(it->second.begin(), it->second.end());
        }
        for (const TaxMovement& m : m_taxMovements) {
            if (!accounts.count(m.account))
                continue;
            if (std::any_of(m.codes.begin(), m.codes.end(), [&codes](const QString& c) { return codes.count(c) > 0; }))
                f.tax += m.amount;
        }
        return f;
    }

private:
    struct TaxMovement {
        std::int64_t account;
        Currency amount;
        std::set<QString> codes;
    };
    std::map<QString, Currency> m_netByCode;
    std::map<QString, std::set<std::int64_t>> m_accountsByCode;
    std::vector<TaxMovement> m_taxMovements;
};

// The tax of a turnover at a rate, to the nearest 5 centimes.
// Rates are kept to four decimals of the percent: in millionths of the amount.
constexpr double RateUnits = 1000000.0;

// A rate in percent as the fraction the sheet shows: 2.6 gives 0.026 (not 0.026000000000000002).
double fractionOfPercent(double percent)
{
    return double(std::llround(percent * 10000.0)) / RateUnits;
}

// The tax of a turnover at a rate, to the nearest 0.05 (halves away from zero), computed exactly in
// the Currency's units.
Currency taxOf(Currency turnover, double rate)
{
    const __int128 product = __int128(turnover.units()) * std::llround(rate * RateUnits); // 1e-10 francs
    constexpr __int128 twentieth = 500000000; // 0.05 francs in those units
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 twentieths = (magnitude + twentieth / 2) / twentieth;
    return Currency::fromUnits(std::int64_t((product < 0 ? -twentieths : twentieths) * 500));
}

} // namespace

void VatEngine::Prepare()
{
    m_year->requireOpen();
    SqliteDb& db = m_year->db();
    // The settings are read again; the figures of the last computation stay.
    const std::vector<VatLine> computed = std::move(m_lines);
    m_lines.clear();
    m_computed.reset();
    auto lines = db.prepare(QStringLiteral(
        "SELECT ID, Code, Caption, Level, IsGroupStart, IsSum, IsNegative, Source, IFNULL(TaxCodes, ''), HasRate, "
        "IsComputed, IsBalanceBase, InBalance, IFNULL(AccountsCaption, ''), IFNULL(SettingCaption, ''), "
        "IFNULL(SettingValue, ''), IFNULL(SettingText, '') FROM VatLines ORDER BY ID"));
    auto rate = db.prepare(QStringLiteral("SELECT Rate FROM Taxes WHERE Code = ?"));
    auto accounts = db.prepare(QStringLiteral(
        "SELECT a.ID FROM Accounts a JOIN Taxes t ON t.ID = a.DefaultTaxID WHERE t.Code = ? ORDER BY a.Code"));
    while (lines.step()) {
        VatLine l;
        l.id = stored::longAt(lines, 0);
        l.code = lines.text(1);
        l.caption = lines.text(2);
        l.level = stored::longAt(lines, 3);
        l.isGroupStart = stored::boolAt(lines, 4);
        l.isSum = stored::boolAt(lines, 5);
        l.isNegative = stored::boolAt(lines, 6);
        l.source = stored::longAt(lines, 7);
        l.taxCodes = lines.text(8).split(QLatin1Char(','), Qt::SkipEmptyParts);
        l.hasRate = stored::boolAt(lines, 9);
        l.isComputed = stored::boolAt(lines, 10);
        l.isBalanceBase = stored::boolAt(lines, 11);
        l.inBalance = stored::boolAt(lines, 12);
        l.accountsCaption = lines.text(13);
        l.settingCaption = lines.text(14);
        l.settingValue = lines.text(15);
        l.settingText = lines.text(16);
        if (l.hasRate && !l.taxCodes.isEmpty()) {
            rate.bind(1, l.taxCodes.first());
            if (rate.step())
                l.rate = fractionOfPercent(rate.real(0));
            rate.reset();
        }
        for (const QString& code : l.taxCodes) {
            accounts.bind(1, code);
            while (accounts.step())
                l.accounts.append(stored::longAt(accounts, 0));
            accounts.reset();
        }
        for (const VatLine& before : computed)
            if (before.id == l.id) {
                l.turnover = before.turnover;
                l.booked = before.booked;
            }
        m_lines.push_back(l);
    }
    m_prepared = true;
}

void VatEngine::Compute(const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant&)
{
    m_year->requireOpen();
    const double from = (value::IsDate(DateFrom) ? value::CDate(DateFrom) : m_year->begin()).datePart().serial();
    const double to = (value::IsDate(DateTo) ? value::CDate(DateTo) : m_year->end()).datePart().serial() + 1.0;
    if (m_prepared && m_computed == now(from, to))
        return;
    Reset();
    Currency owed;
    Currency input;
    const PeriodMovements period(m_year->db(), from, to);
    for (VatLine& l : m_lines) {
        if (l.source != 1 && l.source != 2)
            continue;
        const Figures f = l.taxCodes.isEmpty() ? Figures() : period.figures(l.taxCodes);
        l.turnover = l.source == 1 ? -f.net : f.net;
        l.booked = l.source == 1 ? -f.tax : f.tax;
        if (l.source == 1 && l.hasRate)
            owed += taxOf(l.turnover, l.rate);
        if (l.source == 2)
            input += l.booked;
    }
    for (VatLine& l : m_lines) {
        if (l.source == 3)
            l.turnover = owed;
        else if (l.source == 4)
            l.turnover = input;
    }
    m_computed = now(from, to);
}

VatEngine::Computed VatEngine::now(double from, double to) const
{
    // Commits of this connection count in its changes, those of any other in the file's data version.
    SqliteDb& db = m_year->db();
    return {from, to, sqlite3_total_changes64(db.handle()), db.scalarInt(QStringLiteral("PRAGMA data_version"))};
}

void VatEngine::Reset()
{
    if (!m_prepared)
        Prepare();
    m_computed.reset();
    for (VatLine& l : m_lines)
        l.turnover = l.booked = Currency();
}

std::shared_ptr<VatCode> VatEngine::Code()
{
    m_year->requireOpen();
    return std::make_shared<VatCode>(shared_from_this());
}

std::shared_ptr<VatPeriod> VatEngine::Period()
{
    m_year->requireOpen();
    if (!m_prepared)
        Prepare();
    return std::make_shared<VatPeriod>(shared_from_this());
}

QList<value::Variant> VatEngine::Codes() const
{
    m_year->requireOpen();
    QList<value::Variant> ids;
    auto query = m_year->db().prepare(
        QStringLiteral("SELECT DISTINCT AccountID FROM Taxes WHERE AccountID IS NOT NULL ORDER BY AccountID"));
    while (query.step())
        ids << value::Variant(qint32(stored::longAt(query, 0)));
    return ids;
}

const VatLine* VatEngine::line(int id) const
{
    for (const VatLine& l : m_lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

void VatCode::Load(const QString& LineID)
{
    m_id = LineID.trimmed().toInt();
    line();
}

const VatLine& VatCode::line() const
{
    const VatLine* found = m_engine->line(m_id);
    if (!found)
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("MWST-Zeile nicht gefunden: %1").arg(m_id));
    return *found;
}

const VatLine* VatPeriod::current() const
{
    const auto& lines = m_engine->lines();
    return m_index < lines.size() ? &lines[m_index] : nullptr;
}

} // namespace suite
