// VatEngine, VatCode and VatPeriod.

#include "suite/engine/VatEngine.h"

#include "suite/engine/FinanceYear.h"
#include "suite/engine/VatCode.h"
#include "suite/engine/VatPeriod.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <cmath>

namespace suite {

namespace {

using value::Currency;

// The movements of the period that carry one of the tax codes: their net amounts, and the amounts the
// same bookings put on the accounts of those taxes.
struct Figures {
    Currency net;
    Currency tax;
};

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

Figures figuresOf(SqliteDb& db, const QStringList& codes, double from, double to)
{
    Figures f;
    if (codes.isEmpty())
        return f;
    const QString in = placeholders(int(codes.size()));
    auto net = db.prepare(QStringLiteral("SELECT IFNULL(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries b ON b.ID = "
                                         "m.EntryID JOIN Taxes t ON t.ID = m.TaxID WHERE t.Code IN (%1) AND b.Date >= ? "
                                         "AND b.Date < ?")
                              .arg(in));
    auto tax = db.prepare(
        QStringLiteral("SELECT IFNULL(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE "
                       "m.AccountID IN (SELECT AccountID FROM Taxes WHERE Code IN (%1)) AND b.Date >= ? AND b.Date < ? "
                       "AND m.EntryID IN (SELECT n.EntryID FROM Movements n JOIN Taxes u ON u.ID = n.TaxID WHERE u.Code "
                       "IN (%1))")
            .arg(in));
    for (auto* query : {&net, &tax}) {
        int index = 1;
        for (const QString& code : codes)
            query->bind(index++, code);
        query->bind(index++, from).bind(index++, to);
        if (query == &tax)
            for (const QString& code : codes)
                query->bind(index++, code);
    }
    net.step();
    tax.step();
    f.net = stored::currencyAt(net, 0);
    f.tax = stored::currencyAt(tax, 0);
    return f;
}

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
    Reset();
    const double from = (value::IsDate(DateFrom) ? value::CDate(DateFrom) : m_year->begin()).datePart().serial();
    const double to = (value::IsDate(DateTo) ? value::CDate(DateTo) : m_year->end()).datePart().serial() + 1.0;
    Currency owed;
    Currency input;
    for (VatLine& l : m_lines) {
        if (l.source != 1 && l.source != 2)
            continue;
        const Figures f = figuresOf(m_year->db(), l.taxCodes, from, to);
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
}

void VatEngine::Reset()
{
    if (!m_prepared)
        Prepare();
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
