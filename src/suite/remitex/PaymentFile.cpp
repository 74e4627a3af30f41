#include "suite/remitex/PaymentFile.h"

#include "value/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

namespace suite {

namespace {

// Reads one file; every refusal names the file and the reader's place.
class PaymentFileReader {
public:
    PaymentFileReader(const QByteArray& content, QString fileName)
        : m_xml(content)
        , m_fileName(std::move(fileName))
    {
    }

    std::vector<PaymentOrder> read();

private:
    [[noreturn]] void refuse(const QString& what) const
    {
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Die Zahlungsdatei \"%1\" ist fehlerhaft (Zeile %2, Spalte %3): %4")
                .arg(m_fileName)
                .arg(m_xml.lineNumber())
                .arg(m_xml.columnNumber())
                .arg(what));
    }
    [[noreturn]] void missing(const QString& element, const QString& in) const
    {
        refuse(QStringLiteral("Element <%1> fehlt in <%2>.").arg(element, in));
    }
    QString parent(int up = 1) const { return m_path.size() > up ? m_path[m_path.size() - 1 - up] : QString(); }
    void startElement();
    void endElement();
    value::Currency amountOf(const QString& text, const QString& element) const;
    value::Date dateOf(const QString& text) const;

    QXmlStreamReader m_xml;
    QString m_fileName;
    QStringList m_path; // the open elements, their local names
    QString m_text; // the character data since the last start tag
    QString m_currency; // of the amount being read
    std::optional<int> m_expectedCount;
    std::optional<value::Currency> m_expectedSum;
    bool m_inPaymentInfo = false;
    bool m_inTransfer = false;
    PaymentOrder m_block; // sender and date of the payment information block
    PaymentOrder m_order; // the credit transfer being read
    bool m_hasAmount = false;
    std::vector<PaymentOrder> m_orders;
};

std::vector<PaymentOrder> PaymentFileReader::read()
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD: refuse(QStringLiteral("Eine Dokumenttyp-Deklaration (DTD) ist nicht erlaubt."));
        case QXmlStreamReader::StartElement: startElement(); break;
        case QXmlStreamReader::EndElement: endElement(); break;
        case QXmlStreamReader::Characters: m_text += m_xml.text(); break;
        default: break;
        }
    }
    if (m_xml.hasError())
        refuse(QStringLiteral("kein gültiges XML (%1).").arg(m_xml.errorString()));
    if (m_orders.empty())
        refuse(QStringLiteral("Die Datei enthält keine Zahlungen."));
    if (m_expectedCount && *m_expectedCount != int(m_orders.size()))
        refuse(QStringLiteral("Die Datei enthält %1 Zahlungen, ihr Kopf (NbOfTxs) nennt %2.")
                   .arg(m_orders.size())
                   .arg(*m_expectedCount));
    if (m_expectedSum) {
        value::Currency sum;
        for (const PaymentOrder& order : m_orders)
            sum += order.amount;
        if (sum != *m_expectedSum)
            refuse(QStringLiteral("Die Summe der Zahlungen %1 weicht von der Kontrollsumme (CtrlSum) %2 ab.")
                       .arg(sum.toInvariantString(), m_expectedSum->toInvariantString()));
    }
    return m_orders;
}

void PaymentFileReader::startElement()
{
    const QString name = m_xml.name().toString();
    m_text.clear();
    if (m_path.isEmpty() && name != QLatin1String("Document"))
        refuse(QStringLiteral("<%1> statt <Document>: keine ISO-20022-Zahlungsauftragsdatei (pain.001).").arg(name));
    if (m_path.size() == 1 && name != QLatin1String("CstmrCdtTrfInitn"))
        refuse(QStringLiteral("<%1> statt <CstmrCdtTrfInitn>: keine Zahlungsauftragsdatei (pain.001).").arg(name));
    m_path.append(name);
    if (name == QLatin1String("PmtInf")) {
        m_inPaymentInfo = true;
        m_block = {};
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        if (!m_inPaymentInfo)
            refuse(QStringLiteral("<CdtTrfTxInf> ausserhalb von <PmtInf>."));
        m_inTransfer = true;
        m_order = m_block;
        m_order.line = m_xml.lineNumber();
        m_hasAmount = false;
    } else if (name == QLatin1String("InstdAmt")) {
        m_currency = m_xml.attributes().value(QStringLiteral("Ccy")).toString();
    }
}

void PaymentFileReader::endElement()
{
    const QString name = m_path.takeLast();
    const QString text = m_text.trimmed();
    m_text.clear();
    const QString up = parent(0);
    if (name == QLatin1String("NbOfTxs") && up == QLatin1String("GrpHdr")) {
        bool ok = false;
        m_expectedCount = text.toInt(&ok);
        if (!ok)
            refuse(QStringLiteral("Anzahl <NbOfTxs> \"%1\" ist keine Zahl.").arg(text));
    } else if (name == QLatin1String("CtrlSum") && up == QLatin1String("GrpHdr")) {
        m_expectedSum = amountOf(text, name);
    } else if (!m_inPaymentInfo) {
        return;
    } else if ((name == QLatin1String("ReqdExctnDt") && !text.isEmpty())
        || (name == QLatin1String("Dt") && up == QLatin1String("ReqdExctnDt"))) {
        m_block.date = dateOf(text);
    } else if (name == QLatin1String("IBAN") || (name == QLatin1String("Id") && up == QLatin1String("Othr"))) {
        const QString account = parent(name == QLatin1String("IBAN") ? 1 : 2);
        if (account == QLatin1String("DbtrAcct"))
            m_block.senderKey = text;
        else if (account == QLatin1String("CdtrAcct") && m_inTransfer)
            m_order.receiverKey = text;
    } else if (!m_inTransfer) {
        if (name == QLatin1String("PmtInf")) {
            m_inPaymentInfo = false;
        }
    } else if (name == QLatin1String("Nm") && up == QLatin1String("Cdtr")) {
        m_order.receiverName = text;
    } else if (name == QLatin1String("EndToEndId")) {
        m_order.reference = text == QLatin1String("NOTPROVIDED") ? QString() : text;
    } else if (name == QLatin1String("InstdAmt")) {
        if (m_currency != QLatin1String("CHF"))
            refuse(
                QStringLiteral("Zahlungen in der Währung \"%1\" werden nicht übernommen (nur CHF).").arg(m_currency));
        m_order.amount = amountOf(text, name);
        if (m_order.amount <= value::Currency())
            refuse(QStringLiteral("Der Betrag %1 ist nicht positiv.").arg(text));
        m_hasAmount = true;
    } else if (name == QLatin1String("Ustrd")) {
        m_order.text
            = m_order.text.isEmpty() || up != QLatin1String("RmtInf") ? text : m_order.text + QLatin1Char(' ') + text;
    } else if (name == QLatin1String("Ref") && up == QLatin1String("CdtrRefInf")) {
        if (m_order.text.isEmpty())
            m_order.text = text;
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        const QString element = QStringLiteral("CdtTrfTxInf");
        if (!m_hasAmount)
            missing(QStringLiteral("InstdAmt"), element);
        if (m_order.receiverKey.isEmpty())
            missing(QStringLiteral("CdtrAcct"), element);
        if (m_order.senderKey.isEmpty())
            missing(QStringLiteral("DbtrAcct"), QStringLiteral("PmtInf"));
        if (m_order.date == value::Date())
            missing(QStringLiteral("ReqdExctnDt"), QStringLiteral("PmtInf"));
        m_orders.push_back(m_order);
        m_inTransfer = false;
    }
}

value::Currency PaymentFileReader::amountOf(const QString& text, const QString& element) const
{
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,13}(\\.[0-9]{1,2})?$"));
    if (!amount.match(text).hasMatch())
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig.").arg(element, text));
    return value::Currency::fromInvariantString(text);
}

value::Date PaymentFileReader::dateOf(const QString& text) const
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        refuse(QStringLiteral("Datum <ReqdExctnDt> \"%1\" ist ungültig.").arg(text));
    return value::Date::fromQDate(date);
}

} // namespace

std::vector<PaymentOrder> PaymentFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw value::Error(value::err::FileNotFound,
            QStringLiteral("Die Zahlungsdatei kann nicht gelesen werden: %1").arg(QFileInfo(path).absoluteFilePath()));
    return parse(file.readAll(), QFileInfo(path).fileName());
}

std::vector<PaymentOrder> PaymentFile::parse(const QByteArray& content, const QString& fileName)
{
    return PaymentFileReader(content, fileName).read();
}

} // namespace suite
