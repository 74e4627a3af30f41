// Fuzzes the reader of pain.001 payment files. A file is either read into payment orders or refused
// with value::Error naming the file; a crash, undefined behaviour, another exception or memory beyond
// libFuzzer's limit is a fault. What it reads must keep the reader's promises: at least one payment
// in CHF, every amount above zero, and no text beyond the length its message definition allows.

#include "suite/remitex/PaymentFile.h"
#include "value/Error.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Characters as the message definitions count them: code points, not UTF-16 units.
qsizetype characters(const QString& text)
{
    return qsizetype(text.toUcs4().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fileName = QStringLiteral("fuzz.xml");
    std::vector<suite::PaymentOrder> orders;
    try {
        orders = suite::PaymentFile::parse(input, fileName);
    } catch (const value::Error& e) {
        if (!e.description().contains(fileName)) {
            std::fprintf(stderr, "A refusal that names no file: %s\n", qPrintable(e.description()));
            std::abort();
        }
        return 0;
    }
    bool anyFrancs = false;
    for (const suite::PaymentOrder& order : orders) {
        anyFrancs = anyFrancs || order.currency == QLatin1String("CHF");
        if (order.amount <= value::Currency() || characters(order.text) > 140 || characters(order.receiverName) > 70
            || characters(order.reference) > 35)
            std::abort();
        (void)suite::PaymentFile::notImportedLine(order);
    }
    if (!anyFrancs)
        std::abort();
    return 0;
}
