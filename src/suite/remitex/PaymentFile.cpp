/*
 * Reads payment orders from a file path through ImportFile or from bytes in memory through a
 * read-only QBuffer. Both hand the data to PaymentFileReader with a file name for messages, and
 * the order's not-imported line is formatted here too.
 */
#include "suite/remitex/PaymentFile.h"

#include "suite/remitex/PaymentFileReader.h"
#include "suite/store/ImportFile.h"
#include "value/Format.h"

#include <QBuffer>
#include <QFileInfo>

namespace suite {

std::vector<PaymentOrder> PaymentFile::read(const QString& path)
{
    // Only the file name, without its directory, appears in the reader's messages.
    return ImportFile::readWith(
        path, [&path](QIODevice& in) { return PaymentFileReader(&in, QFileInfo(path).fileName()).read(); });
}

std::vector<PaymentOrder> PaymentFile::parse(const QByteArray& content, const QString& fileName)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return PaymentFileReader(&buffer, fileName).read();
}

QString PaymentFile::notImportedLine(const PaymentOrder& order)
{
    // The receiver's account key stands in when the transfer gave no creditor name.
    return QStringLiteral("Zeile %1: %2, %3 %4")
        .arg(order.line)
        .arg(order.receiverName.isEmpty() ? order.receiverKey : order.receiverName,
            value::Format(order.amount, QStringLiteral("#,##0.00")), order.currency);
}

} // namespace suite
