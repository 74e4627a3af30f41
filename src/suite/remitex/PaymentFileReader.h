#pragma once
// Reads one payment file (PaymentFile) from a device, piece by piece; every refusal names the file
// and the reader's place.

#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/XmlRunScanner.h"

#include <QIODevice>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

namespace suite {

class PaymentFileReader {
public:
    PaymentFileReader(QIODevice* device, QString fileName);

    std::vector<PaymentOrder> read();

private:
    [[noreturn]] void refuse(const QString& what) const;
    [[noreturn]] void missing(const QString& element, const QString& in) const;
    QString parent(int up = 1) const { return m_path.size() > up ? m_path[m_path.size() - 1 - up] : QString(); }
    bool feed();
    void pump();
    [[noreturn]] void refuseLongRun(const QByteArray& rest);
    void handle(QXmlStreamReader::TokenType token);
    void startElement();
    void startAmount(const QString& name);
    void endElement();
    void endAmount(const QString& name, const QString& text);
    void characters();
    void checkNamespace();
    value::Currency amountOf(const QString& text, const QString& element, int maxWholeDigits = 15) const;
    void addPayment();
    value::Date dateOf(const QString& text) const;

    QIODevice* m_device;
    QXmlStreamReader m_xml;
    QString m_fileName;
    XmlRunScanner m_scanner;
    QString m_namespace; // the document's
    QString m_messageId; // GrpHdr/MsgId
    QStringList m_path; // the open elements, their local names
    QString m_text; // the character data since the last start tag, up to the element's length
    qint64 m_textLength = 0; // all of it, in characters
    QString m_currency; // of the amount being read
    std::optional<int> m_expectedCount;
    std::optional<value::Currency> m_expectedSum;
    bool m_inPaymentInfo = false;
    bool m_inTransfer = false;
    PaymentOrder m_block; // sender and date of the payment information block
    PaymentOrder m_order; // the credit transfer being read
    QString m_amountElement; // of the credit transfer being read; "" before its amount
    value::Currency m_sum; // of all credit transfers, in whatever currency (as CtrlSum)
    std::vector<PaymentOrder> m_orders;
};

} // namespace suite
