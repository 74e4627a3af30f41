#include "suite/billing/EsrRecords.h"

#include "value/Error.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <string_view>
#include <tuple>

namespace suite {

namespace {

// The shortest a record's line can be: its 100 characters and a line end.
constexpr qint64 ShortestLine = 101;

template <std::size_t N>
void pack(char (&to)[N], const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() != qsizetype(N))
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Ungültiges ESR-Feld \"%1\".").arg(text));
    std::memcpy(to, bytes.constData(), N);
}

template <std::size_t N>
QString unpack(const char (&from)[N])
{
    return QString::fromLatin1(from, qsizetype(N));
}

// The digits two to a byte, the first in the high half; an odd count leaves the last half empty.
template <std::size_t N>
void packDigits(char (&to)[N], const QString& digits)
{
    const auto refuse = [&digits] {
        return value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Ungültige ESR-Ziffern \"%1\".").arg(digits));
    };
    if (std::size_t(digits.size() + 1) / 2 != N)
        throw refuse();
    std::memset(to, 0, N);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(i).digitValue();
        if (digit < 0 || digit > 9)
            throw refuse();
        to[i / 2] = char(to[i / 2] | (i % 2 == 0 ? digit << 4 : digit));
    }
}

template <std::size_t N>
QString unpackDigits(const char (&from)[N], qsizetype count)
{
    QString digits(count, QLatin1Char('0'));
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(from[i / 2]);
        digits[i] = QLatin1Char(char('0' + (i % 2 == 0 ? byte >> 4 : byte & 0x0F)));
    }
    return digits;
}

// The code (3), participant (9) and reference (27) as one string of digits.
constexpr qsizetype DigitCount = 39;

} // namespace

EsrRecords::EsrRecords(QIODevice& in)
{
    // Never more records than the file has lines for: the list is not moved while it grows.
    if (!in.isSequential())
        m_records.reserve(std::size_t(in.size() / ShortestLine + 1));
    EsrRecordFile::Read(in, [this](const EsrPayment& p) {
        Packed record {};
        record.amount = p.amount.units();
        record.line = p.line;
        record.submitted = std::int32_t(p.submitted.serial());
        record.processed = std::int32_t(p.processed.serial());
        record.credited = std::int32_t(p.credited.serial());
        packDigits(record.digits, p.transactionCode + p.participant + p.reference);
        pack(record.bankReference, p.bankReference);
        pack(record.rejectCode, p.rejectCode);
        pack(record.reserve, p.reserve);
        pack(record.charges, p.charges);
        m_records.push_back(record);
    });
}

EsrPayment EsrRecords::at(qsizetype index) const
{
    const Packed& record = m_records.at(std::size_t(index));
    EsrPayment p;
    p.line = record.line;
    const QString digits = unpackDigits(record.digits, DigitCount);
    p.transactionCode = digits.left(3);
    p.participant = digits.mid(3, 9);
    p.reference = digits.mid(12);
    p.amount = value::Currency::fromUnits(record.amount);
    p.submitted = value::Date(record.submitted);
    p.processed = value::Date(record.processed);
    p.credited = value::Date(record.credited);
    p.bankReference = unpack(record.bankReference);
    p.rejectCode = unpack(record.rejectCode);
    p.reserve = unpack(record.reserve);
    p.charges = unpack(record.charges);
    return p;
}

std::vector<bool> EsrRecords::repeats() const
{
    // The text fields follow each other in a record, from the digits to the end of the charges; with
    // the amount and the dates they hold every column of the line.
    static_assert(offsetof(Packed, bankReference) == offsetof(Packed, digits) + sizeof(Packed::digits)
        && offsetof(Packed, rejectCode) == offsetof(Packed, bankReference) + sizeof(Packed::bankReference)
        && offsetof(Packed, reserve) == offsetof(Packed, rejectCode) + sizeof(Packed::rejectCode)
        && offsetof(Packed, charges) == offsetof(Packed, reserve) + sizeof(Packed::reserve));
    constexpr std::size_t texts = offsetof(Packed, charges) + sizeof(Packed::charges) - offsetof(Packed, digits);
    const auto key = [](const Packed& r) {
        return std::tuple(std::string_view(r.digits, texts), r.amount, r.submitted, r.processed, r.credited);
    };
    std::vector<std::uint32_t> order(m_records.size());
    std::iota(order.begin(), order.end(), 0u);
    // Equal records stay in file order: the first of each run is the original.
    std::stable_sort(order.begin(), order.end(),
        [&](std::uint32_t a, std::uint32_t b) { return key(m_records[a]) < key(m_records[b]); });
    std::vector<bool> repeated(m_records.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (key(m_records[order[i - 1]]) == key(m_records[order[i]]))
            repeated[order[i]] = true;
    return repeated;
}

} // namespace suite
