// Fuzzes the reader of ESR files: the input is read as a file into EsrRecords. A file is either read
// or refused with value::Error; a crash, undefined behaviour, another exception or memory beyond
// libFuzzer's limit is a fault. What it reads must keep the reader's promises: every payment has a
// reference with its right check digit and an amount that is not zero, and the compact records give
// back each payment as the reader handed it over. (A file of total records that count no payment is
// read as no payments.)

#include "suite/billing/EsrRecordFile.h"
#include "suite/billing/EsrRecords.h"
#include "value/Error.h"

#include <QBuffer>
#include <cstdlib>

namespace {

bool same(const suite::EsrPayment& a, const suite::EsrPayment& b)
{
    return a.line == b.line && a.transactionCode == b.transactionCode && a.participant == b.participant
        && a.reference == b.reference && a.amount == b.amount && a.submitted == b.submitted
        && a.processed == b.processed && a.credited == b.credited && a.bankReference == b.bankReference
        && a.rejectCode == b.rejectCode && a.reserve == b.reserve && a.charges == b.charges;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<suite::EsrPayment> payments;
    try {
        payments = suite::EsrRecordFile::Parse(input);
    } catch (const value::Error& e) {
        if (e.description().isEmpty())
            std::abort();
        return 0;
    }
    for (const suite::EsrPayment& p : payments)
        if (p.reference.size() != 27 || suite::EsrRecordFile::CheckDigit(p.reference.left(26)) != p.reference.at(26).digitValue()
            || p.amount == value::Currency())
            std::abort();

    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    const suite::EsrRecords records(buffer); // the same file: no refusal now
    if (records.size() != payments.size())
        std::abort();
    for (qsizetype i = 0; i < records.size(); ++i)
        if (!same(records.at(i), payments.at(i)))
            std::abort();
    const std::vector<bool> repeats = records.repeats();
    if (qsizetype(repeats.size()) != records.size() || (!repeats.empty() && repeats.front()))
        std::abort();
    return 0;
}
