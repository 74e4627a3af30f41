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
        pack(record.code, p.transactionCode);
        pack(record.participant, p.participant);
        pack(record.reference, p.reference);
        pack(record.bankReference, p.bankReference);
        m_records.push_back(record);
    });
}

EsrPayment EsrRecords::at(qsizetype index) const
{
    const Packed& record = m_records.at(std::size_t(index));
    EsrPayment p;
    p.line = record.line;
    p.transactionCode = unpack(record.code);
    p.participant = unpack(record.participant);
    p.reference = unpack(record.reference);
    p.amount = value::Currency::fromUnits(record.amount);
    p.submitted = value::Date(record.submitted);
    p.processed = value::Date(record.processed);
    p.credited = value::Date(record.credited);
    p.bankReference = unpack(record.bankReference);
    return p;
}

std::vector<bool> EsrRecords::repeats() const
{
    // The text fields follow each other in a record, from the code to the end of the bank reference.
    static_assert(offsetof(Packed, participant) == offsetof(Packed, code) + sizeof(Packed::code)
        && offsetof(Packed, reference) == offsetof(Packed, participant) + sizeof(Packed::participant)
        && offsetof(Packed, bankReference) == offsetof(Packed, reference) + sizeof(Packed::reference));
    const auto key = [](const Packed& r) {
        return std::tuple(
            std::string_view(r.code, sizeof r.code + sizeof r.participant + sizeof r.reference + sizeof r.bankReference),
            r.amount, r.submitted, r.processed, r.credited);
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
